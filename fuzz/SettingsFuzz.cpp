// Fuzz target over the settings file with the drawing run, in memory: the input is a settings
// file and an exchange file (cut at Fuzz::PartSeparator). Start-up reads both, drawing runs 1
// and 2 write their replies, and the settings saved, reloaded and saved again give the same
// bytes; all of it once with reads in the piece size the input chooses and once in whole. Beyond
// the sanitizers: the piece size changes no reply and no save, every reply is written and reads
// back, the save is stable, and no number written was a NaN or an infinity written as "0".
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

/// What one pass over the input produced: the replies of run modes 1 and 2, and the settings
/// file as saved after start-up.
struct Outcome {
  std::string reply1, reply2, saved;
  bool operator==(const Outcome&) const = default;
};

/// The drawing run of run mode `mode` over a fresh copy of the exchange file; the reply.
std::string DrawingRun(std::string_view exchange, int32_t mode) {
  Fuzz::Files().Put(kTemp, std::string(exchange));
  TForm1 form;
  form.StartUp(kExe);
  Fuzz::Check(form.JG != nullptr, "start-up made a drawing context");
  form.RunGaibuProc(mode);
  TJGdata back;
  Fuzz::Check(back.OpenTempFile(kTemp), "the reply is written and reads back");
  return Fuzz::FileBytes(kTemp);
}

/// Saves what start-up loaded; the bytes saved.
std::string SaveAfterStartUp() {
  TForm1 form;
  form.StartUp(kExe);
  Fuzz::Check(form.SaveDatFile(), "the settings are saved");
  return Fuzz::FileBytes(kDat);
}

Outcome Run(const std::vector<std::string_view>& parts, size_t piece) {
  const Fuzz::PieceSize pieces(piece);
  Fuzz::Files().Clear();
  Fuzz::Files().Put(kDat, std::string(parts[0]));
  Outcome out;
  out.reply1 = DrawingRun(parts[1], 1);
  out.reply2 = DrawingRun(parts[1], 2);
  out.saved = SaveAfterStartUp();
  Fuzz::Check(SaveAfterStartUp() == out.saved, "save, reload and save give the same bytes");
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> parts = Fuzz::SplitInput(bytes, 2);
  const int64_t nonFinite = NonFiniteWritten();
  const Outcome inPieces = Run(parts, Fuzz::PieceSizeFor(bytes));
  Fuzz::Check(Run(parts, 0) == inPieces, "the piece size changes no reply and no save");
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
