// Generator of large exchange files: a header with every header key, then a weighted mix of
// attribute changes and entities shaped like a real floor plan.
#include "ExchangeGen.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "Platform.h"
#include "Utf.h"

namespace {

// Measured on the UTF-8 text, before any conversion to CP932, and only at a line's end, so a block
// can pass it by up to one line and no character is cut between two blocks.
constexpr size_t FlushBytes = 1 << 20;

const std::array<const char*, 12> kTexts = {"通り芯 X1",
                                            "寸法 1820",
                                            "キッチン",
                                            "洋室 6.0帖",
                                            "玄関",
                                            "浴室",
                                            "廊下",
                                            "収納 ＣＬ",
                                            "木造２階建",
                                            "外壁 サイディング",
                                            "屋根 ガルバリウム鋼板",
                                            "GL+450"};
// Record indexes this array and the next with literal counts, Pick(4) and Pick(10); change an
// array's size and its count together, or the index can run past the end.
const std::array<const char*, 4> kBlocks = {"ドア W800", "窓 1690", "便器", "柱 105"};
const std::array<const char*, 10> kTextKeys = {"ch", "cv", "cs", "cr", "co",
                                               "cp", "ct", "ck", "cz", "c2"};

/// Writes lines to a file in the chosen encoding, a megabyte at a time.
class LineSink {
 public:
  // The mark goes straight to the file and not through buf_, so bytes_ has to start at 3 to
  // include it.
  LineSink(const std::string& path, bool utf8) : out_(path, std::ios::binary), utf8_(utf8) {
    if (utf8_) out_.write("\xEF\xBB\xBF", 3);
    bytes_ = utf8_ ? 3 : 0;
  }
  ~LineSink() { Flush(); }
  // The string also holds finished lines that are not yet flushed, so a caller may append to it
  // but not assign or clear it.
  std::string& Line() { return buf_; }  // append a line's UTF-8 text, then call EndLine
  void EndLine() {
    buf_ += "\r\n";
    ++lines_;
    if (buf_.size() >= FlushBytes) Flush();
  }
  void Flush() {
    if (utf8_) {
      out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
      bytes_ += static_cast<int64_t>(buf_.size());
    } else {
      ansi_.clear();
      Platform::Utf16ToAnsi(Utf8ToUtf16(buf_), ansi_);
      out_.write(ansi_.data(), static_cast<std::streamsize>(ansi_.size()));
      bytes_ += static_cast<int64_t>(ansi_.size());
    }
    buf_.clear();
  }
  // The stream stays failed after an error, so a check made after many flushes still sees a write
  // that failed in an earlier one.
  bool Ok() const { return static_cast<bool>(out_); }
  int64_t Lines() const { return lines_; }
  int64_t Bytes() const { return bytes_; }

 private:
  std::ofstream out_;
  bool utf8_;
  std::string buf_;
  std::string ansi_;
  int64_t lines_ = 0;
  int64_t bytes_ = 0;
};

/// Emits the lines of one drawing.
class Generator {
 public:
  Generator(LineSink& sink, uint32_t seed) : sink_(sink), rng_(seed) {}
  void Header();
  int64_t Record();  // one attribute change or entity group; returns the entities it stored

 private:
  LineSink& sink_;
  std::mt19937 rng_;
  int64_t sinceAttr_ = 0;

