// Start-up shared by both run modes, the drawing run, the run-mode choice and the paths
// derived from the executable's location.
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "Form.h"

namespace {

/// Name of the exchange file, beside the executable.
constexpr char16_t TempFileName[] = u"JWC_TEMP.TXT";

bool IsSeparator(char16_t c) {
  // '/' separates everywhere; the platform's own separator ('\' on Windows) as well.
  return c == u'/' || c == static_cast<char16_t>(std::filesystem::path::preferred_separator);
}

/// Position just after the last separator of path, or 0.
size_t NameStart(std::u16string_view path) {
  for (size_t k = path.size(); k > 0; --k) {
    if (IsSeparator(path[k - 1])) return k;
  }
  return 0;
}

}  // namespace

std::u16string ExeDirOf(std::u16string_view exePath) {
  return std::u16string(exePath.substr(0, NameStart(exePath)));
}

std::u16string DatFileOf(std::u16string_view exePath) {
  const size_t nameStart = NameStart(exePath);
  const size_t dot = exePath.rfind(u'.');
  const size_t stemEnd =
      (dot != std::u16string_view::npos && dot >= nameStart) ? dot : exePath.size();
  return std::u16string(exePath.substr(0, stemEnd)) + u".dat";
}

int32_t RunModeOf(const char* firstArg) {
  if (firstArg == nullptr) return 0;
  if (std::strcmp(firstArg, "1") == 0) return 1;
  if (std::strcmp(firstArg, "2") == 0) return 2;
  return 0;
}

int32_t LineSetOf(const char* secondArg) {
  if (secondArg == nullptr) return 0;
  for (int32_t n = 1; n <= LineSetCount; ++n) {
    if (std::to_string(n) == secondArg) return n;
  }
  return 0;
}

std::u16string TForm1::TempFilePath() const { return ExeDir + TempFileName; }

void TForm1::StartUp(const std::u16string& exePath) {
  try {
    ExeDir = ExeDirOf(exePath);
    DatFile = DatFileOf(exePath);
    OpenDatFile();
    OKflag = false;
    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(TempFilePath());
    JG->S_Init();
  } catch (...) {
    // Out of memory: no context, so neither run mode touches the exchange file.
    JG.reset();
  }
}

void TForm1::RunGaibuProc(int32_t pa) {
  if (!JG || (pa != 1 && pa != 2)) return;
  try {
    JG->S_LGrp(JG->CurLGrp);
    JG->S_Lay(JG->CurLay);
    // Run mode 1 uses the first two points, run mode 2 up to the first 99.
    QueueMultiLine(pa == 1 ? 1 : 98);
  } catch (...) {
    // The queue is incomplete: leave the host's file as it was rather than send half a reply.
    return;
  }
  JG->SaveTempFile(TempFilePath());
}
