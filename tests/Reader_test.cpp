// Tests of reading the exchange file as a whole: loading and encodings, the dispatch of keys with
// too few values, hostile input, and one file with every key.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "ReaderTestUtil.h"
#include "TestUtil.h"
#include "Utf.h"

using A = TJGdataTestAccess;

// ---- Loading ---------------------------------------------------------------------------------

namespace {

/// The bytes of s as a UTF-16 file with its byte-order mark.
std::string Utf16File(std::u16string_view s, bool bigEndian) {
  // The mark is U+FEFF in the byte order of the file.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t u : s) {
    // Units are split one by one with no look at surrogate pairs, so a lone surrogate passes
    // through unchanged; the load case with U+D800 depends on that.
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    // For "h", 0x0068, big-endian writes 00 68 and little-endian 68 00.
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

}  // namespace

// Loading and MojiCode are expected separately, because an empty file counts as loaded yet sets
// MojiCode only when it has the UTF-8 mark.
struct LoadCase {
  const char* name;
  std::string bytes;  // the file, when there is one
  bool exists;
  bool wantLoaded;
  bool wantMojiCode;
};

// A hex escape in a literal runs on over every hex digit that follows. "\xBFhk" ends after BF
// because "h" is none, but text starting with a digit or a letter from a to f would need a split
// literal. In the broken sequence, C3 announces a second byte that "(" cannot be.
const LoadCase kLoadCases[] = {
    {"missing file", "", false, false, false},
    {"empty file without mark", "", true, true, false},
    {"empty file with UTF-8 mark", "\xEF\xBB\xBF", true, true, true},
    {"blank lines and blanks", "\xEF\xBB\xBF \t\r\n\r\n   \n\r", true, true, true},
    {"a lone double quote", "\"\r\n\"\t\r\n", true, true, false},
    {"UTF-8 mark with a broken sequence", "\xEF\xBB\xBFhk 0.5\r\n\xC3(\r\n", true, false, false},
    {"UTF-16 LE with a lone surrogate", Utf16File(u"hk \xD800\r\n", false), true, false, false},
};

TEST(ReadFile, FileWithNothingToReadLeavesTheContextAsCreated) {
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.MojiCode = true;  // set first to false whatever follows
    // The file is created in the missing case as well and simply not used. It has to outlive the
    // read, since its destructor deletes it.
    const TempFile file(c.bytes);
    const std::u16string fn = c.exists ? file.Name() : FixturePath("read_no_such_file.txt");
    EXPECT_EQ(g.OpenTempFile(fn), c.wantLoaded);
    EXPECT_EQ(g.MojiCode, c.wantMojiCode);
    // In the broken UTF-8 case a valid "hk 0.5" comes before the fault, so this also shows that
    // the line was not kept.
    ExpectAsCreated(g);
  }
}

// UTF-16 files load as well but leave MojiCode false; FileEncoding is what tells them from the
// legacy code page, which is assumed when there is no mark.
TEST(ReadFile, MojiCodeOnlyForTheUtf8Mark) {
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
    TextEncoding enc;
  };
  const Case cases[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBFhk 0.5\r\n", true, TextEncoding::Utf8},
      {"legacy code page", "hk 0.5\r\n", false, TextEncoding::Ansi},
      {"UTF-16 LE", Utf16File(u"hk 0.5\r\n", false), false, TextEncoding::Utf16LE},
      {"UTF-16 BE", Utf16File(u"hk 0.5\r\n", true), false, TextEncoding::Utf16BE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    const TempFile file(c.bytes);
    EXPECT_TRUE(g.OpenTempFile(file.Name()));
    EXPECT_EQ(g.Jikukaku, 0.5);
    EXPECT_EQ(g.MojiCode, c.utf8);
    EXPECT_EQ(g.FileEncoding, c.enc);
  }
}

TEST(ReadFile, MissingFileKeepsWhatAnEarlierReadStored) {
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, "hk 0.5\nhp1 3 4\n1 2 3 4\n"));
  EXPECT_FALSE(g.OpenTempFile(FixturePath("read_no_such_file.txt")));
  // The first read set this to true through its UTF-8 mark. The failed open resets it although the
  // drawing data stay.
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.Jikukaku, 0.5);
  EXPECT_EQ(g.IPointN, 1);
  EXPECT_EQ(g.EntLineN, 1);
}

