// The command line of a run: arguments made half-width and cut into pieces at blanks, the run
// mode from the first piece, then the line set and the options of a drawing run.
#include "Arguments.h"

#include "LineSets.h"
#include "Text.h"

namespace {

/// A blank between pieces, once the text is half-width (U+3000 has become a space).
bool IsArgumentBlank(char16_t c) { return c == u' ' || c == u'\t'; }

/// piece equals word (lower-case ASCII) in any letter case.
bool IsWord(std::u16string_view piece, std::u16string_view word) {
  if (piece.size() != word.size()) return false;
  for (size_t k = 0; k < piece.size(); ++k) {
    const char16_t c = piece[k];
    const char16_t lower = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    if (lower != word[k]) return false;
  }
  return true;
}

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
  if (IsWord(piece, u"legend")) return LegendRunMode;
  return 0;
}

bool IsCloseEndsOption(std::u16string_view piece) { return IsWord(piece, u"ends"); }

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
  if (run.pa == 0) return run;
  const bool drawing = run.pa == 1 || run.pa == 2;
  for (size_t k = 1; k < pieces.size(); ++k) {
    if (drawing && IsCloseEndsOption(pieces[k])) {
      run.closeEnds = true;
    } else if (drawing && !run.setGiven) {
      run.setGiven = true;
      run.lineSet = LineSetOf(pieces[k]);
      run.setText = typed[k];
    } else if (run.unknownText.empty()) {
      run.unknownText = typed[k];
    }
  }
  return run;
}
