// The line-set table's defaults and its settings file, 1423 lines of UTF-8 with CR LF:
// Fmx, Fmy, LinN, then one block of 71 lines per set, organised by field.
#include <string>
#include <vector>

#include "FilesAndKeys.h"
#include "Form.h"
#include "Number.h"
#include "Platform.h"
#include "TextEncoders.h"
#include "TextFile.h"

namespace {

/// Default window position, screen pixels.
constexpr int32_t DefaultFmPos = 50;
/// Header lines before the first block: Fmx, Fmy, LinN.
constexpr int32_t DatHeaderLines = 3;
/// Fields of a row in a block, each on ten lines: DrawF, Dist, Chamfer, ZusunF, ColIdx, LtpIdx,
/// LineWid.
constexpr int32_t DatRowFields = 7;

/// Sets the field of r that block field group `group` holds (0 DrawF .. 6 LineWid).
void ApplyRowField(TLineRow& r, int32_t group, std::u16string_view text) {
  switch (group) {
    case 0:
      r.DrawF = TextToBool(text);
      break;
    case 1:
      r.Dist = TextToFloat(text);
      break;
    case 2:
      r.Chamfer = TextToFloat(text);
      break;
    case 3:
      r.ZusunF = TextToBool(text);
      break;
    case 4:
      r.ColIdx = TextToInt(text);
      break;
    case 5:
      r.LtpIdx = TextToInt(text);
      break;
    default:
      r.LineWid = TextToInt(text);
      break;
  }
}

/// Text of field group `group` (0 DrawF .. 6 LineWid) of a row.
std::u16string RowFieldText(const TLineRow& r, int32_t group) {
  switch (group) {
    case 0:
      return BoolToText(r.DrawF);
    case 1:
      return FloatToText(r.Dist);
    case 2:
      return FloatToText(r.Chamfer);
    case 3:
      return BoolToText(r.ZusunF);
    case 4:
      return IntToText(r.ColIdx);
    case 5:
      return IntToText(r.LtpIdx);
    default:
      return IntToText(r.LineWid);
  }
}

bool ValidSet(int32_t n) { return n >= 1 && n <= LineSetCount; }

}  // namespace

std::u16string OneLineText(std::u16string_view text) {
  std::u16string line;
  line.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c != u'\r' && c != u'\n') {
      line.push_back(c);
      continue;
    }
    line.push_back(u' ');
    if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') ++k;
  }
  return line;
}

void TForm1::ResetSettings() {
  Fmx = DefaultFmPos;
  Fmy = DefaultFmPos;
  LinN = 1;
  for (auto& set : LinTbl) set = TLineTable{};
}

void TForm1::ApplyDatLine(int32_t lineNo, std::u16string_view text) {
  if (lineNo == 1) {
    Fmx = TextToInt(text);
  } else if (lineNo == 2) {
    Fmy = TextToInt(text);
  } else if (lineNo == 3) {
    LinN = TextToInt(text);
    if (!ValidSet(LinN)) LinN = 1;
  } else if (lineNo <= DatLineCount) {
    const int32_t set = (lineNo - DatHeaderLines - 1) / DatBlockLines + 1;
    const int32_t k = (lineNo - DatHeaderLines - 1) % DatBlockLines;
    if (k == 0) {
      LinTbl[static_cast<size_t>(set)].Comment = std::u16string(text);
      return;
    }
    // Block lines 1..70: the row fields in turn, each for rows 1..10.
    const int32_t row = (k - 1) % LineRowCount + 1;
    ApplyRowField(LinTbl[static_cast<size_t>(set)].pa[static_cast<size_t>(row)],
                  (k - 1) / LineRowCount, text);
  }
}

bool TForm1::OpenDatFile() {
  try {
    ResetSettings();
    if (!FileThere(DatFile)) return false;
    int32_t lineNo = 0;
    TextEncoding enc = TextEncoding::Ansi;
    // Only the first DatLineCount lines count, so nothing after them is read: a huge file costs
    // no more than a proper one.
    const bool read = LoadFirstTextLines(DatFile, DatLineCount, enc, [&](std::u16string_view line) {
      ++lineNo;
      ApplyDatLine(lineNo, line);
    });
    if (!read) ResetSettings();
    return read;
  } catch (...) {
    ResetSettings();
    return false;
  }
}

std::vector<std::u16string> TForm1::DatLines() const {
  std::vector<std::u16string> lines;
  lines.reserve(DatLineCount);
  lines.push_back(IntToText(Fmx));
  lines.push_back(IntToText(Fmy));
  lines.push_back(IntToText(LinN));
  for (int32_t s = 1; s <= LineSetCount; ++s) {
    const TLineTable& set = LinTbl[static_cast<size_t>(s)];
    lines.push_back(OneLineText(set.Comment));
    for (int32_t group = 0; group < DatRowFields; ++group) {
      for (int32_t r = 1; r <= LineRowCount; ++r) {
        lines.push_back(RowFieldText(set.pa[static_cast<size_t>(r)], group));
      }
    }
  }
  return lines;
}

bool TForm1::SaveDatFile(Platform::ReplaceFailure* why) {
  try {
    // Written whole to a temporary file and renamed over the old one, so a failed save never
    // costs the user the line sets already stored.
    return Platform::ReplaceFileAtomically(DatFile, EncodeTextLines(DatLines(), true), why);
  } catch (...) {
    if (why != nullptr) *why = Platform::ReplaceFailure::Other;
    return false;
  }
}