TEST(ReadFile, MarkedFileBrokenFarBehindItsFirstPieceReadsNothing) {
  // A marked file was read twice, once to check it and once to parse it; it is now read once,
  // and a fault in its last megabyte still keeps every line out.
  TJGdata g;
  // Gives the context known contents, each of which the broken file below would alter or add to.
  ASSERT_TRUE(ReadUtf8(g, "hk 0.5\nhp1 3 4\n1 2 3 4\n"));
  // The values differ from those of the first read, so a line that slipped through would show: 9
  // against 0.5, group 3 against 0, point 2 beside point 1.
  std::string body = "hk 9\r\nlg3\r\nhp2 5 6\r\n";
  while (body.size() < (size_t{3} << 20)) body += "ci 1 2 3\r\n7 8 9 10\r\n";
  // F4 90 80 80 would decode to 0x110000, one past the last code point. It stands behind three
  // mebibytes of valid lines.
  body += "\xF4\x90\x80\x80\r\n";  // above U+10FFFF
  const TempFile file(std::string(Utf8Bom) + body);
  EXPECT_FALSE(g.OpenTempFile(file.Name()));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.Jikukaku, 0.5);
  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.IPointN, 1);
  EXPECT_FALSE(g.IPoints[2].flg);
  EXPECT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntCircN, 0);
  ExpectConsistent(g);
}

// ---- Keys with too few values ---------------------------------------------------------------

struct FallCase {
  const char* name;
  std::string line;
  // When false, the four coordinates below are not compared and are just filled with 0.
  bool wantLine;
  // The key takes the first of the four fields and reads as 0, so "sl 1 2 3" becomes the line (0,
  // 1)-(2, 3).
  double x1, y1, x2, y2;
};

// A key with too few values falls through the rows: a four-field line becomes a line.
const FallCase kFallCases[] = {
    {"plain numbers", "1 2 3 4", true, 1, 2, 3, 4},
    {"unknown key", "foo 2 3 4", true, 0, 2, 3, 4},
    {"sl with three values", "sl 1 2 3", true, 0, 1, 2, 3},
    {"pt with three values", "pt 1 2 3", true, 0, 1, 2, 3},
    {"hs with three values", "hs 1 2 3", true, 0, 1, 2, 3},
    {"text key with three values", "ch 1 2 3", true, 0, 1, 2, 3},
    {"z6 is no attribute bit", "z6 1 2 3", true, 0, 1, 2, 3},
    {"malformed number reads 0", "1 2x 3 4", true, 1, 0, 3, 4},
    {"pt with four values", "pt 1 2 3 4", false, 0, 0, 0, 0},
    {"sl with five values", "sl 1 2 3 4 5", false, 0, 0, 0, 0},
    {"sl with seven values", "sl 1 2 3 4 5 6 7", false, 0, 0, 0, 0},
    {"ci with four values", "ci 1 2 3 4", false, 0, 0, 0, 0},
    {"BL with two values", "BL 1 2", false, 0, 0, 0, 0},
    {"five numbers", "1 2 3 4 5", false, 0, 0, 0, 0},
    {"hp with one value", "hp1 5", false, 0, 0, 0, 0},
    {"hp with three values is a point, not a line", "hp1 1 2 3", false, 0, 0, 0, 0},
    {"pn with three values", "pn1 2 3 4", false, 0, 0, 0, 0},
};

// A key claims a line only when the field count suits it. What is left becomes a line if it has
// exactly four fields and is dropped otherwise, so "sl 1 2 3" draws a line but "sl 1 2 3 4 5"
// draws nothing.
TEST(ReadHeader, KeyWithTooFewValuesFallsThrough) {
  for (const FallCase& c : kFallCases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    ASSERT_TRUE(ReadUtf8(g, c.line));
    ASSERT_EQ(g.EntLineN, c.wantLine ? 1 : 0);
    // Rules out entities of other kinds too, so a line that is not wanted must have stored nothing
    // at all.
    EXPECT_EQ(g.EntN, g.EntLineN);
    if (!c.wantLine) continue;
    EXPECT_EQ(g.EntLine[0].x1, c.x1);
    EXPECT_EQ(g.EntLine[0].y1, c.y1);
    EXPECT_EQ(g.EntLine[0].x2, c.x2);
    EXPECT_EQ(g.EntLine[0].y2, c.y2);
  }
}

