// Helpers shared by the fuzz targets: files held in memory for the whole run, the read piece size
// that each input chooses, one input split into several files, a digest of everything a drawing
// context holds, and the checks that run beyond the sanitizers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "Detail.h"
#include "Number.h"
#include "Platform.h"
#include "TestSeams.h"
#include "TextFile.h"

namespace Fuzz {

/// Separates the files of one input (settings file and exchange file; before and after).
inline constexpr std::string_view PartSeparator = "\n--8<--\n";

/// Prints what failed and aborts, so that the engine keeps the input as a finding.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

/// Aborts with a message when ok is false.
inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

/// The files of this process, in memory: installed at the first call for the whole run.
inline Platform::MemoryFiles& Files() {
  static Platform::MemoryFiles files;
  static const bool installed = (Platform::SetMemoryFiles(&files), true);
  static_cast<void>(installed);
  return files;
}

/// The bytes of a file in memory; empty when there is none.
inline std::string FileBytes(const std::u16string& name) {
  const std::string* bytes = Files().Find(name);
  return bytes != nullptr ? *bytes : std::string();
}

/// Read piece sizes that the inputs choose among; 0 is the build's default (a MiB), in which a
/// small input arrives whole.
inline constexpr std::array<size_t, 7> kPieceSizes{1, 2, 3, 7, 64, 4096, 0};

/// The piece size an input chooses: from its length and its last byte, so that the engine
/// reaches every size by growing, shrinking or changing the input.
inline size_t PieceSizeFor(std::string_view data) {
  const size_t last = data.empty() ? 0 : static_cast<unsigned char>(data.back());
  return kPieceSizes[(data.size() + last) % kPieceSizes.size()];
}

/// Reads go in pieces of at most bytes while this lives (0: the default).
class PieceSize {
 public:
  explicit PieceSize(size_t bytes) { SetTextFilePieceBytes(bytes); }
  ~PieceSize() { SetTextFilePieceBytes(0); }
  PieceSize(const PieceSize&) = delete;
  PieceSize& operator=(const PieceSize&) = delete;
};

/// What the text layer made of a file: whether it took it, the encoding and the lines (each
/// followed by a line feed, so that the count shows too).
struct TextRead {
  bool ok = false;
  TextEncoding enc = TextEncoding::Ansi;
  std::u16string lines;
  bool operator==(const TextRead&) const = default;
};

/// How the text layer reads a file: LoadTextLines, StreamTextLines, or LoadFirstTextLines.
enum class TextMode { Load, Stream, First };

/// The file read in pieces of at most piece bytes (First: its first firstLines lines).
inline TextRead ReadText(const std::u16string& name, size_t piece, TextMode mode,
                         size_t firstLines = 0) {
  const PieceSize pieces(piece);
  TextRead r;
  const auto take = [&r](std::u16string_view line) {
    r.lines.append(line);
    r.lines.push_back(u'\n');
  };
  switch (mode) {
    case TextMode::Load:
      r.ok = LoadTextLines(name, r.enc, take);
      break;
    case TextMode::Stream:
      r.ok = StreamTextLines(name, r.enc, take);
      break;
    case TextMode::First:
      r.ok = LoadFirstTextLines(name, firstLines, r.enc, take);
      break;
  }
  return r;
}

/// The first n lines of text (lines each followed by a line feed).
inline std::u16string FirstLines(const std::u16string& text, size_t n) {
  size_t end = 0;
  for (; n > 0 && end < text.size(); --n) end = text.find(u'\n', end) + 1;
  return text.substr(0, end);
}

/// The differential check of the text layer, which alone sees the piece size: reading name in
/// pieces of at most piece bytes gives what reading it whole gives, loaded, streamed, and its
/// first firstLines lines. A streamed file that its mark's encoding rules out may have delivered
/// the lines before the fault (the reader puts those back), so only the outcome counts then.
/// True when the file was taken.
inline bool CheckPieceSizeChangesNothing(const std::u16string& name, size_t piece,
                                         size_t firstLines) {
  const TextRead loaded = ReadText(name, piece, TextMode::Load);
  Check(loaded == ReadText(name, 0, TextMode::Load),
        "the piece size changes nothing that is loaded");
  TextRead streamed = ReadText(name, piece, TextMode::Stream);
  TextRead whole = ReadText(name, 0, TextMode::Stream);
  if (!streamed.ok || !whole.ok) streamed.lines = whole.lines = std::u16string();
  Check(streamed == whole, "the piece size changes nothing that is streamed");
  Check(streamed.ok == loaded.ok, "streaming and loading take the same files");
  Check(!loaded.ok || streamed == loaded, "streaming and loading give the same lines");
  const TextRead first = ReadText(name, piece, TextMode::First, firstLines);
  Check(first == ReadText(name, 0, TextMode::First, firstLines),
        "the piece size changes nothing in the first lines");
  if (loaded.ok) {
    Check(
        first.ok && first.enc == loaded.enc && first.lines == FirstLines(loaded.lines, firstLines),
        "the first lines are those of the whole file");
  }
  return loaded.ok;
}

/// data cut at the first n - 1 separators into n parts; parts without a separator are empty.
inline std::vector<std::string_view> SplitInput(std::string_view data, size_t n) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < n) {
    const size_t at = data.find(PartSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(data.substr(0, at));
    data.remove_prefix(at + PartSeparator.size());
  }
  parts.push_back(data);
  parts.resize(n);
  return parts;
}

