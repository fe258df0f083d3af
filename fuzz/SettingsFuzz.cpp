// Fuzz target over the settings file with the drawing run: the input is a settings file and an
// exchange file (cut at Fuzz::PartSeparator). Start-up reads both, drawing runs 1 and 2 write
// their replies, and the settings saved, reloaded and saved again give the same bytes. Beyond the
// sanitizers: every reply is written and reads back, no number written was a NaN or an infinity
// written as "0", and the save is stable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Form.h"
#include "FuzzUtil.h"

namespace {

/// The drawing run of run mode `mode` over a fresh copy of the exchange file.
void DrawingRun(const std::filesystem::path& exe, std::string_view exchange, int32_t mode) {
  const std::filesystem::path reply = Fuzz::WriteScratch("JWC_TEMP.TXT", exchange);
  TForm1 form;
  form.StartUp(exe.u16string());
  Fuzz::Check(form.JG != nullptr, "start-up made a drawing context");
  form.RunGaibuProc(mode);
  TJGdata back;
  Fuzz::Check(back.OpenTempFile(reply.u16string()), "the reply is written and reads back");
}

/// Saves what start-up loaded; the bytes saved.
std::string SaveAfterStartUp(const std::filesystem::path& exe, const std::filesystem::path& dat) {
  TForm1 form;
  form.StartUp(exe.u16string());
  Fuzz::Check(form.SaveDatFile(), "the settings are saved");
  return Fuzz::ReadScratch(dat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts =
      Fuzz::SplitInput({reinterpret_cast<const char*>(data), size}, 2);
  const int64_t nonFinite = NonFiniteWritten();
  const std::filesystem::path exe = Fuzz::Scratch().File("tesuri");
  const std::filesystem::path dat = Fuzz::WriteScratch("tesuri.dat", parts[0]);
  DrawingRun(exe, parts[1], 1);
  DrawingRun(exe, parts[1], 2);
  const std::string saved = SaveAfterStartUp(exe, dat);
  Fuzz::Check(SaveAfterStartUp(exe, dat) == saved, "save, reload and save give the same bytes");
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