// ---- Hostile input --------------------------------------------------------------------------

TEST(ReadRobust, BinaryGarbageNeitherCrashesNorCorrupts) {
  // The seed is fixed and the standard defines the sequence of mt19937, so a failure comes back
  // with the same bytes on the next run.
  std::mt19937 rng(12345);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
  for (const bool mark : {false, true}) {
    SCOPED_TRACE(mark ? "after the UTF-8 mark" : "legacy code page");
    TJGdata g;
    const TempFile file(mark ? std::string(Utf8Bom) + bytes : bytes);
    // The result is left unchecked: random bytes may be refused or accepted, and the tables have
    // to be consistent either way.
    g.OpenTempFile(file.Name());
    ExpectConsistent(g);
  }
}

TEST(ReadRobust, GarbageOfKeysAndNumbersKeepsTheTablesConsistent) {
  // Mixes valid keys, keys with an unusable digit such as "hp0" and "lyZ", and numbers up to
  // 1e308. The tab adds a separator, so it changes the spacing and not the number of fields.
  const char* const words[] = {"hp1", "hp0", "hhp9", "lg",  "lgF",  "ly", "lyZ",  "lc10",
                               "cn0", "cc8", "pl",   "msg", "#",    "cs", "ch",   "ci",
                               "pt",  "sl",  "sc",   "se",  "so",   "sg", "BL",   "z5",
                               "pn",  "lgn", "lyn",  "\"",  "=",    "1",  "-2.5", "1e308",
                               "x",   "\t",  "hrgb", "hs",  "file="};
  std::mt19937 rng(777);
  std::string body;
  for (int line = 0; line < 20000; ++line) {
    // Zero to ten words a line, which covers blank lines, keys without values and the nine fields
    // that round solids need.
    const int fields = static_cast<int>(rng() % 11);
    for (int f = 0; f < fields; ++f) {
      body += words[rng() % std::size(words)];
      body += ' ';
    }
    body += '\n';
  }
  TJGdata g;
  // The words are plain ASCII and therefore valid UTF-8, so the read has to succeed however
  // senseless the lines are.
  ASSERT_TRUE(ReadUtf8(g, body));
  ExpectConsistent(g);
  // Without this the test would also pass if the reader dropped every line.
  EXPECT_GT(g.EntN, 0);
}

TEST(ReadRobust, LongSingleLineIsOneText) {
  std::string line = "ch 0 0 1 0 \"";
  const std::string a = "\xE3\x81\x82";  // one hiragana, one code unit
  // Each character takes three bytes in UTF-8, 1.2 million in all.
  line.reserve(line.size() + 3 * 400000);
  for (int k = 0; k < 400000; ++k) line += a;
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, line));
  ASSERT_EQ(g.EntTextN, 1);
  // Length is counted in UTF-16 units, one per character here; the opening double quote is not
  // part of the text.
  EXPECT_EQ(g.EntText[0].st.size(), 400000u);
  // The last character shows that the end of the line was reached undamaged.
  EXPECT_EQ(g.EntText[0].st.back(), u'\u3042');
}

// The limit covers the key too: a line of bare numbers keeps 400 of them, a line with a key 399.
TEST(ReadRobust, HundredThousandFieldsStopAtFourHundred) {
  std::string numbers;
  for (int k = 0; k < 100000; ++k) numbers += "1 ";
  TJGdata g;
  ASSERT_TRUE(ReadUtf8(g, numbers + "\nlgn " + numbers + "\nhrgb " + numbers + "\n"));
  EXPECT_EQ(g.EntN, 0);                       // 400 numbers are no line
  // The blank in front of each number counts as part of the name, hence two units per number.
  EXPECT_EQ(g.LGrpName[0].size(), 399u * 2);  // 399 times " 1"
  // 399 numbers are left after the key, enough to reach entry 356.
  EXPECT_EQ(g.RGB[356], 1);
}

