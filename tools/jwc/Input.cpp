// Reading the exchange file named on the command line, shared by the jwc subcommands.
#include "Input.h"

#include "FilesAndKeys.h"
#include "Utf.h"

bool ReadExchangeFile(const std::string& path, TJGdata& g, const char* command, std::ostream& err) {
  const std::u16string fn = Utf8ToUtf16(path);
  // OpenTempFile treats a missing file as an empty drawing; here it is an error.
  if (!FileThere(fn)) {
    err << command << ": " << path << ": no such file\n";
    return false;
  }
  if (!g.OpenTempFile(fn)) {
    err << command << ": " << path << ": cannot read the file\n";
    return false;
  }
  return true;
}
