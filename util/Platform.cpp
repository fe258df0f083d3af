// The part of the platform layer that both platforms share: whole-file reading and replacing,
// built on each platform's InputFile and streamed ReplaceFileAtomically.
#include "Platform.h"

#include <array>

namespace Platform {

bool ReadFileBytes(const std::u16string& name, std::string& out) {
  out.clear();
  InputFile file;
  if (!file.Open(name)) return false;
  out.reserve(file.Size());
  std::array<char, 65536> buf{};
  for (;;) {
    const int64_t n = file.Read(buf.data(), buf.size());
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf.data(), static_cast<size_t>(n));
  }
}

bool ReplaceFileAtomically(const std::u16string& name, std::string_view data, ReplaceFailure* why) {
  return ReplaceFileAtomically(
      name, [data](const auto& write) { return write(data); }, why);
}

}  // namespace Platform