  // Gives 0 to n - 1; n must be positive. The engine's sequence is fixed by the standard, so a
  // seed gives the same picks with every standard library, which the std distributions do not
  // promise.
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  /// A coordinate in millimetres with three decimals, as the host writes them.
  void Num(std::string& s, bool blank = true) {
    // The range is -2000.000 to 37999.999. The sign is printed apart from the digits because -500
    // / 1000 is 0 and would lose it; -500 comes out as "-0.500".
    const int32_t milli = static_cast<int32_t>(rng_() % 40000000u) - 2000000;
    const int32_t mag = milli < 0 ? -milli : milli;
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%s%s%d.%03d", blank ? " " : "",
                                milli < 0 ? "-" : "", mag / 1000, mag % 1000);
    s.append(buf, static_cast<size_t>(n));
  }
  void Nums(std::string& s, int count) {
    for (int k = 0; k < count; ++k) Num(s);
  }
  /// A line of four numbers: a line entity, or the dimension line after "msg".
  void LineOfFour() {
    std::string& s = sink_.Line();
    Num(s, false);
    Nums(s, 3);
    sink_.EndLine();
  }
  void Put(std::string_view line) {
    sink_.Line() += line;
    sink_.EndLine();
  }
  void Attributes();
  int64_t Polyline();
  void Text(const char* key);
  void Dimension();
  int64_t Solid();
};

// Has to be called before the first Record. The text is fixed except for the hp lines, whose 40
// numbers come from rng_, so adding or removing one there changes all that follows for a given
// seed.
void Generator::Header() {
  Put("file=C:\\jww\\ベンチ 図面 1F.jww");
  Put("hk 0");
  Put("hs 100 100 50 50 20 20 10 10 1 1 1 1 1 1 1 1");
  Put("hzs 841 594");
  Put("hcw 2 2.5 3 4 5 6 7 8 9 10");
  Put("hch 2 2.5 3 4 5 6 7 8 9 10");
  Put("hcd 0 0 0.5 0.5 1 1 1 1 1 1");
  Put("hcc 1 1 2 2 3 3 4 4 5 5");
  Put("bz");
  Put("hn -1000 -1000 84100 59400");
  Put("hrgb 0 255 65280 16711680 65535 16776960 16711935 8421504 12632256 4210752");
  for (int g = 0; g < 16; ++g) {
    std::string& s = sink_.Line();
    s += "lg";
    s += "0123456789ABCDEF"[g];
    s += " 2";
    sink_.EndLine();
    Put(std::string("lgn\"") + (g % 2 ? "平面図 " : "立面図 ") + std::to_string(g));
  }
  for (int l = 0; l < 16; ++l) {
    std::string& s = sink_.Line();
    s += "ly";
    s += "0123456789ABCDEF"[l];
    s += " 1";
    sink_.EndLine();
    Put(std::string("lyn") + (l % 2 ? "壁 " : "建具 ") + std::to_string(l));
  }
  Put("lg0");
  Put("ly0");
  Put("lc1");
  Put("lt1");
  Put("lw1");
  Put("cn\"$ＭＳ ゴシック");
  Put("cn3");
  Put("cc0");
  const std::array<const char*, 5> markers = {"", "-", "ln", "ci", "ch"};
  for (int k = 1; k <= 20; ++k) {
    std::string& s = sink_.Line();
    // The ending cycles with k % 5: "hp1-", "hp2ln", "hp3ci", "hp4ch", then a plain "hp5".
    s += "hp" + std::to_string(k) + markers[static_cast<size_t>(k % 5)];
    Nums(s, 2);
    sink_.EndLine();
  }
}

void Generator::Attributes() {
  std::string& s = sink_.Line();
  switch (Pick(6)) {
    case 0:
      s += "lg";
      s += "0123456789ABCDEF"[Pick(16)];
      break;
    case 1:
      s += "ly";
      s += "0123456789ABCDEF"[Pick(16)];
      break;
    case 2:
      s += "lc" + std::to_string(1 + Pick(9));
      break;
    case 3:
      s += "lt" + std::to_string(1 + Pick(9));
      break;
    case 4:
      s += "lw" + std::to_string(Pick(6));
      break;
    default:
      s += "cn" + std::to_string(Pick(11)) + " 2.5 2.5 0.5 3";
      break;
  }
  sink_.EndLine();
}

// Counts its three to eight segments as entities, but not the "pl" and "#" lines. The segments are
// random and need not meet end to end.
int64_t Generator::Polyline() {
  Put("pl");
  const int segments = 3 + Pick(6);
  for (int k = 0; k < segments; ++k) {
    LineOfFour();
  }
  Put("#");
  return segments;
}