TEST(ReadRobust, NulInsideALineIsAnOrdinaryCharacter) {
  TJGdata g;
  // The length is given because a string built from a bare literal would stop at the first NUL.
  // The 24 bytes are 15 for the text line and 9 for the number line, without the terminator of the
  // literal.
  ASSERT_TRUE(ReadUtf8(g, std::string("ch 0 0 1 0 a\0b\n1 2\0 3 4\n", 24)));
  ASSERT_EQ(g.EntTextN, 1);
  // The length is needed here as well, or the expected text would be just "a".
  EXPECT_EQ(g.EntText[0].st, std::u16string(u"a\0b", 3));
  ASSERT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].y1, 0.0);  // "2" followed by NUL is malformed
  EXPECT_EQ(g.EntLine[0].x2, 3.0);
}

// ---- Every key in one file, in both encodings -------------------------------------------------

namespace {

// The entities checked here share layer group 2, layer 3, line type 2 and width 3. Point number,
// colour and attribute bits vary, so the caller passes those.
void ExpectAttr(const TJwwEntAttr& a, int32_t ipno, int32_t col, int32_t attr) {
  EXPECT_EQ(a.IPNo, ipno);
  EXPECT_EQ(a.LGrp, 2);
  EXPECT_EQ(a.Lay, 3);
  EXPECT_EQ(a.Col, col);
  EXPECT_EQ(a.Ltp, 2);
  EXPECT_EQ(a.Wid, 3);
  EXPECT_EQ(a.Attr, attr);
}

void ExpectAllKeysHeader(TJGdata& g) {
  EXPECT_EQ(g.ZumenFile, u"C:\\jww\\サンプル 図面.jww");
  EXPECT_EQ(g.Jikukaku, 0.5);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(g.LGrpScale[k], k + 1.0);
  EXPECT_EQ(g.ZumenXsize, 420.0);
  EXPECT_EQ(g.ZumenYsize, 297.0);
  // Written out because the comparison is exact: 3 * 0.1 is not the same double as the 0.3 read
  // from a file. Entry 0 is a filler, as the loop starts at kind 1.
  const double md[11] = {0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.Mojisyu[k].mw, k);
    EXPECT_EQ(g.Mojisyu[k].mh, k + 0.5);
    EXPECT_EQ(g.Mojisyu[k].md, md[k]);
    EXPECT_EQ(g.Mojisyu[k].col, k == 10 ? 1 : k);
  }
  EXPECT_TRUE(g.Zusun);
  EXPECT_EQ(g.AreaX1, -10.0);
  EXPECT_EQ(g.AreaY1, -20.0);
  EXPECT_EQ(g.AreaX2, 300.0);
  EXPECT_EQ(g.AreaY2, 200.0);
  // The values of the line are stored from entry 1 on, so entry 0 stays 0 and 255 is the first one
  // given.
  const int32_t rgb[9] = {0, 255, 65280, 16711680, 0, 1, 2, 3, 4};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(g.RGB[k], rgb[k]);
  EXPECT_EQ(g.CurLGrp, 2);
  EXPECT_EQ(g.LGrpStat[2], 1);
  EXPECT_EQ(g.LGrpName[2], u"通り芯 グループ");
  EXPECT_EQ(g.CurLay, 3);
  // Layer 3 of group 2, at 16 * 2 + 3.
  EXPECT_EQ(g.LayStat[35], 2);
  EXPECT_EQ(g.LayName[35], u"壁 レイヤ");
  EXPECT_EQ(g.CurCol, 5);
  EXPECT_EQ(g.CurLtp, 2);
  EXPECT_EQ(g.CurWid, 3);
  EXPECT_TRUE(g.WidF);
  EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");
  EXPECT_EQ(g.CurMjs, 3);
  EXPECT_EQ(g.IPointN, 5);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(g.IPoints[k].flg);
    // Points 1 to 5 carry the five marker states 0 to 4 in order.
    EXPECT_EQ(g.IPoints[k].sta, k - 1);
  }
  EXPECT_EQ(g.IPoints[3].x, 300.0);
  EXPECT_EQ(g.IPoints[3].y, 400.0);
  // The colour in force at the end of the file, while CurCol above still holds the first one, 5.
  EXPECT_EQ(A::w_Col(g), 10);
  EXPECT_EQ(A::w_SlCol(g), 65535);
  EXPECT_EQ(A::w_PtCol(g), 3);
  EXPECT_EQ(A::w_CrvNo(g), 1);
  EXPECT_EQ(A::w_Mbs(g), 2);
}

