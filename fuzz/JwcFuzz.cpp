// Fuzz target over `jwc dump`, `jwc render` and `jwc reemit`, in memory: the input is one
// exchange file, or two (cut at Fuzz::PartSeparator) for the before/after picture. Beyond the
// sanitizers: the dump is valid JSON that prints back to the same bytes (so every number it
// printed reads back to the same value) and holds no null where a number was meant; reading in
// the piece size the input chooses gives the same dump as reading in whole; every picture is
// well-formed XML; the rewritten file reads back; and no number was a NaN or an infinity
// written as "0".
#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "DumpCommand.h"
#include "FuzzUtil.h"
#include "ReemitCommand.h"
#include "Render.h"

namespace {

constexpr char16_t kBefore[] = u"/fuzz/before.txt";
constexpr char16_t kAfter[] = u"/fuzz/after.txt";
constexpr char16_t kPicture[] = u"/fuzz/picture.svg";

/// True when no value anywhere in j is null.
bool NoNull(const nlohmann::ordered_json& j) {
  if (j.is_null()) return false;
  if (!j.is_structured()) return true;
  for (const auto& v : j) {
    if (!NoNull(v)) return false;
  }
  return true;
}

/// The dump of the file in pieces of at most piece bytes; empty when jwc dump refused it.
std::string Dump(size_t piece) {
  const Fuzz::PieceSize pieces(piece);
  std::ostringstream out, err;
  if (RunDump("/fuzz/before.txt", out, err) != 0) return {};
  return out.str();
}

void CheckDump(size_t piece) {
  const std::string text = Dump(piece);
  Fuzz::Check(Dump(0) == text, "the piece size changes nothing in the dump");
  if (text.empty()) return;
  const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  Fuzz::Check(!j.is_discarded(), "the dump is valid JSON");
  Fuzz::Check(j.dump(2) + "\n" == text, "the dump prints back to the same bytes");
  Fuzz::Check(NoNull(j), "the dump holds no null");
}

bool WellFormedXml(const std::string& text) {
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (parser == nullptr) return true;  // out of memory: nothing to judge
  const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

void CheckRender(const RenderRequest& req) {
  std::ostringstream out, err;
  RunRender(req, out, err);
  const std::string svg = req.out.empty() ? out.str() : Fuzz::FileBytes(req.out);
  Fuzz::Check(WellFormedXml(svg), "the picture is well-formed XML");
}

void CheckReemit(size_t size) {
  ReemitRequest req;
  req.file = "/fuzz/before.txt";
  req.polylines = size % 2 == 1;
  std::ostringstream err;
  if (RunReemit(req, err) != 0) return;
  TJGdata back;
  Fuzz::Check(back.OpenTempFile(kBefore), "the rewritten file reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> parts = Fuzz::SplitInput(bytes, 2);
  const int64_t nonFinite = NonFiniteWritten();
  Platform::MemoryFiles& files = Fuzz::Files();
  files.Clear();
  files.Put(kBefore, std::string(parts[0]));
  files.Put(kAfter, std::string(parts[1]));
  CheckDump(Fuzz::PieceSizeFor(bytes));
  CheckRender({kBefore, u"", u"", u""});
  CheckRender({u"", kBefore, kAfter, kPicture});
  CheckReemit(size);
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
