// The splitter that cuts one line of the exchange file into fields: blanks separate fields until
// a double quote (left out) or an equals sign (kept) starts literal mode, which runs to the end
// of the line with its tabs left out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace JwwRead {

/// A line has at most this many fields; anything after the last one is dropped.
inline constexpr int32_t MaxFields = 400;

/// The fields of one line. A field is a slice of the line itself when the splitting leaves it
/// whole (always, unless a double quote inside a field or a tab in literal mode must be left
/// out); otherwise all fields' code units sit one after another in a buffer that is reused from
/// line to line. Fields are valid while the line is.
class FieldSplitter {
 public:
  /// Splits line and returns n, the number of fields (1 for an empty line).
  int32_t Split(std::u16string_view line);
  /// Field k; empty when k is not below n.
  std::u16string_view Field(int32_t k) const {
    if (k < 0 || k >= n_) return {};
    const auto i = static_cast<size_t>(k);
    return {base_ + start_[i], end_[i] - start_[i]};
  }

 private:
  /// The fields as slices of line; false when one of them cannot be.
  bool SplitInPlace(std::u16string_view line);
  /// The fields copied into buf_, what is left out left out.
  void SplitCopying(std::u16string_view line);

  const char16_t* base_ = nullptr;  // the line, or buf_
  // Left uninitialised: a long line that is cut off after its last field touches only the
  // part of the buffer its fields fill.
  std::unique_ptr<char16_t[]> buf_;
  size_t capacity_ = 0;
  std::array<size_t, MaxFields> start_{};
  std::array<size_t, MaxFields> end_{};
  int32_t n_ = 0;
};

}  // namespace JwwRead
