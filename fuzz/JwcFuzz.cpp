// Fuzz target over `jwc dump` and `jwc render`: the input is one exchange file, or two (cut at
// Fuzz::PartSeparator) for the before/after picture. Beyond the sanitizers: the dump is valid
// JSON, every picture is well-formed XML, and no number in them was a NaN or an infinity written
// as "0".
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
#include "Render.h"

namespace {

void CheckDump(const std::filesystem::path& file) {
  std::ostringstream out, err;
  if (RunDump(file.string(), out, err) != 0) return;
  Fuzz::Check(nlohmann::json::accept(out.str()), "the dump is valid JSON");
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
  const std::string svg = req.out.empty() ? out.str() : Fuzz::ReadScratch(req.out);
  Fuzz::Check(WellFormedXml(svg), "the picture is well-formed XML");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts =
      Fuzz::SplitInput({reinterpret_cast<const char*>(data), size}, 2);
  const int64_t nonFinite = NonFiniteWritten();
  const std::filesystem::path before = Fuzz::WriteScratch("before.txt", parts[0]);
  const std::filesystem::path after = Fuzz::WriteScratch("after.txt", parts[1]);
  CheckDump(before);
  CheckRender({before.u16string(), u"", u"", u""});
  CheckRender({u"", before.u16string(), after.u16string(),
               Fuzz::Scratch().File("picture.svg").u16string()});
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
