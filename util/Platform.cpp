// The part of the platform layer that both platforms share: whole-file reading and replacing,
// built on each platform's InputFile and streamed ReplaceFileAtomically, and the files held in
// memory that stand in for the disk in tests and fuzzing.
#include "Platform.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace Platform {

namespace {

MemoryFiles* installedFiles = nullptr;

}  // namespace

bool ReadFileBytes(const std::u16string& name, std::string& out) {
  out.clear();
  InputFile file;
  if (!file.Open(name)) return false;
  out.reserve(file.Size());
  std::array<char, 65536> buf{};
  for (;;) {
    const int64_t n = file.Read(buf.data(), buf.size());
    if (n < 0) return false;
    // A file that shrank, grew or was rewritten meanwhile is not taken as read.
    if (n == 0) return out.size() == file.Size() && !file.Changed();
    out.append(buf.data(), static_cast<size_t>(n));
  }
}

bool ReplaceFileAtomically(const std::u16string& name, std::string_view data, ReplaceFailure* why) {
  return ReplaceFileAtomically(
      name, [data](const auto& write) { return write(data); }, why);
}

// ---- Files in memory -----------------------------------------------------------------------

MemoryFiles* SetMemoryFiles(MemoryFiles* files) { return std::exchange(installedFiles, files); }

MemoryFiles* InstalledMemoryFiles() { return installedFiles; }

void MemoryFiles::Put(const std::u16string& name, std::string bytes) {
  files_[name] = std::make_shared<const std::string>(std::move(bytes));
}

const std::string* MemoryFiles::Find(const std::u16string& name) const {
  const auto it = files_.find(name);
  return it == files_.end() ? nullptr : it->second.get();
}

bool MemoryFiles::Remove(const std::u16string& name) { return files_.erase(name) > 0; }

bool MemoryFiles::TakeRoom(size_t size) {
  if (size > writeRoom) return false;
  writeRoom -= size;
  return true;
}

bool MemoryFiles::Replace(const std::u16string& name, const ContentSource& content,
                          ReplaceFailure* why) {
  if (why != nullptr) *why = ReplaceFailure::Other;
  if (name.empty()) return false;
  const uint64_t room = writeRoom;
  std::string bytes;
  bool written = false;
  bool full = false;
  try {
    written = content([&](std::string_view piece) {
      if (!TakeRoom(piece.size())) {
        full = true;
        return false;
      }
      bytes.append(piece);
      return true;
    });
  } catch (...) {
    written = false;  // e.g. out of memory while the content is produced
  }
  if (!written) {
    writeRoom = room;  // the temporary file is gone, and its room with it
    if (full && why != nullptr) *why = ReplaceFailure::NoRoom;
    return false;
  }
  Put(name, std::move(bytes));
  if (why != nullptr) *why = ReplaceFailure::None;
  return true;
}

bool InputFile::OpenInMemory(const std::u16string& name) {
  const auto it = installedFiles->files_.find(name);
  if (it == installedFiles->files_.end()) return false;
  memoryName_ = name;
  memory_ = it->second;
  memoryPos_ = 0;
  size_ = memory_->size();
  return true;
}

bool InputFile::ChangedInMemory() const {
  if (installedFiles == nullptr) return true;
  const auto it = installedFiles->files_.find(memoryName_);
  return it == installedFiles->files_.end() || it->second != memory_;
}

int64_t InputFile::ReadInMemory(char* buf, size_t size) {
  if (installedFiles != nullptr && installedFiles->onRead) installedFiles->onRead(memoryName_);
  const size_t n = std::min(size, memory_->size() - memoryPos_);
  if (n > 0) std::memcpy(buf, memory_->data() + memoryPos_, n);
  memoryPos_ += n;
  return static_cast<int64_t>(n);
}

bool OutputFile::CreateInMemory(const std::u16string& name) {
  if (name.empty()) return false;
  target_ = name;
  failed_ = false;
  memory_ = std::make_unique<std::string>();
  return true;
}

bool OutputFile::WriteInMemory(std::string_view data) {
  if (failed_ || installedFiles == nullptr || !installedFiles->TakeRoom(data.size())) {
    failed_ = true;
    return false;
  }
  memory_->append(data);
  return true;
}

bool OutputFile::CloseInMemory() {
  std::unique_ptr<std::string> bytes = std::move(memory_);
  if (failed_ || installedFiles == nullptr) return false;
  installedFiles->Put(target_, std::move(*bytes));
  return true;
}

}  // namespace Platform
