// The room the reader gives the entity tables while the file streams in. A table that is full
// gets room for what its kind is expected to hold by the end of the file, so that it is copied
// to grow once or twice instead of at every doubling; and the part it is sure to fill is backed
// by huge pages ahead of the data, so that filling it costs a page fault per 2 MiB, not per
// 4 KiB, while the huge page in which it ends, which would stay resident unused, is not one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Detail.h"
#include "Platform.h"

namespace JwwRead {

/// The size of a huge page, in bytes.
inline constexpr size_t HugePageBytes = size_t{2} << 20;

/// Expected lines against lines read, and the room and pages that follow for each table.
class TableRoom {
 public:
  /// Tables that one reader keeps room for: the order table and the fifteen kind tables.
  static constexpr size_t Slots = 16;

  /// The file is expected to hold this many lines (an estimate from its first piece).
  void Expect(size_t lines) { expected_ = lines; }
  /// One more line has been read.
  void CountLine() { ++read_; }

  /// Makes room in table, which holds count entries, for the next one; slot names the table
  /// (0 the order table, else its entity kind). When the table is full it gets room for its
  /// kind's share of the lines read so far over the lines still expected, and a quarter more;
  /// without an estimate (more lines than expected), twice its count. Out of address space, the
  /// table simply grows as it goes.
  template <class T, class A>
  void Ensure(std::vector<T, A>& table, int32_t count, size_t slot) {
    const size_t n = static_cast<size_t>(std::max(count, 0));
    if (slot < Slots && n >= look_[slot]) Look(table, n, slot);
  }

 private:
  /// Entries a kind with n of them so far is expected to add by the end of the file; 0 without
  /// an estimate.
  size_t ExpectedMore(size_t n) const {
    if (read_ == 0 || read_ >= expected_) return 0;
    const double share = static_cast<double>(n) / static_cast<double>(read_);
    return static_cast<size_t>(share * static_cast<double>(expected_ - read_));
  }

  template <class T, class A>
  void Look(std::vector<T, A>& table, size_t n, size_t slot) {
    const size_t block = JwwDetail::TableBlock;
    const size_t more = ExpectedMore(n);
    // All but a sixteenth of the way to the expected end counts as sure: an estimate that runs
    // a little long still leaves the table's end in small pages.
    const size_t sure = n + more - more / 16;
    if ((n + block) / block * block > table.capacity()) {
      const size_t want = more > 0 ? n + more + more / 4 : 2 * n;
      if (!Grow(table, std::max(want, n + 1), sure, slot)) {
        look_[slot] = n + 1;
        return;
      }
    }
    PreferHuge(table, n, sure, slot);
    // Looked at again after an eighth of a huge page of entries, or when the table is full, so
    // that the huge page ahead of the data is asked for before the data reaches it.
    const size_t step = std::max<size_t>(1, HugePageBytes / 8 / sizeof(T));
    look_[slot] = std::min(n + step, table.capacity() / block * block);
  }

  /// Moves table into a block of want entries (whole blocks) whose first sure entries are
  /// backed by huge pages before anything is moved there; false when no block could be had.
  template <class T, class A>
  bool Grow(std::vector<T, A>& table, size_t want, size_t sure, size_t slot) {
    const size_t block = JwwDetail::TableBlock;
    std::vector<T, A> bigger;
    try {
      bigger.reserve((want + block - 1) / block * block);
    } catch (...) {
      return false;  // out of address space: the table grows as it goes
    }
    advised_[slot] = 0;
    PreferHuge(bigger, 0, sure, slot);
    bigger.insert(bigger.end(), std::make_move_iterator(table.begin()),
                  std::make_move_iterator(table.end()));
    table.swap(bigger);
    return true;
  }

  /// Huge pages for the whole huge pages within entries from..to of table, beyond those asked
  /// for before.
  template <class T, class A>
  void PreferHuge(std::vector<T, A>& table, size_t from, size_t to, size_t slot) {
    from = std::max(from, advised_[slot]);
    to = std::min(to, table.capacity());
    if (to <= from) return;
    const auto base = reinterpret_cast<uintptr_t>(table.data());
    const uintptr_t first = (base + from * sizeof(T) + HugePageBytes - 1) & ~(HugePageBytes - 1);
    const uintptr_t last = (base + to * sizeof(T)) & ~(HugePageBytes - 1);
    if (last <= first) return;
    Platform::PreferHugePages(reinterpret_cast<void*>(first), last - first);
    advised_[slot] = (last - base) / sizeof(T);
  }

  size_t expected_ = 0;
  size_t read_ = 0;
  std::array<size_t, Slots> look_{};     // count at which each table is looked at next
  std::array<size_t, Slots> advised_{};  // entries asked to be in huge pages so far
};

}  // namespace JwwRead
