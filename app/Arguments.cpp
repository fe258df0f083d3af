// The command line of a run: arguments made half-width and cut into pieces at blanks, the run
// mode from the first piece and the line set from the second.
#include "Arguments.h"

#include "LineSets.h"
#include "Text.h"

namespace {

/// A blank between pieces, once the text is half-width (U+3000 has become a space).
bool IsArgumentBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::vector<std::u16string> ArgumentPieces(const std::vector<std::u16string>& args,
                                           std::vector<std::u16string>* typed) {
  std::vector<std::u16string> pieces;
  for (const std::u16string& arg : args) {
    // HalfWidthText changes code units one for one, so a piece has the same place in both texts.
    const std::u16string half = HalfWidthText(arg);
    size_t k = 0;
    while (k < half.size()) {
      while (k < half.size() && IsArgumentBlank(half[k])) ++k;
      const size_t start = k;
      while (k < half.size() && !IsArgumentBlank(half[k])) ++k;
      if (k == start) continue;
      pieces.push_back(half.substr(start, k - start));
      if (typed != nullptr) typed->push_back(arg.substr(start, k - start));
    }
  }
  return pieces;
}

int32_t RunModeOf(std::u16string_view piece) {
  if (piece == u"1") return 1;
  if (piece == u"2") return 2;
  return 0;
}

int32_t LineSetOf(std::u16string_view piece) {
  if (piece.empty()) return 0;
  for (const char16_t c : piece) {
    if (c < u'0' || c > u'9') return 0;
  }
  // Leading zeros count for nothing; what is left has at most two digits for 1..20.
  while (piece.size() > 1 && piece.front() == u'0') piece.remove_prefix(1);
  if (piece.size() > 2) return 0;
  int32_t value = 0;
  for (const char16_t c : piece) value = value * 10 + (c - u'0');
  return value >= 1 && value <= LineSetCount ? value : 0;
}

TRunArguments ParseRunArguments(const std::vector<std::u16string>& args) {
  std::vector<std::u16string> typed;
  const std::vector<std::u16string> pieces = ArgumentPieces(args, &typed);
  TRunArguments run;
  if (pieces.empty()) return run;
  run.pa = RunModeOf(pieces[0]);
  if (pieces.size() < 2) return run;
  run.setGiven = true;
  run.lineSet = LineSetOf(pieces[1]);
  run.setText = typed[1];
  return run;
}