void ExpectAllKeysTexts(const TJGdata& g) {
  // In the order of the text numbers, so that k serves as the expected number, coordinates and
  // index alike.
  const std::u16string texts[10] = {
      u"文字列 テスト", u"縦書き", u"寸法でない", u"r", u"o", u"p", u"t", u"k", u"z", u"二"};
  ASSERT_EQ(g.EntTextN, 10);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const TJwwEntText& t = g.EntText[k];
    // The current colour is 5 at this point, but a text takes the colour of its kind.
    ExpectAttr(t.att, 0, 3, 0);  // colour of text kind 3
    EXPECT_EQ(t.no, k);
    EXPECT_EQ(t.cc, 2);
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ(t.mw, 3.0);
    EXPECT_EQ(t.mh, 3.5);
    EXPECT_EQ(t.md, 0.2);
    EXPECT_EQ(t.x1, k);
    EXPECT_EQ(t.y1, k);
    EXPECT_EQ(t.fo, u"ＭＳ 明朝");
    EXPECT_EQ(t.st, texts[k]);
  }
  ASSERT_EQ(g.EntDimN, 1);
  const TJwwEntDim& d = g.EntDim[0];
  // The dimension and its line have the current colour 5, while its text below has 3 from the text
  // kind.
  ExpectAttr(d.att, 0, 5, 0);
  ExpectAttr(d.lin.att, 0, 5, 0);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.x1, 0.0);
  EXPECT_EQ(d.lin.y1, -10.0);
  EXPECT_EQ(d.lin.x2, 100.0);
  EXPECT_EQ(d.lin.y2, -10.0);
  ExpectAttr(d.txt.att, 0, 3, 0);
  // The "cs" line that completes a dimension keeps the number 2 it would have as an ordinary text.
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.cn, 3);
  EXPECT_EQ(d.txt.x1, 50.0);
  EXPECT_EQ(d.txt.y1, -8.0);
  EXPECT_EQ(d.txt.st, u"100");
  EXPECT_EQ(d.txt.fo, u"ＭＳ 明朝");
}

void ExpectAllKeysShapes(const TJGdata& g) {
  ASSERT_EQ(g.EntCircN, 1);
  // "z1" gives 1 and "z4" gives 8, together 9. The arc that follows must be back at 0 for both
  // point number and bits.
  ExpectAttr(g.EntCirc[0].att, 2, 5, 9);  // "hhp2ln", "z1" and "z4"
  EXPECT_EQ(g.EntCirc[0].cr, 5.0);
  ASSERT_EQ(g.EntArcN, 1);
  const TJwwEntArc& a = g.EntArc[0];
  ExpectAttr(a.att, 0, 5, 0);
  EXPECT_EQ(a.cx, 10.0);
  EXPECT_EQ(a.cr, 5.0);
  EXPECT_EQ(a.ea, 1.5);
  EXPECT_EQ(a.he, 1.0);
  ASSERT_EQ(g.EntLineN, 3);
  // The first two lines belong to the polyline; the third comes after its end and has no curve
  // number.
  const int32_t crv[3] = {1, 1, 0};
  const double x2[3] = {100, 100, -50};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(g.EntLine[k].CrvNo, crv[k]);
    EXPECT_EQ(g.EntLine[k].x2, x2[k]);
  }
  ASSERT_EQ(g.EntPntN, 1);
  // Points and marks use the point colour 3 instead of the current colour 5.
  EXPECT_EQ(g.EntPnt[0].att.Col, 3);
  EXPECT_EQ(g.EntPnt[0].py, 6.0);
  ASSERT_EQ(g.EntMarkN, 1);
  EXPECT_EQ(g.EntMark[0].att.Col, 3);
  EXPECT_EQ(g.EntMark[0].bai, 2.0);
  EXPECT_EQ(g.EntMark[0].ang, 45.0);
  EXPECT_EQ(g.EntMark[0].cod, 3);
  ASSERT_EQ(g.EntBlkN, 1);
  EXPECT_EQ(g.EntBlk[0].px, 10.0);
  EXPECT_EQ(g.EntBlk[0].nam, u"ブロック名");
}

