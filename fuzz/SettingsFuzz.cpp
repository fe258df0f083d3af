// Fuzz target over the settings file with the drawing run, in memory: the input is a settings
// file and an exchange file (cut at Fuzz::PartSeparator). Start-up reads both in the piece size
// the input chooses, a drawing run (mode 1 or 2, with or without the lines that close the open
// ends, chosen by the input's length) writes its reply, and the settings saved, reloaded and
// saved again give the same bytes. Beyond the sanitizers: the text layer gives the same lines of
// both files in that piece size as in whole, the reply is written and reads back, the save is
// stable, and no number written was a NaN or an infinity written as "0".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Form.h"
#include "FuzzUtil.h"

namespace {

constexpr char16_t kExe[] = u"/fuzz/tesuri";
constexpr char16_t kDat[] = u"/fuzz/tesuri.dat";
constexpr char16_t kTemp[] = u"/fuzz/JWC_TEMP.TXT";

/// Saves what form holds; the bytes saved.
std::string Save(TForm1& form) {
  Fuzz::Check(form.SaveDatFile(), "the settings are saved");
  return Fuzz::FileBytes(kDat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> parts = Fuzz::SplitInput(bytes, 2);
  const int64_t nonFinite = NonFiniteWritten();
  Platform::MemoryFiles& files = Fuzz::Files();
  files.Clear();
  files.Put(kDat, std::string(parts[0]));
  files.Put(kTemp, std::string(parts[1]));
  const size_t piece = Fuzz::PieceSizeFor(bytes);
  Fuzz::CheckPieceSizeChangesNothing(kDat, piece, DatLineCount);
  Fuzz::CheckPieceSizeChangesNothing(kTemp, piece, size % 16);

  TForm1 form;
  {
    const Fuzz::PieceSize pieces(piece);
    form.StartUp(kExe);
  }
  Fuzz::Check(form.JG != nullptr, "start-up made a drawing context");
  form.RunGaibuProc(size % 2 == 0 ? 1 : 2, form.LinN, size % 4 >= 2);
  TJGdata back;
  Fuzz::Check(back.OpenTempFile(kTemp), "the reply is written and reads back");

  const std::string saved = Save(form);
  TForm1 reloaded;
  reloaded.DatFile = kDat;
  reloaded.OpenDatFile();
  Fuzz::Check(Save(reloaded) == saved, "save, reload and save give the same bytes");
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
