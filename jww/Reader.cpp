// Reading the exchange file: OpenTempFile, the splitter that cuts a line into fields, the
// dispatch on the line's key, and the header, indicated-point and attribute lines.
#include "Reader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "Number.h"
#include "TextFile.h"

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

using JwwRead::FieldSplitter;

namespace {

/// Value of the hexadecimal digit at position k of s ("0".."9", "A".."F", "a".."f"); 0 for any
/// other character and when s is shorter.
int32_t HexDigitAt(std::u16string_view s, size_t k) {
  if (k >= s.size()) return 0;
  const char16_t c = s[k];
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

/// s without its first k code units.
std::u16string_view From(std::u16string_view s, size_t k) {
  return k >= s.size() ? std::u16string_view{} : s.substr(k);
}

/// Index of layer lay of layer group lgrp in LayStat/LayName; -1 when either is outside 0..15.
int32_t LayIndex(int32_t lgrp, int32_t lay) {
  if (lgrp < 0 || lgrp > 15 || lay < 0 || lay > 15) return -1;
  return 16 * lgrp + lay;
}

/// table[idx] when idx names an existing entry, else nullptr.
template <class T>
T* At(std::vector<T>& table, int32_t idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(idx)];
}

}  // namespace

namespace {

/// Gives table room for more entries beyond count, rounded up to whole blocks, unless it has
/// that room already. Only address space is taken; pages are touched as entries arrive. When
/// even that fails, the table grows as it goes.
template <class T>
void MakeRoom(TJwwTable<T>& table, int32_t count, size_t more) {
  const size_t block = JwwDetail::TableBlock;
  const size_t want = (static_cast<size_t>(std::max(count, 0)) + more + block) / block * block;
  if (want <= table.capacity()) return;
  try {
    table.reserve(want);
  } catch (...) {
    // Out of address space: no room made in advance.
  }
}

}  // namespace

void TJGdata::ParseTempFile(std::u16string_view s) { Reader(*this).ParseLine(s); }

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  FileEncoding = TextEncoding::Ansi;
  try {
    // The file is read once, line by line as it comes; a file that breaks the encoding
    // its mark names is only known as such at the fault, so what the lines before it set is put
    // back from this snapshot.
    ReadSnapshot before(*this);
    Reader reader(*this);
    bool failed = false;
    TextEncoding enc = TextEncoding::Ansi;
    // Every line may be an entity and most entities are lines, so the order table and the line
    // table get room for all lines first: neither is ever copied to grow, which would hold it
    // twice in memory for a moment.
    const auto makeRoom = [this](size_t lines) {
      MakeRoom(EntNo, EntN, lines);
      MakeRoom(EntLine, EntLineN, lines);
    };
    // No separate existence test: only a regular file opens (FileThere's rule).
    const bool loaded = StreamTextLines(
        fn, enc,
        [&](std::u16string_view line) {
          if (failed) return;
          try {
            reader.ParseLine(line);
          } catch (...) {
            failed = true;  // out of memory: the lines before stay read, the rest is skipped
          }
        },
        makeRoom);
    if (!loaded) {
      before.Restore();
      return false;
    }
    MojiCode = enc == TextEncoding::Utf8;
    FileEncoding = enc;
    return !failed;
  } catch (...) {
    return false;
  }
}

// ---- Dispatch ------------------------------------------------------------------------------

void TJGdata::Reader::ParseLine(std::u16string_view s) {
  n = split.Split(s);
  f0 = split.Field(0);
  if (f0.empty()) return;  // blank line: f0 is empty only when it is the only field
  if (f0.find(u"file=") != std::u16string_view::npos) {
    jg.ZumenFile = From(f0, 5);
    return;
  }
  if (ReadKey()) return;
  if (n == 4) ReadLine();  // any four fields no key took, even "sl 1 2 3", form a line
}

