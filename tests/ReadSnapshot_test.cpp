// Tests of the read snapshot: a file that breaks the encoding its mark names part way leaves the
// drawing context exactly as it was before the read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Context.h"
#include "Platform.h"
#include "ReaderTestUtil.h"
#include "TestSeams.h"
#include "TestUtil.h"
#include "TextFile.h"
#include "Utf.h"

namespace {

/// Everything a read can change, as text: header values, current values, layer tables, points,
/// the writer state, the table counts and lengths, and (last, as it queues) every entity
/// re-emitted.
std::string DumpContext(TJGdata& g) {
  using A = TJGdataTestAccess;
  std::string out;
  const auto put = [&out](const auto&... v) { ((out += ::testing::PrintToString(v) + " "), ...); };
  put(g.Jikukaku, Utf16ToUtf8(g.ZumenFile), g.LGrpScale, g.ZumenXsize, g.ZumenYsize, g.Zusun);
  for (const auto& m : g.Mojisyu) put(m.mw, m.mh, m.md, m.col);
  put(g.RGB, g.AreaX1, g.AreaY1, g.AreaX2, g.AreaY2, g.CurLGrp, g.CurLay, g.CurCol, g.CurLtp);
  put(g.CurWid, g.CurMjs, g.CurMjsW, g.CurMjsH, g.CurMjsD, g.CurMjsC, Utf16ToUtf8(g.CurFont));
  for (const auto& p : g.IPoints) put(p.flg, p.x, p.y, p.sta);
  put(g.IPointN, g.WidF, g.LGrpStat, g.LayStat);
  for (const auto& n : g.LGrpName) put(Utf16ToUtf8(n));
  for (const auto& n : g.LayName) put(Utf16ToUtf8(n));
  const TJwwEntLine& sun = g.EntSunLine;
  put(sun.att.Col, sun.att.LGrp, sun.CrvNo, sun.x1, sun.y1, sun.x2, sun.y2);
  put(A::w_FlgLGrp(g), A::w_FlgLay(g), A::w_FlgCol(g), A::w_FlgLtp(g), A::w_FlgWid(g));
  put(A::w_FlgMjs(g), A::w_FlgMbs(g), A::w_FlgFont(g), A::w_FlgPCol(g), A::w_FlgSCol(g));
  put(A::w_IPNo(g), A::w_LGrp(g), A::w_Lay(g), A::w_Col(g), A::w_Ltp(g), A::w_Wid(g));
  put(A::w_Mjs(g), A::w_MjsW(g), A::w_MjsH(g), A::w_MjsD(g), A::w_MjsC(g), A::w_Mbs(g));
  put(Utf16ToUtf8(A::w_Font(g)), A::w_Attr(g), A::w_CrvNo(g), A::w_CrvFl(g), A::w_DimFl(g));
  put(A::w_PtCol(g), A::w_SlCol(g));
  put(g.EntN, g.EntNo.size(), g.EntLineN, g.EntLine.size(), g.EntCircN, g.EntCirc.size());
  put(g.EntArcN, g.EntArc.size(), g.EntTextN, g.EntText.size(), g.EntPntN, g.EntPnt.size());
  put(g.EntMarkN, g.EntMark.size(), g.EntDimN, g.EntDim.size(), g.EntBlkN, g.EntBlk.size());
  put(g.EntSld2N, g.EntSld2.size(), g.EntSld3N, g.EntSld3.size(), g.EntSld4N, g.EntSld4.size());
  put(g.EntSldCN, g.EntSldC.size(), g.EntSldEN, g.EntSldE.size(), g.EntSldON, g.EntSldO.size());
  put(g.EntSldGN, g.EntSldG.size(), g.EntLine[static_cast<size_t>(g.EntLineN)].x1);
  for (int32_t i = 0; i < g.EntN; ++i) put(g.EntNo[static_cast<size_t>(i)].yn);
  g.S_Init();
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  return out + QueueText(g);
}

/// A context that has read a file without a mark, left a polyline open and holds a value in a
/// line-table slot past its count.
void Prepare(TJGdata& g) {
  ASSERT_TRUE(g.OpenTempFile(FixturePath("read_allkeys_cp932.txt")));
  ASSERT_TRUE(ReadUtf8(g, "pl\n1 2 3 4\n"));  // read on top: the polyline stays open
  ASSERT_LT(static_cast<size_t>(g.EntLineN), g.EntLine.size());
  g.EntLine[static_cast<size_t>(g.EntLineN)].x1 = 42.0;
}

}  // namespace