void Generator::Text(const char* key) {
  std::string& s = sink_.Line();
  s += key;
  Nums(s, 2);
  s += " 1 0 \"";
  s += kTexts[static_cast<size_t>(Pick(static_cast<int>(kTexts.size())))];
  sink_.EndLine();
}

// Three lines that Record counts as one entity. The text is a multiple of 455: a pick of 3 gives
// 1820.
void Generator::Dimension() {
  Put("msg");
  LineOfFour();
  std::string& t = sink_.Line();
  t += "cs";
  Nums(t, 2);
  t += " 1 0 \"" + std::to_string(455 * (1 + Pick(20)));
  sink_.EndLine();
}

int64_t Generator::Solid() {
  Put("lc10 " + std::to_string(rng_() & 0xFFFFFF));
  std::string& s = sink_.Line();
  const int form = Pick(7);
  const std::array<const char*, 7> keys = {"sl", "sl", "sl", "sc", "se", "so", "sg"};
  s += keys[static_cast<size_t>(form)];
  // Forms 0 to 2 are "sl" with 4, 6 or 8 numbers; the other keys take 8 and then one closing
  // value.
  Nums(s, form == 0 ? 4 : form == 1 ? 6 : 8);
  if (form >= 3) s += form <= 4 ? " 0" : " 2.5";
  sink_.EndLine();
  return 1;
}

// Returns at least 1 on every path, which lets the caller's loop end. The shares are per record,
// not per entity: 15 in 100 records are polylines averaging 5.5 segments, so they supply 82.5 of
// about 167.5 entities.
int64_t Generator::Record() {
  // Every 40th call writes an attribute line ahead of its entity.
  if (++sinceAttr_ >= 40) {
    sinceAttr_ = 0;
    Attributes();
  }
  const int r = Pick(100);
  // Values 0 to 2 only add a line in front: they are also below 55, so a line entity still
  // follows.
  if (r == 0) Put("z1");
  if (r == 1) Put("hhp" + std::to_string(1 + Pick(20)) + "ln");
  if (r == 2) Put("");  // hosts sometimes leave blank lines
  if (r < 55) {
    LineOfFour();
    return 1;
  }
  if (r < 70) return Polyline();
  if (r < 75) {
    std::string& c = sink_.Line();
    c += "ci";
    Nums(c, r < 73 ? 3 : 7);
    sink_.EndLine();
    return 1;
  }
  if (r < 85) {
    Text(kTextKeys[static_cast<size_t>(Pick(10))]);
    return 1;
  }
  if (r < 89) {
    Dimension();
    return 1;
  }
  if (r < 93) {
    Put("pn" + std::to_string(1 + Pick(9)));
    std::string& p = sink_.Line();
    p += "pt";
    Nums(p, 2);
    if (r >= 91) p += " 1 45 3";
    sink_.EndLine();
    return 1;
  }
  if (r < 94) {
    std::string& b = sink_.Line();
    b += "BL";
    Nums(b, 2);
    b += " \"";
    b += kBlocks[static_cast<size_t>(Pick(4))];
    sink_.EndLine();
    return 1;
  }
  return Solid();
}

}  // namespace

// Whole records are written until the count is reached, so a polyline can overshoot by up to
// seven: 9 made of 10 wanted, plus 8 segments, gives 17. A count of zero or less leaves the header
// alone. On failure stats is not touched.
bool GenerateExchangeFile(const std::string& path, int64_t entities, bool utf8, uint32_t seed,
                          ExchangeGenStats& stats) {
  int64_t made = 0;
  {
    LineSink sink(path, utf8);
    if (!sink.Ok()) return false;
    Generator gen(sink, seed);
    gen.Header();
    while (made < entities) made += gen.Record();
    // Bytes() counts only what has been flushed, so the rest of the buffer must go out before it
    // is read.
    sink.Flush();
    if (!sink.Ok()) return false;
    stats.lines = sink.Lines();
    stats.bytes = sink.Bytes();
  }
  stats.entities = made;
  return true;
}