// Each key begins with its group's letter, so no f0 can match rows of two groups: grouping by
// the first character keeps the order of the rows wherever it decides anything. A group that
// takes nothing (an unknown key, or too few fields) leaves the line to the four-field rule.
bool TJGdata::Reader::ReadKey() {
  switch (f0[0]) {
    case u'h':
      return ReadHeader();
    case u'b':
      if (f0 != u"bz") return false;
      jg.Zusun = true;
      return true;
    case u'l':
      return ReadLayerKey();
    case u'c':
      return ReadTextKey();
    case u'z':
      if (f0.size() != 2 || f0[1] < u'1' || f0[1] > u'5') return false;
      jg.w_Attr |= 1 << (f0[1] - u'1');  // "z1".."z5": bits 1, 2, 4, 8, 16
      return true;
    case u'p':
      return ReadPointKey();
    case u'm':
      if (f0 != u"msg") return false;
      jg.w_DimFl = true;
      jg.w_CrvFl = false;
      return true;
    case u'#':
      if (f0.size() != 1) return false;
      jg.w_CrvFl = false;
      jg.w_DimFl = false;
      return true;
    case u'B':
      if (f0 != u"BL" || n < 4) return false;
      ReadBlock();
      return true;
    case u's':
      return ReadSolidKey();
    default:
      return false;
  }
}

// ---- Header values and indicated points ---------------------------------------------------

bool TJGdata::Reader::ReadHeader() {
  if (f0 == u"hk") {
    if (n < 2) return false;
    jg.Jikukaku = F(1);
  } else if (f0 == u"hs") {
    if (n < 17) return false;
    for (int32_t k = 0; k < 16; ++k) jg.LGrpScale[static_cast<size_t>(k)] = F(k + 1);
  } else if (f0 == u"hzs") {
    if (n < 3) return false;
    jg.ZumenXsize = F(1);
    jg.ZumenYsize = F(2);
  } else if (f0 == u"hn") {
    if (n < 5) return false;
    jg.AreaX1 = F(1);
    jg.AreaY1 = F(2);
    jg.AreaX2 = F(3);
    jg.AreaY2 = F(4);
  } else if (f0 == u"hrgb") {
    if (n < 9) return false;
    ReadRGB();
  } else if (f0.starts_with(u"hp")) {
    if (n < 3) return false;
    ReadIndPoint();
  } else if (f0.starts_with(u"hhp")) {
    ReadNextIPNo();
  } else {
    return ReadMojisyu();
  }
  return true;
}

// Lines "hcw", "hch", "hcd", "hcc" with ten values: width, height, spacing, colour of the text
// kinds 1..10.
bool TJGdata::Reader::ReadMojisyu() {
  if (f0.size() != 3 || f0[1] != u'c' || n < 11) return false;
  const char16_t which = f0[2];
  if (which != u'w' && which != u'h' && which != u'd' && which != u'c') return false;
  for (int32_t k = 1; k <= 10; ++k) {
    TJwwMojisyu& m = jg.Mojisyu[static_cast<size_t>(k)];
    if (which == u'w') m.mw = F(k);
    if (which == u'h') m.mh = F(k);
    if (which == u'd') m.md = F(k);
    if (which == u'c') m.col = I(k);
  }
  return true;
}

// Value k goes to entry k; values beyond the table's last entry are dropped.
void TJGdata::Reader::ReadRGB() {
  const int32_t last = static_cast<int32_t>(jg.RGB.size()) - 1;
  for (int32_t k = 1; k < n && k <= last; ++k) jg.RGB[static_cast<size_t>(k)] = I(k);
}

