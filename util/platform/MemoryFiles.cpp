// The files held in memory that stand in for the disk in tests and fuzzing (TestSeams.h): the
// table of files, and the in-memory side of InputFile and OutputFile, which every platform's file
// primitives turn to while one is installed.
#include <algorithm>
#include <cstring>
#include <utility>

#include "PlatformFiles.h"
#include "TestSeams.h"

namespace Platform {

namespace {

MemoryFiles* installedFiles = nullptr;

}  // namespace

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
