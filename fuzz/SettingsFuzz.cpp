// Fuzz target over the settings file with the drawing run and the run along selected lines, in
// memory: the input is a settings file and an exchange file (cut at Fuzz::PartSeparator). Start-up
// reads both in the piece size the input chooses, a drawing run (mode 1 or 2, with or without the
// lines that close the open ends, chosen by the input's length) writes its reply, the run along the
// file's lines does the same on the same files once without and once with "ends", and the
// settings saved, reloaded and saved again give the same bytes. Beyond the sanitizers: the text
// layer gives the same lines of both files in that piece size as in whole, each reply reads back
// (an along run's as the lines it queued, or, when it draws nothing, is the error line alone), a
// run that wrote no reply left the exchange file whole or absent, no run changed the settings
// file, the save is stable, and no number written was a NaN or an infinity written as "0".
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

/// True when reply is one line "he..." (after a UTF-8 mark, when there is one) ending in CR LF.
bool IsOneErrorLine(std::string_view reply) {
  if (reply.substr(0, 3) == "\xEF\xBB\xBF") reply.remove_prefix(3);
  return reply.substr(0, 2) == "he" && reply.find('\n') == reply.size() - 1 &&
         reply.substr(reply.size() - 2) == "\r\n";
}

/// The run along the exchange file's lines, from a fresh start-up on the input's exchange file
/// (the settings file as the input gave it), with or without "ends", and its checks.
void RunAlong(std::string_view exchange, std::string_view settings, size_t piece, bool ends) {
  Fuzz::Files().Put(kTemp, std::string(exchange));
  TForm1 form;
  {
    const Fuzz::PieceSize pieces(piece);
    form.StartUp(kExe);
  }
  Fuzz::Check(form.JG != nullptr, "start-up made a drawing context for the along run");
  const TRunOutcome out =
      form.RunAlong(ParseRunArguments(ends ? std::vector<std::u16string>{u"along", u"ends"}
                                           : std::vector<std::u16string>{u"along"}));
  if (out.replyWritten && out.why.reason != TNothingDrawnReason::None) {
    Fuzz::Check(IsOneErrorLine(Fuzz::FileBytes(kTemp)),
                "an along run that draws nothing replies with the error line alone");
  } else if (out.replyWritten) {
    TJGdata back;
    Fuzz::Check(back.OpenTempFile(kTemp), "the along run's reply reads back");
    Fuzz::Check(back.EntLineN == out.result.segments,
                "the along run's reply reads back as the lines it queued");
  } else {
    const std::string* left = Fuzz::Files().Find(kTemp);
    Fuzz::Check(left == nullptr || *left == exchange,
                "an along run without a reply leaves the exchange file whole or absent");
  }
  Fuzz::Check(Fuzz::FileBytes(kDat) == settings, "the along run leaves the settings file");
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
  RunAlong(parts[1], parts[0], piece, false);
  RunAlong(parts[1], parts[0], piece, true);

  const std::string saved = Save(form);
  TForm1 reloaded;
  reloaded.DatFile = kDat;
  reloaded.OpenDatFile();
  Fuzz::Check(Save(reloaded) == saved, "save, reload and save give the same bytes");
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
