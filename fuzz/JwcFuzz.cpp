// Fuzz target over `jwc dump`, `jwc render` and `jwc reemit`, in memory: the input is one
// exchange file, or two (cut at Fuzz::PartSeparator) for the before/after picture; the picture
// of one file or the before/after picture is drawn, chosen by the input's length. Beyond the
// sanitizers: the text layer gives the same lines in the piece size the input chooses as in
// whole; the dump is valid JSON, holds no null where a number was meant, and prints every number
// as the shortest text that reads back to its value; every picture is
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

/// Reads a JSON document without building it: refuses a null and a number whose text is not the
/// one the JSON library prints for the value it reads (the shortest text that reads back to it),
/// so that every number of the dump reads back to the value it was printed from.
class DumpChecker : public nlohmann::json_sax<nlohmann::ordered_json> {
 public:
  bool null() override { return Fail("a null where a value was meant"); }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t v, const string_t& text) override {
    if (nlohmann::ordered_json(v).dump() == text) return true;
    return Fail("a number that does not read back to the value it was printed from");
  }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return Fail("not valid JSON");
  }
  const char* fault = nullptr;

 private:
  bool Fail(const char* what) {
    fault = what;
    return false;
  }
};

/// The dump of the file in pieces of at most piece bytes; empty when jwc dump refused it.
std::string Dump(size_t piece) {
  const Fuzz::PieceSize pieces(piece);
  std::ostringstream out, err;
  if (RunDump("/fuzz/before.txt", out, err) != 0) return {};
  return out.str();
}

void CheckDump(size_t piece) {
  const std::string text = Dump(piece);
  if (text.empty()) return;
  DumpChecker checker;
  const bool ok = nlohmann::ordered_json::sax_parse(text, &checker);
  if (checker.fault != nullptr) Fuzz::Fail(checker.fault);
  Fuzz::Check(ok, "the dump is valid JSON");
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
  req.polylines = size % 4 >= 2;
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
  const size_t piece = Fuzz::PieceSizeFor(bytes);
  Fuzz::CheckPieceSizeChangesNothing(kBefore, piece, size % 16);
  CheckDump(piece);
  // One picture form per input, chosen by its length.
  if (size % 2 == 0) {
    CheckRender({kBefore, u"", u"", u""});
  } else {
    CheckRender({u"", kBefore, kAfter, kPicture});
  }
  CheckReemit(size);
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