/// Checks that no number writer has written a non-finite value as "0" since `before`
/// (NonFiniteWritten at the start of the input).
inline void CheckNoNonFiniteWritten(int64_t before) {
  Check(NonFiniteWritten() == before, "a NaN or an infinity was written as a number");
}

/// The first n entries of a table.
template <class T>
struct Rows {
  const T* data;
  size_t n;
};

/// The first count entries of table (all of them when it is shorter).
template <class T, class A>
Rows<T> Counted(const std::vector<T, A>& table, int32_t count) {
  return {table.data(), std::min(table.size(), static_cast<size_t>(std::max(count, 0)))};
}

/// The exact bytes of values, for comparing two contexts: doubles by their bits, texts by their
/// length and code units.
class Digest {
 public:
  template <class... T>
  void Add(const T&... values) {
    (Put(values), ...);
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  template <class T>
  void Raw(const T& v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    bytes_.append(b, sizeof v);
  }
  void Put(bool v) { bytes_.push_back(v ? '1' : '0'); }
  void Put(int32_t v) { Raw(v); }
  void Put(double v) { Raw(v); }
  void Put(const std::u16string& s) {
    Raw(s.size());
    bytes_.append(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(char16_t));
  }
  void Put(const TJwwEntAttr& a) { Add(a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr); }
  void Put(const TJwwEntLine& e) { Add(e.att, e.CrvNo, e.x1, e.y1, e.x2, e.y2); }
  void Put(const TJwwEntCircle& e) { Add(e.att, e.cx, e.cy, e.cr); }
  void Put(const TJwwEntArc& e) { Add(e.att, e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka); }
  void Put(const TJwwEntText& e) {
    Add(e.att, e.no, e.cc, e.cn, e.mw, e.mh, e.md, e.x1, e.y1, e.x2, e.y2, e.fo, e.st);
  }
  void Put(const TJwwEntPnt& e) { Add(e.att, e.px, e.py); }
  void Put(const TJwwEntMark& e) { Add(e.att, e.px, e.py, e.bai, e.ang, e.cod); }
  void Put(const TJwwEntDim& e) { Add(e.att, e.lin, e.txt); }
  void Put(const TJwwEntBlk& e) { Add(e.att, e.px, e.py, e.nam); }
  void Put(const TJwwEntSld2& e) { Add(e.att, e.Color, e.x1, e.y1, e.x2, e.y2); }
  void Put(const TJwwEntSld3& e) { Add(e.att, e.Color, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3); }
  void Put(const TJwwEntSld4& e) {
    Add(e.att, e.Color, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
  }
  void Put(const TJwwEntSldC& e) {
    Add(e.att, e.Color, e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
  }
  void Put(const TJwwEntSldD& e) {
    Add(e.att, e.Color, e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
  }
  void Put(const TJwwEntNo& e) { Add(e.yn, e.no); }
  void Put(const TJwwIndPoint& p) { Add(p.flg, p.x, p.y, p.sta); }
  void Put(const TJwwMojisyu& m) { Add(m.mw, m.mh, m.md, m.col); }
  template <class T, class A>
  void Put(const std::vector<T, A>& table) {
    Raw(table.size());
    for (const T& v : table) Put(v);
  }
  template <class T>
  void Put(const Rows<T>& rows) {
    Raw(rows.n);
    for (size_t i = 0; i < rows.n; ++i) Put(rows.data[i]);
  }
  template <class T, size_t N>
  void Put(const std::array<T, N>& table) {
    for (const T& v : table) Put(v);
  }

  std::string bytes_;
};

/// Every entity of g: the counts, the order table and the records in use.
inline void AddEntities(Digest& d, const TJGdata& g) {
  d.Add(g.EntN, Counted(g.EntNo, g.EntN), Counted(g.EntLine, g.EntLineN),
        Counted(g.EntCirc, g.EntCircN), Counted(g.EntArc, g.EntArcN),
        Counted(g.EntText, g.EntTextN), Counted(g.EntPnt, g.EntPntN),
        Counted(g.EntMark, g.EntMarkN), Counted(g.EntDim, g.EntDimN), Counted(g.EntBlk, g.EntBlkN),
        Counted(g.EntSld2, g.EntSld2N), Counted(g.EntSld3, g.EntSld3N),
        Counted(g.EntSld4, g.EntSld4N), Counted(g.EntSldC, g.EntSldCN),
        Counted(g.EntSldE, g.EntSldEN), Counted(g.EntSldO, g.EntSldON),
        Counted(g.EntSldG, g.EntSldGN));
}

/// The fields of each entity as the re-emission writes them, in order-table order, as bytes.
/// Values that stand for one of the host's current values (an empty font, a text kind outside
/// 0..10, a width of -1) are taken as the writer resolves them in g. A field that a kind's lines
/// do not carry (the line type of a point, the width of most solids, the RGB of a solid whose
/// colour is not 10, the colour and sizes of a numbered text kind, the indicated-point number)
/// takes whatever the lines before it set, so it is left out; block inserts are not re-emitted.
inline std::string ReemittedDigest(const TJGdata& g) {
  Digest d;
  const auto attr = [&d](const TJwwEntAttr& a) { d.Add(a.LGrp, a.Lay, a.Attr); };
  const auto width = [&d, &g](int32_t wid) {
    if (g.WidF) d.Add(JwwDetail::PreparedWidth(wid, g.CurWid));
  };
  const auto text = [&d, &g](const TJwwEntText& t) {
    const JwwDetail::TextKindValue k =
        JwwDetail::PreparedTextKind({t.cn, t.mw, t.mh, t.md, t.att.Col}, g);
    d.Add(k.mjs, JwwDetail::InRangeOrZero(t.cc, JwwDetail::MaxMbs),
          std::u16string(JwwDetail::PreparedFont(t.fo, g.CurFont)), t.no, t.st, t.x1, t.y1, t.x2,
          t.y2);
    if (k.mjs == 0) d.Add(k.mw, k.mh, k.md, k.col);
  };
  const auto solidColour = [&d](const TJwwEntAttr& a, int32_t rgb) {
    d.Add(a.Col);
    if (a.Col == 10) d.Add(JwwDetail::PreparedSolidColour(rgb));
  };
  // Curves by the order in which they first appear: a curve whose lines were all refused left
  // a gap in the numbers of the reply, which the next re-emission closes.
  std::map<int32_t, int32_t> curves;
  const auto curve = [&curves](int32_t crvNo) {
    if (crvNo <= 0) return int32_t{0};
    return curves.emplace(crvNo, static_cast<int32_t>(curves.size()) + 1).first->second;
  };
  for (int32_t k = 0; k < g.EntN && static_cast<size_t>(k) < g.EntNo.size(); ++k) {
    const TJwwEntNo& e = g.EntNo[static_cast<size_t>(k)];
    const auto i = static_cast<size_t>(e.no);
    d.Add(e.yn);
    switch (e.yn) {
      case EntKindLine: {
        const TJwwEntLine& r = g.EntLine[i];
        attr(r.att);
        d.Add(r.att.Col, r.att.Ltp, curve(r.CrvNo), r.x1, r.y1, r.x2, r.y2);
        width(r.att.Wid);
        break;
      }
      case EntKindCircle: {
        const TJwwEntCircle& r = g.EntCirc[i];
        attr(r.att);
        d.Add(r.att.Col, r.att.Ltp, r.cx, r.cy, r.cr);
        width(r.att.Wid);
        break;
      }
      case EntKindArc: {
        const TJwwEntArc& r = g.EntArc[i];
        attr(r.att);
        d.Add(r.att.Col, r.att.Ltp, r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka);
        width(r.att.Wid);
        break;
      }
      case EntKindText:
        attr(g.EntText[i].att);
        text(g.EntText[i]);
        break;
      case EntKindPnt: {
        const TJwwEntPnt& r = g.EntPnt[i];
        attr(r.att);
        d.Add(r.att.Col, r.px, r.py);
        width(r.att.Wid);
        break;
      }
      case EntKindMark: {
        const TJwwEntMark& r = g.EntMark[i];
        attr(r.att);
        d.Add(r.att.Col, r.px, r.py, r.bai, r.ang, r.cod);
        width(r.att.Wid);
        break;
      }
      case EntKindDim: {
        const TJwwEntDim& r = g.EntDim[i];
        attr(r.att);
        d.Add(r.lin.att.Col, r.lin.att.Ltp, r.lin.x1, r.lin.y1, r.lin.x2, r.lin.y2);
        width(r.lin.att.Wid);
        text(r.txt);
        break;
      }
      case EntKindSld2: {
        const TJwwEntSld2& r = g.EntSld2[i];
        attr(r.att);
        solidColour(r.att, r.Color);
        d.Add(r.x1, r.y1, r.x2, r.y2);
        width(r.att.Wid);
        break;
      }
      case EntKindSld3: {
        const TJwwEntSld3& r = g.EntSld3[i];
        attr(r.att);
        solidColour(r.att, r.Color);
        d.Add(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3);
        break;
      }
      case EntKindSld4: {
        const TJwwEntSld4& r = g.EntSld4[i];
        attr(r.att);
        solidColour(r.att, r.Color);
        d.Add(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
        break;
      }
      case EntKindSldC:
      case EntKindSldE: {
        const TJwwEntSldC& r = (e.yn == EntKindSldC ? g.EntSldC : g.EntSldE)[i];
        attr(r.att);
        solidColour(r.att, r.Color);
        if (e.yn == EntKindSldE) width(r.att.Wid);
        d.Add(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl);
        break;
      }
      case EntKindSldO:
      case EntKindSldG: {
        const TJwwEntSldD& r = (e.yn == EntKindSldO ? g.EntSldO : g.EntSldG)[i];
        attr(r.att);
        solidColour(r.att, r.Color);
        d.Add(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri);
        break;
      }
      default:
        break;
    }
  }
  return d.Bytes();
}

/// Everything the reader can set in g, as bytes.
inline std::string ContextDigest(const TJGdata& g) {
  Digest d;
  d.Add(g.MojiCode, static_cast<int32_t>(g.FileEncoding), g.Jikukaku, g.ZumenFile, g.LGrpScale,
        g.ZumenXsize, g.ZumenYsize, g.Mojisyu, g.RGB, g.Zusun, g.AreaX1, g.AreaY1, g.AreaX2,
        g.AreaY2);
  d.Add(g.CurLGrp, g.CurLay, g.CurCol, g.CurLtp, g.CurWid, g.CurMjs, g.CurMjsW, g.CurMjsH,
        g.CurMjsD, g.CurMjsC, g.CurFont, g.IPoints, g.IPointN, g.WidF, g.LGrpStat, g.LGrpName,
        g.LayStat, g.LayName, g.EntSunLine);
  AddEntities(d, g);
  return d.Bytes();
}

/// The reply that SaveTempFile would write for g, as bytes.
inline std::string ReplyBytes(const TJGdata& g) {
  std::string out;
  g.EncodeReply(g.MojiCode ? TextEncoding::Utf8 : TextEncoding::Ansi, [&out](std::string_view p) {
    out.append(p);
    return true;
  });
  return out;
}

}  // namespace Fuzz
