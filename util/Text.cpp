// The small text routines (lengths, substrings, blanks and character classes); positions
// count UTF-16 code units from 0.
#include "Text.h"

#include <string>

#include "Utf.h"

namespace {

/// A space, an ideographic space or a code unit below U+0020.
bool IsBlank(char16_t c) { return c == u'\u3000' || c <= u' '; }

}  // namespace

int32_t TextLen(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

// An index outside the text gives an empty string, and half of a surrogate pair comes back alone.
std::u16string TextChar(std::u16string_view s, int32_t k) {
  if (k < 0 || static_cast<size_t>(k) >= s.size()) return {};
  return std::u16string(1, s[static_cast<size_t>(k)]);
}

// The empty check matters: find would report an empty sub at 0, where this returns -1.
int32_t TextPos(std::u16string_view sub, std::u16string_view s) {
  if (sub.empty() || s.empty()) return -1;
  const size_t k = s.find(sub);
  return k == std::u16string_view::npos ? -1 : static_cast<int32_t>(k);
}

std::u16string TextCopyFrom(std::u16string_view s, int32_t k) {
  if (k <= 0) return std::u16string(s);
  if (static_cast<size_t>(k) >= s.size()) return {};
  return std::u16string(s.substr(static_cast<size_t>(k)));
}

std::u16string TextCopy(std::u16string_view s, int32_t k, int32_t c) {
  // A negative start counts as 0 without shortening the count.
  const size_t start = k < 0 ? 0 : static_cast<size_t>(k);
  // Both tests must come before substr, which throws for a start past the end, and a negative c
  // cast to size_t would become a huge count.
  if (start >= s.size() || c <= 0) return {};
  return std::u16string(s.substr(start, static_cast<size_t>(c)));
}

// Drops blanks inside the text too, unlike TrimBlanks.
std::u16string StripBlanks(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (!IsBlank(c)) out.push_back(c);
  }
  return out;
}

std::u16string HalfWidthText(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) {
    // The full-width block mirrors printable ASCII at a fixed distance.
    if (c >= u'\uFF01' && c <= u'\uFF5E') c = static_cast<char16_t>(c - 0xFF01 + 0x21);
    // The ideographic space lies outside that block, so it needs its own case.
    if (c == u'\u3000') c = u' ';
  }
  return out;
}

// The result is a view into the caller's text and is valid only as long as that text.
std::u16string_view TrimBlanks(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsControlOrBreak(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::u16string WithoutControls(std::u16string_view s) {
  std::u16string kept;
  kept.reserve(s.size());
  for (const char16_t c : s) {
    if (!IsControlOrBreak(c)) kept.push_back(c);
  }
  return kept;
}

// The mark comes on top of keep, so a cut text can have keep + 1 units.
std::u16string CutMarked(std::u16string_view s, size_t keep, bool dropBlanks) {
  if (s.size() <= keep) return std::u16string(s);
  // Steps back one unit so that the cut doesn't leave a high surrogate without its partner.
  if (keep > 0 && IsHighSurrogate(s[keep - 1])) --keep;
  std::u16string_view kept = s.substr(0, keep);
  while (dropBlanks && !kept.empty() && IsBlank(kept.back())) kept.remove_suffix(1);
  return std::u16string(kept) + u"…";
}

std::u16string FitMarked(std::u16string_view s, size_t max) {
  if (s.size() <= max) return std::u16string(s);
  // One unit is set aside for the mark: 8 units with max 5 keep 4 and add it.
  return CutMarked(s, max > 0 ? max - 1 : 0);
}

bool IsHalfWidth(std::u16string_view s) {
  // Whole-text comparison in code-unit order, as the reader's splitter expects.
  return (s >= u" " && s <= u"~") || (s >= u"\uFF61" && s <= u"\uFF9F");
}

// Only the first unit is looked at: 1 for a high surrogate, 2 for a low one, otherwise 0.
int32_t SurrogateKind(std::u16string_view s) {
  if (s.empty()) return 0;
  const char16_t c = s[0];
  if (IsHighSurrogate(c)) return 1;
  if (IsLowSurrogate(c)) return 2;
  return 0;
}
