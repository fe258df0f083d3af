// The read snapshot: everything OpenTempFile may change, taken before it reads, to put the context
// back when a file turns out to break its encoding after some of its lines were read.
#pragma once

#include <memory>

#include "Context.h"

/// Everything a read may change, taken before the read: the fields as copies, the tables as
/// their counts, their lengths and the entries past their counts (a read only appends). Restore
/// puts the context back exactly as it was, for a file rejected after some of its lines.
struct TJGdata::ReadSnapshot {
  /// Takes the snapshot; throws std::bad_alloc when memory runs out.
  explicit ReadSnapshot(TJGdata& g);
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;
  ~ReadSnapshot();
  /// Puts everything back; releases the storage of a table that was empty. Never throws.
  void Restore();

 private:
  struct Access;
  struct Saved;
  TJGdata& g_;
  std::unique_ptr<Saved> saved_;
};