void ExpectAllKeysSolids(const TJGdata& g) {
  ASSERT_EQ(g.EntSld2N, 1);
  // Colour 10 is the one that comes with a solid colour, stored apart in Color.
  ExpectAttr(g.EntSld2[0].att, 0, 10, 0);
  EXPECT_EQ(g.EntSld2[0].Color, 65535);
  EXPECT_EQ(g.EntSld2[0].x2, 10.0);
  ASSERT_EQ(g.EntSld3N, 1);
  EXPECT_EQ(g.EntSld3[0].y3, 10.0);
  ASSERT_EQ(g.EntSld4N, 1);
  EXPECT_EQ(g.EntSld4[0].x4, 0.0);
  EXPECT_EQ(g.EntSld4[0].y4, 10.0);
  ASSERT_EQ(g.EntSldCN, 1);
  EXPECT_EQ(g.EntSldC[0].Color, 65535);
  EXPECT_EQ(g.EntSldC[0].da, 6.25);
  EXPECT_EQ(g.EntSldC[0].fl, 1);
  ASSERT_EQ(g.EntSldEN, 1);
  EXPECT_EQ(g.EntSldE[0].cx, 1.0);
  EXPECT_EQ(g.EntSldE[0].he, 0.5);
  EXPECT_EQ(g.EntSldE[0].ka, 0.25);
  EXPECT_EQ(g.EntSldE[0].fl, 100);
  ASSERT_EQ(g.EntSldON, 1);
  EXPECT_EQ(g.EntSldO[0].cx, 2.0);
  EXPECT_EQ(g.EntSldO[0].ri, 2.5);
  ASSERT_EQ(g.EntSldGN, 1);
  EXPECT_EQ(g.EntSldG[0].cx, 3.0);
  EXPECT_EQ(g.EntSldG[0].ri, 1.5);
}

void ExpectAllKeysOrder(const TJGdata& g) {
  // One circle, one arc, three lines, ten texts, then a dimension, point, mark and block, and last
  // the seven kinds of solid: 26 entities in file order.
  const int32_t kinds[] = {2, 3, 1, 1, 1, 4, 4, 4,  4,  4,  4,  4,  4,
                           4, 4, 7, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  ASSERT_EQ(g.EntN, static_cast<int32_t>(std::size(kinds)));
  int32_t seen[16] = {};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.EntNo[i].yn, kinds[i]);
    // An order entry holds the index within the table of its kind, so seen counts each kind
    // separately. The third line, at i = 4, must have index 2.
    EXPECT_EQ(g.EntNo[i].no, seen[kinds[i]]++);
  }
  ExpectConsistent(g);
}

// The parameter is the name of a fixture file. Both files must describe the same drawing, because
// they are checked against one set of expectations.
class ReadAllKeys : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(ReadAllKeys, ReadsEveryFieldAsTheFileSays) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(FixturePath(GetParam())));
  // The expectation comes from the file name, so a fixture may have "utf8" in its name exactly
  // when it starts with the UTF-8 mark.
  EXPECT_EQ(g.MojiCode, std::string_view(GetParam()).find("utf8") != std::string_view::npos);
  // A failed ASSERT leaves just the helper it is in, so the helpers after it still run and report.
  ExpectAllKeysHeader(g);
  ExpectAllKeysTexts(g);
  ExpectAllKeysShapes(g);
  ExpectAllKeysSolids(g);
  ExpectAllKeysOrder(g);
}

INSTANTIATE_TEST_SUITE_P(BothEncodings, ReadAllKeys,
                         ::testing::Values("read_allkeys_utf8.txt", "read_allkeys_cp932.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows letters, digits and underscores in these names, so
                           // the file name with its dot cannot be used directly.
                           return std::string(info.param).find("utf8") != std::string::npos
                                      ? std::string("Utf8WithMark")
                                      : std::string("Cp932");
                         });
