// `jwc dump`: the parsed contents of an exchange file as JSON, field names as in TJGdata, written
// as it is made: the document is never held whole, only a buffer of a few pieces.
#include "DumpCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "Input.h"
#include "Utf.h"

namespace {

/// Bytes gathered before they go out in one piece.
constexpr size_t kPieceBytes = size_t{64} << 10;

/// Indented JSON (two spaces a level, a member or element per line, "{}" and "[]" for empty
/// ones) written into a buffer that goes out in pieces. Numbers and strings are written by the
/// JSON library itself, so they read back exactly: digits that give the same double back, "null"
/// for a value that is not finite, escapes for quotes, backslashes and control characters.
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) { buf_.reserve(kPieceBytes + 4096); }

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  /// The key of the next member; its value follows. Keys are plain ASCII names.
  void Key(std::string_view key) {
    NextElement();
    buf_ += '"';
    buf_ += key;
    buf_ += "\": ";
    afterKey_ = true;
  }
  void Bool(bool v) { Scalar(v ? "true" : "false"); }
  void Number(double v) { Scalar(nlohmann::json(v).dump()); }
  template <class Int>
  void Integer(Int v) {
    std::array<char, 24> digits{};
    const auto r = std::to_chars(digits.data(), digits.data() + digits.size(), v);
    Scalar(std::string_view(digits.data(), static_cast<size_t>(r.ptr - digits.data())));
  }
  void String(std::string_view utf8) { Scalar(nlohmann::json(utf8).dump()); }
  void String(const std::u16string& s) { String(Utf16ToUtf8(s)); }

  /// Sends what is left; false when out refused a piece, now or earlier.
  bool Finish() {
    Send();
    return ok_;
  }
  bool Ok() const { return ok_; }

 private:
  /// Before a value: nothing after a key, else the separator and indent of a new element.
  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
    } else if (depth_ > 0) {
      NextElement();
    }
  }
  void NextElement() {
    int32_t& count = counts_[depth_ - 1];
    if (count > 0) buf_ += ',';
    buf_ += '\n';
    buf_.append(static_cast<size_t>(2 * depth_), ' ');
    ++count;
  }
  void Scalar(std::string_view text) {
    BeforeValue();
    buf_ += text;
  }
  void Open(char bracket) {
    BeforeValue();
    buf_ += bracket;
    counts_[depth_++] = 0;
  }
  void Close(char bracket) {
    if (counts_[--depth_] > 0) {
      buf_ += '\n';
      buf_.append(static_cast<size_t>(2 * depth_), ' ');
    }
    buf_ += bracket;
    if (buf_.size() >= kPieceBytes) Send();
  }
  void Send() {
    if (ok_ && !buf_.empty()) {
      ok_ = static_cast<bool>(out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size())));
    }
    buf_.clear();
  }

  std::ostream& out_;
  std::string buf_;
  // Elements so far in each open object or array; the document nests five deep at most
  // (entities, an entity, its text, the text's attribute).
  std::array<int32_t, 8> counts_{};
  int32_t depth_ = 0;
  bool afterKey_ = false;
  bool ok_ = true;
};

// ---- Values and records ----------------------------------------------------------------------

void WriteValue(JsonWriter& w, bool v) { w.Bool(v); }
void WriteValue(JsonWriter& w, int32_t v) { w.Integer(v); }
void WriteValue(JsonWriter& w, size_t v) { w.Integer(v); }
void WriteValue(JsonWriter& w, double v) { w.Number(v); }
void WriteValue(JsonWriter& w, const std::u16string& v) { w.String(v); }
void WriteValue(JsonWriter& w, std::string_view v) { w.String(v); }

template <class T>
void Member(JsonWriter& w, std::string_view key, const T& v) {
  w.Key(key);
  WriteValue(w, v);
}

/// A record as an object of its fields (WriteFields below).
template <class Rec>
void WriteValue(JsonWriter& w, const Rec& rec) {
  w.BeginObject();
  WriteFields(w, rec);
  w.EndObject();
}

// A record's fields, each under its own name in declaration order, except the one named skip.
// Records that hold records (att, lin, txt) come after those.
#define DUMP_MEMBER(field) \
  if (skip != #field) Member(w, #field, rec.field);
#define DUMP_FIELDS(Type, ...)                                                   \
  void WriteFields(JsonWriter& w, const Type& rec, std::string_view skip = {}) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DUMP_MEMBER, __VA_ARGS__))          \
  }

