// Fuzz target over the exchange file on disk, the one target whose files are real: the input is
// written to a scratch folder, read in the piece size it chooses, re-emitted, saved as the host's
// reply and written back over itself as `jwc reemit` does; then the same happens to files held in
// memory. Beyond the sanitizers: the disk and memory give the same context, the same reply and
// the same rewritten file, so the in-memory targets fuzz the code that real files go through.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "Context.h"
#include "FuzzUtil.h"

namespace {

namespace fs = std::filesystem;

/// A folder of this process under the system's temporary folder, removed at a normal exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() /
            ("tesuri-fuzz-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::error_code ec;
    if (!fs::create_directories(path_, ec)) Fuzz::Fail("cannot make a scratch folder");
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::u16string File(std::string_view name) const { return (path_ / name).u16string(); }

 private:
  fs::path path_;
};

const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

void WriteDisk(const std::u16string& name, std::string_view bytes) {
  std::ofstream out(fs::path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  Fuzz::Check(static_cast<bool>(out), "the scratch file is written");
}

std::string ReadDisk(const std::u16string& name) {
  std::ifstream in(fs::path(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// What one pass produced.
struct Outcome {
  bool read = false;
  std::string context, reply, rewritten;
  bool operator==(const Outcome&) const = default;
};

/// Reads input, saves the re-emission as reply and writes it back over input in input's own
/// encoding; bytes gives a file's bytes afterwards.
template <class BytesOf>
Outcome Pass(const std::u16string& input, const std::u16string& reply, size_t piece,
             const BytesOf& bytes) {
  Outcome out;
  TJGdata g;
  {
    const Fuzz::PieceSize pieces(piece);
    out.read = g.OpenTempFile(input);
  }
  out.context = Fuzz::ContextDigest(g);
  if (!out.read) return out;
  g.S_Init();
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  Fuzz::Check(g.SaveTempFile(reply), "the reply is written");
  out.reply = bytes(reply);
  const bool replaced = Platform::ReplaceFileAtomically(
      input, [&g](const auto& write) { return g.EncodeReply(g.FileEncoding, write); });
  Fuzz::Check(replaced, "the file is rewritten");
  out.rewritten = bytes(input);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t piece = Fuzz::PieceSizeFor(bytes);
  const std::u16string input = Scratch().File("JWC_TEMP.TXT");
  const std::u16string reply = Scratch().File("reply.txt");
  WriteDisk(input, bytes);
  const Outcome disk = Pass(input, reply, piece, ReadDisk);

  Platform::MemoryFiles files;
  files.Put(input, std::string(bytes));
  Platform::SetMemoryFiles(&files);
  const Outcome memory = Pass(input, reply, piece, [&files](const std::u16string& name) {
    const std::string* held = files.Find(name);
    return held != nullptr ? *held : std::string();
  });
  Platform::SetMemoryFiles(nullptr);
  Fuzz::Check(disk == memory, "files on disk and in memory give the same results");
  return 0;
}
