// Tests of the host's colours and line types as the context converts them: list positions to
// host numbers (mode 1 of the attribute commands) and host colours to display colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Context.h"
#include "TestUtil.h"

namespace {

struct PositionCase {
  int32_t position;
  int32_t want;
};

// Positions of the row editor's lists; the host's current colour is 6, line type 4.
const PositionCase kColourPositions[] = {
    {-5, 6},
    {0, 6},
    {1, 1},
    {9, 9},
    {10, 101},
    {25, 116},
    {26, 117},
    {265, 356},
    {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
};
const PositionCase kLtpPositions[] = {
    {-1, 4},  {0, 4},   {1, 1},
    {9, 9},   {10, 11}, {18, 19},
    {19, 31}, {50, 62}, {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
};

TEST(ListPositions, Mode1CommandsQueueTheHostsNumbers) {
  for (const auto& c : kColourPositions) {
    SCOPED_TRACE("colour position " + std::to_string(c.position));
    TJGdata g;
    g.S_Init();
    g.CurCol = 6;
    g.S_Col(c.position, 1);
    g.S_PCol(c.position, 1);
    const std::string n = std::to_string(c.want);
    EXPECT_EQ(QueueText(g), "lc" + n + "\npn" + n + "\n");
  }
  for (const auto& c : kLtpPositions) {
    SCOPED_TRACE("line-type position " + std::to_string(c.position));
    TJGdata g;
    g.S_Init();
    g.CurLtp = 4;
    g.S_Ltp(c.position, 1);
    EXPECT_EQ(QueueText(g), "lt" + std::to_string(c.want) + "\n");
  }
}

struct DispCase {
  int32_t col;
  int32_t r, g, b;
};

const DispCase kDisplayColours[] = {
    {1, 0, 192, 192},
    {2, 0, 0, 0},
    {3, 0, 192, 0},
    {4, 192, 192, 0},
    {5, 192, 0, 192},
    {6, 0, 0, 255},
    {7, 0, 128, 128},
    {8, 255, 0, 128},
    {9, 255, 128, 255},
    {101, 0, 0, 0},
    {102, 255, 0, 0},
    {103, 0, 255, 0},
    {104, 0, 0, 255},
    {105, 255, 255, 0},
    {106, 255, 0, 255},
    {107, 0, 255, 255},
    {108, 0, 0, 0},
    {109, 192, 0, 128},
    {110, 192, 128, 64},
    {111, 255, 128, 0},
    {112, 128, 192, 128},
    {113, 0, 128, 255},
    {114, 128, 64, 255},
    {115, 192, 192, 192},
    {116, 128, 128, 128},
    // Numbers without a colour of their own are black.
    {0, 0, 0, 0},
    {10, 0, 0, 0},
    {100, 0, 0, 0},
    {117, 0, 0, 0},
    {356, 0, 0, 0},
    {-1, 0, 0, 0},
};

TEST(GetColorDisp, PacksTheHostDisplayColour) {
  const TJGdata g;
  for (const auto& c : kDisplayColours) {
    SCOPED_TRACE("colour " + std::to_string(c.col));
    EXPECT_EQ(g.GetColorDisp(c.col), c.r + 256 * c.g + 65536 * c.b);
  }
}

}  // namespace