// Line form: hp<number>[marker] x y, the marker one of "-", "ln", "ci", "ch".
void TJGdata::Reader::ReadIndPoint() {
  static constexpr std::array<std::u16string_view, 4> markers{u"-", u"ln", u"ci", u"ch"};
  size_t end = f0.size();
  int32_t sta = 0;
  for (size_t m = 0; m < markers.size(); ++m) {
    const size_t p = f0.find(markers[m]);
    if (p == std::u16string_view::npos) continue;
    end = p;  // a marker found later in the list overrides an earlier one
    sta = static_cast<int32_t>(m) + 1;
  }
  const int32_t idx = TextToInt(f0.substr(2, end > 2 ? end - 2 : 0));
  if (idx < 1 || idx > 99) return;
  TJwwIndPoint* pt = At(jg.IPoints, idx);
  if (pt == nullptr) return;
  *pt = TJwwIndPoint{true, F(1), F(2), sta};
  ++jg.IPointN;
}

// Line form: hhp<number>[marker]; the number goes to the next entity.
void TJGdata::Reader::ReadNextIPNo() {
  size_t len = f0.size();
  for (const std::u16string_view m : {u"ln", u"ci", u"ch"}) {
    const size_t p = f0.find(m);
    if (p != std::u16string_view::npos && p >= 3) len = p - 3;
  }
  jg.w_IPNo = TextToInt(f0.substr(3, len));
}

// ---- Layer names and the attribute lines --------------------------------------------------

namespace {

/// The first line of an attribute also sets the host's current value.
void TakeFirst(bool& firstLine, int32_t& cur, int32_t v) {
  if (!firstLine) return;
  cur = v;
  firstLine = false;
}

}  // namespace

bool TJGdata::Reader::ReadLayerKey() {
  if (f0.starts_with(u"lgn")) {
    ReadName(At(jg.LGrpName, jg.w_LGrp));
  } else if (f0.starts_with(u"lyn")) {
    ReadName(At(jg.LayName, LayIndex(jg.w_LGrp, jg.w_Lay)));
  } else if (f0.starts_with(u"lg")) {
    ReadLGrp();
  } else if (f0.starts_with(u"ly")) {
    ReadLay();
  } else if (f0.starts_with(u"lc")) {
    ReadCol();
  } else if (f0.starts_with(u"lt")) {
    ReadLtp();
  } else if (f0.starts_with(u"lw")) {
    ReadWid();
  } else {
    return false;
  }
  return true;
}

// Line form: lgn<name> [more words]; the words are joined by single spaces.
void TJGdata::Reader::ReadName(std::u16string* name) {
  if (name == nullptr) return;
  name->assign(From(f0, 3));
  for (int32_t k = 1; k < n; ++k) {
    name->push_back(u' ');
    name->append(Fld(k));
  }
}

// Line form: lg<hex digit> [state].
void TJGdata::Reader::ReadLGrp() {
  const int32_t v = HexDigitAt(f0, 2);
  TakeFirst(jg.w_FlgLGrp, jg.CurLGrp, v);
  jg.w_LGrp = v;
  if (n >= 2) {
    if (int32_t* st = At(jg.LGrpStat, v)) *st = I(1);
  }
  jg.w_CrvFl = false;
}

// Line form: ly<hex digit> [state]; the layer of the layer group in force.
void TJGdata::Reader::ReadLay() {
  const int32_t v = HexDigitAt(f0, 2);
  TakeFirst(jg.w_FlgLay, jg.CurLay, v);
  jg.w_Lay = v;
  if (n >= 2) {
    if (int32_t* st = At(jg.LayStat, LayIndex(jg.w_LGrp, v))) *st = I(1);
  }
  jg.w_CrvFl = false;
}

// Line form: lc<colour> [RGB of the solid colour, when the colour is 10].
void TJGdata::Reader::ReadCol() {
  const int32_t v = TextToInt(From(f0, 2));
  TakeFirst(jg.w_FlgCol, jg.CurCol, v);
  jg.w_Col = v;
  if (v == 10 && n >= 2) jg.w_SlCol = I(1);
  jg.w_CrvFl = false;
}

void TJGdata::Reader::ReadLtp() {
  const int32_t v = TextToInt(From(f0, 2));
  TakeFirst(jg.w_FlgLtp, jg.CurLtp, v);
  jg.w_Ltp = v;
  jg.w_CrvFl = false;
}

