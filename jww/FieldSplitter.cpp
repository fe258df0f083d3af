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

bool FieldSplitter::SplitInPlace(std::u16string_view line) {
  const size_t n = line.size();
  // A literal tail without tabs is one slice; a tab in it would have to be left out.
  const auto literalTail = [&](size_t k, size_t from) {
    if (line.find(u'\t', from) != std::u16string_view::npos) return false;
    end_[k] = n;
    n_ = static_cast<int32_t>(k) + 1;
    return true;
  };
  base_ = line.data();
  size_t k = 0;  // the current field
  bool inField = false;
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = line[i];
    if (c == u' ' || c == u'\t') {
      if (!inField) continue;  // runs of separators count once
      end_[k] = i;
      inField = false;
      if (k + 1 == MaxFields) {
        n_ = MaxFields;  // the fields after the last one are dropped
        return true;
      }
      ++k;
      continue;
    }
    if (c == u'"') {
      // The quote is left out: only at the start of a field does the field stay one slice.
      if (inField) return false;
      start_[k] = i + 1;
      return literalTail(k, i + 1);
    }
    if (!inField) {
      start_[k] = i;
      inField = true;
    }
    if (c == u'=') return literalTail(k, i + 1);
  }
  if (!inField) start_[k] = n;
  end_[k] = n;
  n_ = static_cast<int32_t>(k) + 1;
  return true;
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