TEST(ReadSnapshot, RejectedFileLeavesTheContextExactlyAsItWas) {
  // Lines before the fault stayed in the context; they are now taken back. The file sets every
  // key, opens a dimension, and breaks three megabytes in.
  std::string body = ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "read_allkeys_utf8.txt");
  ASSERT_TRUE(body.starts_with(Utf8Bom));
  body += "\r\nlg7\r\nlyA\r\nhhp3\r\nz2\r\nmsg\r\n5 5 6 6\r\n";
  while (body.size() < (size_t{3} << 20)) body += "ch 1 2 3 4 \"文字\r\n9 8 7 6\r\n";
  body += "\xED\xA0\x80\r\n";  // an encoded high surrogate
  const TempFile broken(body);
  TJGdata want;
  Prepare(want);
  TJGdata g;
  Prepare(g);
  EXPECT_FALSE(g.OpenTempFile(broken.Name()));
  EXPECT_FALSE(g.MojiCode);
  g.MojiCode = want.MojiCode;
  EXPECT_EQ(DumpContext(g), DumpContext(want));
}

TEST(ReadSnapshot, RejectedFileLeavesANewContextAsCreatedWithoutItsRoom) {
  std::string body(Utf8Bom);
  while (body.size() < (size_t{3} << 20)) body += "1 2 3 4\r\n";
  body += "\xFF\r\n";
  const TempFile broken(body);
  TJGdata g;
  EXPECT_FALSE(g.OpenTempFile(broken.Name()));
  ExpectAsCreated(g);
  // The room made for every line of the file is given back too.
  EXPECT_EQ(g.EntLine.capacity(), 0u);
  EXPECT_EQ(g.EntNo.capacity(), 0u);
}

// A file that shrank while it was read was taken as complete, so the reply (or a file
// jwc rewrote) held only the part that had been read. A file whose bytes change under its name
// while it is read (here in memory, after its second piece) is refused, and everything read
// from it is taken back.
TEST(ReadSnapshot, FileThatChangesWhileItIsReadLeavesTheContextExactlyAsItWas) {
  const std::string bytes =
      ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "read_allkeys_cp932.txt");
  for (const std::string& changed : {bytes.substr(0, 300), bytes + "1 2 3 4\r\n", std::string()}) {
    SCOPED_TRACE(changed.size());
    TJGdata want;
    ASSERT_TRUE(ReadUtf8(want, "pl\n1 2 3 4\n"));
    TJGdata g;
    ASSERT_TRUE(ReadUtf8(g, "pl\n1 2 3 4\n"));
    Platform::MemoryFiles files;
    Platform::MemoryFiles* previous = Platform::SetMemoryFiles(&files);
    SetTextFilePieceBytes(256);
    files.Put(u"JWC_TEMP.TXT", bytes);
    int reads = 0;
    files.onRead = [&](const std::u16string& name) {
      if (++reads == 3) files.Put(name, changed);
    };
    EXPECT_FALSE(g.OpenTempFile(u"JWC_TEMP.TXT"));
    EXPECT_EQ(LastTextReadFailure(), TextReadFailure::Changed);
    SetTextFilePieceBytes(0);
    Platform::SetMemoryFiles(previous);
    EXPECT_EQ(DumpContext(g), DumpContext(want));
  }
}