DUMP_FIELDS(TJwwEntAttr, IPNo, LGrp, Lay, Col, Ltp, Wid, Attr)
DUMP_FIELDS(TJwwMojisyu, mw, mh, md, col)
// flg is left out: only the points the host reported are listed.
DUMP_FIELDS(TJwwIndPoint, x, y, sta)
DUMP_FIELDS(TJwwEntLine, att, CrvNo, x1, y1, x2, y2)
DUMP_FIELDS(TJwwEntCircle, att, cx, cy, cr)
DUMP_FIELDS(TJwwEntArc, att, cx, cy, cr, sa, ea, he, ka)
DUMP_FIELDS(TJwwEntText, att, no, cc, cn, mw, mh, md, x1, y1, x2, y2, fo, st)
DUMP_FIELDS(TJwwEntPnt, att, px, py)
DUMP_FIELDS(TJwwEntMark, att, px, py, bai, ang, cod)
DUMP_FIELDS(TJwwEntDim, att, lin, txt)
DUMP_FIELDS(TJwwEntBlk, att, px, py, nam)
DUMP_FIELDS(TJwwEntSld2, att, Color, x1, y1, x2, y2)
DUMP_FIELDS(TJwwEntSld3, att, Color, x1, y1, x2, y2, x3, y3)
DUMP_FIELDS(TJwwEntSld4, att, Color, x1, y1, x2, y2, x3, y3, x4, y4)
DUMP_FIELDS(TJwwEntSldC, att, Color, cx, cy, cr, he, ka, sa, da, fl)
DUMP_FIELDS(TJwwEntSldD, att, Color, cx, cy, cr, he, ka, sa, da, ri)

#undef DUMP_FIELDS
#undef DUMP_MEMBER

template <class T>
void Array(JsonWriter& w, std::string_view key, const T* first, const T* last) {
  w.Key(key);
  w.BeginArray();
  for (const T* p = first; p != last; ++p) WriteValue(w, *p);
  w.EndArray();
}

// ---- The parts of the document ---------------------------------------------------------------

// The header, the current attributes and the layer tables are chosen fields of TJGdata, partly
// regrouped (Area from four fields, RGB without its unused entry 0), so they stay written out.
void WriteHeader(JsonWriter& w, const TJGdata& g) {
  w.BeginObject();
  Member(w, "MojiCode", g.MojiCode);
  Member(w, "ZumenFile", g.ZumenFile);
  Member(w, "Jikukaku", g.Jikukaku);
  Array(w, "LGrpScale", g.LGrpScale.data(), g.LGrpScale.data() + g.LGrpScale.size());
  Member(w, "ZumenXsize", g.ZumenXsize);
  Member(w, "ZumenYsize", g.ZumenYsize);
  w.Key("Mojisyu");
  w.BeginArray();
  for (size_t k = 1; k <= 10; ++k) {
    w.BeginObject();
    Member(w, "kind", k);
    WriteFields(w, g.Mojisyu[k]);
    w.EndObject();
  }
  w.EndArray();
  // RGB holds entries 1..356; entry 0 is unused.
  Array(w, "RGB", g.RGB.data() + (g.RGB.empty() ? 0 : 1), g.RGB.data() + g.RGB.size());
  Member(w, "Zusun", g.Zusun);
  const double area[4] = {g.AreaX1, g.AreaY1, g.AreaX2, g.AreaY2};
  Array(w, "Area", area, area + 4);
  Member(w, "WidF", g.WidF);
  w.EndObject();
}

void WriteCurrent(JsonWriter& w, const TJGdata& g) {
  w.BeginObject();
  Member(w, "CurLGrp", g.CurLGrp);
  Member(w, "CurLay", g.CurLay);
  Member(w, "CurCol", g.CurCol);
  Member(w, "CurLtp", g.CurLtp);
  Member(w, "CurWid", g.CurWid);
  Member(w, "CurMjs", g.CurMjs);
  Member(w, "CurMjsW", g.CurMjsW);
  Member(w, "CurMjsH", g.CurMjsH);
  Member(w, "CurMjsD", g.CurMjsD);
  Member(w, "CurMjsC", g.CurMjsC);
  Member(w, "CurFont", g.CurFont);
  w.EndObject();
}

