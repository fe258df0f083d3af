// Stand-in for tesuri.exe in the batch file tests: a GUI program, as tesuri.exe is, that writes
// the arguments it was started with (after its own name), one per line in UTF-8, into
// "arguments.txt" beside itself, so that a test sees how a batch file started it.
#include <string>
#include <vector>

#include "FileTestUtil.h"
#include "Platform.h"

int main(int argc, char** argv) {
  const std::u16string exe = Platform::ExePath();
  const size_t slash = exe.find_last_of(u"\\/");
  if (slash == std::u16string::npos) return 1;
  const std::vector<std::string> args = Platform::Utf8Arguments(argc, argv);
  std::string text;
  for (size_t k = 1; k < args.size(); ++k) text += args[k] + "\n";
  return WriteFileBytes(exe.substr(0, slash + 1) + u"arguments.txt", text) ? 0 : 1;
}
