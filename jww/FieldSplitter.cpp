// The field splitter of the exchange-file reader: slices of the line where the fields stay whole,
// copies into a reused buffer where a quote or a tab must be left out.
#include "FieldSplitter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace JwwRead {

int32_t FieldSplitter::Split(std::u16string_view line) {
  if (SplitInPlace(line)) return n_;
  SplitCopying(line);
  return n_;
}

namespace {

/// The characters that end a run of field characters, all below 0x40: tab, space, double quote
/// and equals sign, as bits of one mask.
constexpr uint64_t kSpecialMask =
    (uint64_t{1} << u'\t') | (uint64_t{1} << u' ') | (uint64_t{1} << u'"') | (uint64_t{1} << u'=');

/// True for a character that belongs to a field in normal mode.
inline bool IsFieldChar(char16_t c) { return c >= 0x40 || ((kSpecialMask >> c) & 1) == 0; }
inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

bool FieldSplitter::SplitInPlace(std::u16string_view line) {
  const char16_t* p = line.data();
  const size_t n = line.size();
  // A literal tail without tabs is one slice; a tab in it would have to be left out.
  const auto literalTail = [&](size_t k, size_t from) {
    if (line.find(u'\t', from) != std::u16string_view::npos) return false;
    end_[k] = n;
    n_ = static_cast<int32_t>(k) + 1;
    return true;
  };
  base_ = p;
  size_t i = 0;
  for (size_t k = 0;; ++k) {
    while (i < n && IsBlank(p[i])) ++i;  // runs of separators count once
    start_[k] = i;
    if (i == n) {
      // The end, or an empty field after separators at the end.
      end_[k] = n;
      n_ = static_cast<int32_t>(k) + 1;
      return true;
    }
    // The quote is left out: only at the start of a field does the field stay one slice.
    if (p[i] == u'"') {
      start_[k] = i + 1;
      return literalTail(k, i + 1);
    }
    while (i < n && IsFieldChar(p[i])) ++i;
    if (i < n && p[i] == u'=') return literalTail(k, i + 1);
    if (i < n && p[i] == u'"') return false;
    end_[k] = i;
    if (i == n) {
      n_ = static_cast<int32_t>(k) + 1;
      return true;
    }
    if (k + 1 == MaxFields) {
      n_ = MaxFields;  // the fields after the last one are dropped
      return true;
    }
  }
}

void FieldSplitter::SplitCopying(std::u16string_view line) {
  if (buf_ == nullptr || capacity_ < line.size()) {
    capacity_ = std::max<size_t>(line.size(), 256);
    buf_ = std::make_unique_for_overwrite<char16_t[]>(capacity_);
  }
  base_ = buf_.get();
  char16_t* out = buf_.get();
  size_t len = 0;
  size_t k = 0;  // the current field
  start_[0] = 0;
  size_t i = 0;
  // Normal mode: blanks separate fields; a double quote or an equals sign starts literal mode.
  for (; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u' ' || c == u'\t') {
      if (len == start_[k]) continue;  // runs of separators count once
      if (k + 1 == MaxFields) {
        i = line.size();  // the fields after the last one are dropped
        break;
      }
      end_[k] = len;
      start_[++k] = len;
    } else if (c == u'"') {
      ++i;
      break;
    } else {
      out[len++] = c;
      if (c == u'=') {
        ++i;
        break;
      }
    }
  }
  // Literal mode, to the end of the line: everything but tabs goes to the current field.
  for (; i < line.size(); ++i) {
    if (line[i] != u'\t') out[len++] = line[i];
  }
  end_[k] = len;
  n_ = static_cast<int32_t>(k) + 1;
}

}  // namespace JwwRead
