// The command line of a run: arguments made half-width and cut into pieces at blanks, the run
// mode from the first piece, then the line set and the options of a drawing run.
#include "Arguments.h"

#include "LineSets.h"
#include "Platform.h"
#include "Text.h"
#include "Utf.h"

namespace {

/// A blank between pieces, once the text is half-width (U+3000 has become a space): a space or
/// a code unit below U+0020, the blanks TrimBlanks drops, so that a message quotes a piece as the
/// run read it ("2 5 ends\x01" is "ends" to both).
bool IsArgumentBlank(char16_t c) { return c <= u' '; }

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

/// What a drafter puts between a run mode and a set number when the blank is forgotten: commas,
/// points and middle dots, half-width or full-width (after HalfWidthText only the Japanese ones
/// are left as they were).
bool IsSlipSeparator(char16_t c) {
  return c == u',' || c == u'.' || c == u'\u3001' || c == u'\u3002' || c == u'\u30FB' ||
         c == u'\uFF64' || c == u'\uFF61' || c == u'\uFF65';
}

/// True when bytes are valid UTF-8 that holds at least one character beyond ASCII.
bool IsUtf8BeyondAscii(std::string_view bytes) {
  bool beyond = false;
  size_t k = 0;
  while (k < bytes.size()) {
    const Utf8Lead lead = ClassifyLead(static_cast<unsigned char>(bytes[k]));
    if (lead.length == 0 || k + lead.length > bytes.size()) return false;
    if (lead.length > 1) {
      const auto second = static_cast<unsigned char>(bytes[k + 1]);
      if (second < lead.lo || second > lead.hi) return false;
      for (size_t j = 2; j < lead.length; ++j) {
        if (!IsContinuation(static_cast<unsigned char>(bytes[k + j]))) return false;
      }
      beyond = true;
    }
    k += lead.length;
  }
  return beyond;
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
  if (IsWord(piece, u"sets")) return SetsRunMode;
  if (IsWord(piece, u"along")) return AlongRunMode;
  return 0;
}

int32_t SlipRunModeOf(std::u16string_view piece) {
  if (piece.size() < 2) return 0;
  if (piece.front() == u'1') return 1;
  if (piece.front() == u'2') return 2;
  return 0;
}

std::u16string UnglueSlip(std::u16string_view piece) {
  if (piece.empty()) return {};
  std::u16string_view rest = piece.substr(1);
  while (!rest.empty() && (IsSlipSeparator(rest.front()) || rest.front() == u' ')) {
    rest.remove_prefix(1);
  }
  std::u16string unglued(1, piece.front());
  if (!rest.empty()) {
    unglued += u' ';
    unglued.append(rest);
  }
  return unglued;
}

bool Utf8ReadAsAnsi(std::u16string_view text) {
  for (size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c == u'\u0080' || c == kReplacement) return true;
    if (c == u'\u30FB' && k + 1 < text.size() && text[k + 1] == u'\u30FB') return true;
  }
  std::string bytes;
  Platform::Utf16ToAnsi(text, bytes);
  return IsUtf8BeyondAscii(bytes);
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
  if (run.pa == 0) {
    // A drawing run whose set number was glued to the run mode opened the dialog while the host
    // waited for a drawing.
    run.pa = SlipRunModeOf(pieces[0]);
    if (run.pa == 0) return run;
    run.slipText = typed[0];
  }
  for (const std::u16string& piece : typed) {
    if (Utf8ReadAsAnsi(piece)) {
      run.utf8Text = piece;
      break;
    }
  }
  const bool drawing = run.pa == 1 || run.pa == 2 || run.pa == AlongRunMode;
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