void WriteLayerGroups(JsonWriter& w, const TJGdata& g) {
  w.BeginArray();
  for (size_t lg = 0; lg < 16 && lg < g.LGrpStat.size() && lg < g.LGrpName.size(); ++lg) {
    w.BeginObject();
    Member(w, "LGrp", lg);
    Member(w, "LGrpStat", g.LGrpStat[lg]);
    Member(w, "LGrpName", g.LGrpName[lg]);
    w.Key("layers");
    w.BeginArray();
    for (size_t ly = 0; ly < 16; ++ly) {
      const size_t k = 16 * lg + ly;
      if (k >= g.LayStat.size() || k >= g.LayName.size()) break;
      w.BeginObject();
      Member(w, "Lay", ly);
      Member(w, "LayStat", g.LayStat[k]);
      Member(w, "LayName", g.LayName[k]);
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
}

void WriteIndicatedPoints(JsonWriter& w, const TJGdata& g) {
  w.BeginObject();
  Member(w, "IPointN", g.IPointN);
  w.Key("points");
  w.BeginArray();
  for (size_t k = 1; k < g.IPoints.size(); ++k) {
    if (!g.IPoints[k].flg) continue;
    w.BeginObject();
    Member(w, "no", k);
    WriteFields(w, g.IPoints[k]);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

/// Kind name, order entry and fields of entity no of table; kind "invalid" without fields when
/// no lies outside the table's count. A member name appears once in an object: a text's own
/// "no" (its key code) stands in the place of the order entry's.
template <class Rec>
void WriteEntity(JsonWriter& w, const char* kind, const TJwwEntNo& e, const TJwwTable<Rec>& table,
                 int32_t count) {
  const bool valid = e.no >= 0 && e.no < count;
  w.BeginObject();
  Member(w, "kind", std::string_view(valid ? kind : "invalid"));
  Member(w, "yn", e.yn);
  if (!valid) {
    Member(w, "no", e.no);
    w.EndObject();
    return;
  }
  const Rec& rec = table[static_cast<size_t>(e.no)];
  if constexpr (std::is_same_v<Rec, TJwwEntText>) {
    Member(w, "no", rec.no);
  } else {
    Member(w, "no", e.no);
  }
  WriteFields(w, rec, "no");
  w.EndObject();
}

void WriteEntity(JsonWriter& w, const TJGdata& g, const TJwwEntNo& e) {
  switch (e.yn) {
    case EntKindLine:
      return WriteEntity(w, "line", e, g.EntLine, g.EntLineN);
    case EntKindCircle:
      return WriteEntity(w, "circle", e, g.EntCirc, g.EntCircN);
    case EntKindArc:
      return WriteEntity(w, "arc", e, g.EntArc, g.EntArcN);
    case EntKindText:
      return WriteEntity(w, "text", e, g.EntText, g.EntTextN);
    case EntKindPnt:
      return WriteEntity(w, "point", e, g.EntPnt, g.EntPntN);
    case EntKindMark:
      return WriteEntity(w, "mark", e, g.EntMark, g.EntMarkN);
    case EntKindDim:
      return WriteEntity(w, "dimension", e, g.EntDim, g.EntDimN);
    case EntKindBlk:
      return WriteEntity(w, "block", e, g.EntBlk, g.EntBlkN);
    case EntKindSld2:
      return WriteEntity(w, "solid2", e, g.EntSld2, g.EntSld2N);
    case EntKindSld3:
      return WriteEntity(w, "solid3", e, g.EntSld3, g.EntSld3N);
    case EntKindSld4:
      return WriteEntity(w, "solid4", e, g.EntSld4, g.EntSld4N);
    case EntKindSldC:
      return WriteEntity(w, "solidC", e, g.EntSldC, g.EntSldCN);
    case EntKindSldE:
      return WriteEntity(w, "solidE", e, g.EntSldE, g.EntSldEN);
    case EntKindSldO:
      return WriteEntity(w, "solidO", e, g.EntSldO, g.EntSldON);
    case EntKindSldG:
      return WriteEntity(w, "solidG", e, g.EntSldG, g.EntSldGN);
    default:
      w.BeginObject();
      Member(w, "kind", std::string_view("invalid"));
      Member(w, "yn", e.yn);
      Member(w, "no", e.no);
      w.EndObject();
  }
}

}  // namespace

bool WriteDump(const TJGdata& g, std::ostream& out) {
  JsonWriter w(out);
  w.BeginObject();
  w.Key("header");
  WriteHeader(w, g);
  w.Key("current");
  WriteCurrent(w, g);
  w.Key("layerGroups");
  WriteLayerGroups(w, g);
  w.Key("indicatedPoints");
  WriteIndicatedPoints(w, g);
  Member(w, "EntN", g.EntN);
  w.Key("entities");
  w.BeginArray();
  const int32_t n = std::min(g.EntN, static_cast<int32_t>(g.EntNo.size()));
  for (int32_t k = 0; k < n && w.Ok(); ++k) WriteEntity(w, g, g.EntNo[static_cast<size_t>(k)]);
  w.EndArray();
  w.EndObject();
  return w.Finish();
}

int RunDump(const std::string& path, std::ostream& out, std::ostream& err) {
  TJGdata g;
  if (!ReadExchangeFile(path, g, "jwc dump", err)) return 1;
  if (!WriteDump(g, out) || !(out << '\n') || !out.flush()) {
    err << "jwc dump: cannot write to standard output\n";
    return 1;
  }
  return 0;
}
