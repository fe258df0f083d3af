// Helpers of the reader tests: exchange files written on the fly into the temporary folder,
// and the checks that a context is untouched or internally consistent.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "Context.h"
#include "TestUtil.h"
#include "Utf.h"

/// The UTF-8 byte-order mark.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

/// A file in the temporary folder, named after the running test, holding the given bytes;
/// removed again when the object goes.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes) {
    static std::atomic<int> serial{0};
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tesuri_read_";
    if (info != nullptr) name += std::string(info->test_suite_name()) + "_" + info->name() + "_";
    name += std::to_string(serial++) + ".txt";
    for (char& c : name) {
      if (c == '/') c = '_';  // parameterised tests have "/" in their names
    }
    path_ = ::testing::TempDir() + name;
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  std::u16string Name() const { return Utf8ToUtf16(path_); }

 private:
  std::string path_;
};

/// Reads body, UTF-8 lines separated by "\n", as an exchange file with the UTF-8 mark.
inline bool ReadUtf8(TJGdata& g, std::string_view body) {
  const TempFile file(std::string(Utf8Bom) + std::string(body));
  return g.OpenTempFile(file.Name());
}

/// Checks that g holds nothing that a file could have set: as created by the constructor.
inline void ExpectAsCreated(TJGdata& g) {
  using A = TJGdataTestAccess;
  EXPECT_EQ(g.EntN, 0);
  EXPECT_EQ(g.EntLineN + g.EntTextN + g.EntCircN, 0);
  EXPECT_TRUE(g.EntNo.empty());
  EXPECT_EQ(g.IPointN, 0);
  EXPECT_EQ(g.IPoints.size(), 100u);
  EXPECT_FALSE(g.IPoints[1].flg);
  EXPECT_TRUE(g.ZumenFile.empty());
  EXPECT_EQ(g.Jikukaku, 0.0);
  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_TRUE(g.CurFont.empty());
  EXPECT_FALSE(g.WidF);
  EXPECT_FALSE(g.Zusun);
  EXPECT_TRUE(A::w_FlgLGrp(g));
  EXPECT_TRUE(A::w_FlgCol(g));
  EXPECT_FALSE(A::w_CrvFl(g));
  EXPECT_FALSE(A::w_DimFl(g));
  EXPECT_EQ(A::w_Attr(g), 0);
}

/// Checks the invariants of the entity tables: every order entry names an existing entity, the
/// counts add up, and every table is long enough for its count.
inline void ExpectConsistent(const TJGdata& g) {
  const int32_t counts[16] = {0,          g.EntLineN, g.EntCircN, g.EntArcN,
                              g.EntTextN, g.EntPntN,  g.EntMarkN, g.EntDimN,
                              g.EntBlkN,  g.EntSld2N, g.EntSld3N, g.EntSld4N,
                              g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
  int32_t sum = 0;
  for (int k = 1; k <= 15; ++k) sum += counts[k];
  EXPECT_EQ(g.EntN, sum);
  ASSERT_GE(g.EntNo.size(), static_cast<size_t>(g.EntN));
  for (int32_t i = 0; i < g.EntN; ++i) {
    const TJwwEntNo& e = g.EntNo[static_cast<size_t>(i)];
    ASSERT_GE(e.yn, 1);
    ASSERT_LE(e.yn, 15);
    ASSERT_GE(e.no, 0);
    ASSERT_LT(e.no, counts[e.yn]);
  }
  EXPECT_GE(g.EntLine.size(), static_cast<size_t>(g.EntLineN));
  EXPECT_GE(g.EntText.size(), static_cast<size_t>(g.EntTextN));
  EXPECT_GE(g.EntDim.size(), static_cast<size_t>(g.EntDimN));
  EXPECT_EQ(g.IPoints.size(), 100u);
  EXPECT_EQ(g.LGrpStat.size(), 16u);
  EXPECT_EQ(g.LayStat.size(), 256u);
  EXPECT_EQ(g.LayName.size(), 256u);
}