void TJGdata::Reader::ReadWid() {
  const int32_t v = TextToInt(From(f0, 2));
  TakeFirst(jg.w_FlgWid, jg.CurWid, v);
  jg.w_Wid = v;
  jg.WidF = true;
  jg.w_CrvFl = false;
}

// ---- Text keys: font, text kind, "cc", circles, arcs, texts and dimensions ----------------

namespace {

/// Code of a text key: "ch" 0, "cv" 1, "cs" 2, "cr" 3, "co" 4, "cp" 5, "ct" 6, "ck" 7, "cz" 8,
/// "c2" 9; -1 for anything else.
int32_t TextKeyCode(std::u16string_view f0) {
  static constexpr std::u16string_view seconds = u"hvsroptkz2";
  if (f0.size() != 2 || f0[0] != u'c') return -1;
  const size_t code = seconds.find(f0[1]);
  return code == std::u16string_view::npos ? -1 : static_cast<int32_t>(code);
}

}  // namespace

bool TJGdata::Reader::ReadTextKey() {
  if (f0.starts_with(u"cn$")) {
    ReadFont();
  } else if (f0.starts_with(u"cn")) {
    ReadMjs();
  } else if (f0.starts_with(u"cc")) {
    ReadMbs();
  } else if (f0 == u"ci" && n == 4) {
    ReadCircle();
  } else if (f0 == u"ci" && n >= 8) {
    ReadArc();
  } else if (const int32_t code = TextKeyCode(f0); code >= 0 && n >= 6) {
    if (jg.w_DimFl && code == 2) {
      ReadDim();
    } else {
      ReadText(code);
    }
  } else {
    return false;
  }
  return true;
}

// Line form: cn$<font name>; a quote before "$" keeps the blanks of the name.
void TJGdata::Reader::ReadFont() {
  const std::u16string_view v = From(f0, 3);
  if (jg.CurFont.empty()) jg.CurFont = v;
  jg.w_Font = v;
  jg.w_CrvFl = false;
}

// Line form: cn<kind> [width height spacing colour, used when the kind is 0].
void TJGdata::Reader::ReadMjs() {
  const int32_t v = TextToInt(From(f0, 2));
  const bool sizes = v == 0 && n >= 5;
  if (jg.w_FlgMjs) {
    jg.CurMjs = v;
    if (sizes) {
      jg.CurMjsW = F(1);
      jg.CurMjsH = F(2);
      jg.CurMjsD = F(3);
      jg.CurMjsC = I(4);
    }
    jg.w_FlgMjs = false;
  }
  jg.w_Mjs = v;
  if (sizes) {
    jg.w_MjsW = F(1);
    jg.w_MjsH = F(2);
    jg.w_MjsD = F(3);
    jg.w_MjsC = I(4);
  }
  jg.w_CrvFl = false;
}

// Line form: cc<digit>; a digit outside 0..8, or none, gives 0.
void TJGdata::Reader::ReadMbs() {
  const char16_t c = f0.size() > 2 ? f0[2] : u'\0';
  jg.w_Mbs = c >= u'0' && c <= u'8' ? c - u'0' : 0;
  jg.w_CrvFl = false;
}

// ---- Points and polylines ------------------------------------------------------------------

bool TJGdata::Reader::ReadPointKey() {
  if (f0.starts_with(u"pn")) {
    jg.w_PtCol = TextToInt(From(f0, 2));
    jg.w_CrvFl = false;
  } else if (f0 == u"pl") {
    ++jg.w_CrvNo;
    jg.w_CrvFl = true;
    jg.w_DimFl = false;
  } else if (f0 == u"pt" && n == 3) {
    ReadPnt();
  } else if (f0 == u"pt" && n >= 6) {
    ReadMark();
  } else {
    return false;
  }
  return true;
}
