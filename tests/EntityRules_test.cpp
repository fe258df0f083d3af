// Tests of the entity rules as the entity commands and the appenders share them: for every kind,
// a command writes an entity exactly when the matching appender stores it, on both sides of every
// tolerance and for numbers that are not finite.
#include "EntityRules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Context.h"
#include "TestUtil.h"

namespace {

using JwwDetail::EpsEntity;
using Args = std::vector<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// Values tried in every argument: both sides of the tolerance, around zero and around the
/// values of the base entity, and numbers that are not finite.
const double kProbes[] = {0,
                          EpsEntity / 2,
                          -EpsEntity / 2,
                          EpsEntity,
                          -EpsEntity,
                          2 * EpsEntity,
                          1,
                          1 + EpsEntity / 2,
                          1 + 2 * EpsEntity,
                          5 - EpsEntity,
                          5,
                          -1,
                          kNaN,
                          kInf};

/// One entity kind: a drawable base entity, the command that writes it and the appender that
/// stores it, each given all numeric arguments in the order of its parameters.
struct KindCase {
  const char* name;
  Args base;
  std::function<void(TJGdata&, const Args&)> write;
  std::function<void(TJGdata&, const Args&)> append;
};

const KindCase kKinds[] = {
    {"line",
     {0, 0, 1, 1},
     [](TJGdata& g, const Args& a) { g.S_Line(a[0], a[1], a[2], a[3]); },
     [](TJGdata& g, const Args& a) { g.A_Line(a[0], a[1], a[2], a[3]); }},
    {"point",
     {1, 1},
     [](TJGdata& g, const Args& a) { g.S_Ten(a[0], a[1]); },
     [](TJGdata& g, const Args& a) { g.A_Ten(a[0], a[1]); }},
    {"mark",
     {1, 1, 2, 30},
     [](TJGdata& g, const Args& a) { g.S_Mark(a[0], a[1], a[2], a[3], 1); },
     [](TJGdata& g, const Args& a) { g.A_Mark(a[0], a[1], a[2], a[3], 1); }},
    {"circle",
     {0, 0, 5},
     [](TJGdata& g, const Args& a) { g.S_Circle(a[0], a[1], a[2]); },
     [](TJGdata& g, const Args& a) { g.A_Circle(a[0], a[1], a[2]); }},
    // The appender keeps a flat arc with flatness 1: it stores what the command writes with the
    // flatness taken as 1.
    {"arc",
     {0, 0, 5, 0, 90, 1, 0},
     [](TJGdata& g, const Args& a) {
       g.S_Arc(a[0], a[1], a[2], a[3], a[4], JwwDetail::FlatnessOrOne(a[5]), a[6]);
     },
     [](TJGdata& g, const Args& a) { g.A_Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6]); }},
    {"text",
     {0, 0, 1, 0},
     [](TJGdata& g, const Args& a) { g.S_Text(0, a[0], a[1], a[2], a[3], u"a"); },
     [](TJGdata& g, const Args& a) { g.A_Text(0, a[0], a[1], a[2], a[3], u"a"); }},
    {"dimension without text",
     {0, 0, 3, 4, 0, 1, 1, 0},
     [](TJGdata& g, const Args& a) {
       g.S_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u"");
     },
     [](TJGdata& g, const Args& a) {
       g.A_Dim(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], u"");
     }},
    {"two-corner solid",
     {0, 0, 1, 1},
     [](TJGdata& g, const Args& a) { g.S_Solid2(a[0], a[1], a[2], a[3]); },
     [](TJGdata& g, const Args& a) { g.A_Solid2(a[0], a[1], a[2], a[3]); }},
    {"three-corner solid",
     {0, 0, 1, 0, 1, 1},
     [](TJGdata& g, const Args& a) { g.S_Solid3(a[0], a[1], a[2], a[3], a[4], a[5]); },
     [](TJGdata& g, const Args& a) { g.A_Solid3(a[0], a[1], a[2], a[3], a[4], a[5]); }},
    {"four-corner solid",
     {0, 0, 1, 0, 1, 1, 0, 1},
     [](TJGdata& g, const Args& a) { g.S_Solid4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); },
     [](TJGdata& g, const Args& a) { g.A_Solid4(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
    {"circular solid",
     {0, 0, 5, 1, 0, 0, 90},
     [](TJGdata& g, const Args& a) { g.S_SolidC(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); },
     [](TJGdata& g, const Args& a) { g.A_SolidC(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 0); }},
    {"elliptic solid",
     {0, 0, 5, 1, 0, 0, 90},
     [](TJGdata& g, const Args& a) { g.S_SolidD(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 100); },
     [](TJGdata& g, const Args& a) { g.A_SolidD(a[0], a[1], a[2], a[3], a[4], a[5], a[6], 100); }},
    {"ring solid",
     {0, 0, 5, 1, 0, 0, 90, 1},
     [](TJGdata& g, const Args& a) { g.S_SolidO(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); },
     [](TJGdata& g, const Args& a) { g.A_SolidO(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
    {"ring solid sg",
     {0, 0, 5, 1, 0, 0, 90, 1},
     [](TJGdata& g, const Args& a) { g.S_SolidG(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); },
     [](TJGdata& g, const Args& a) { g.A_SolidG(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); }},
};

/// Number of fields of the last queued line; 0 when nothing was queued.
size_t LastLineFields(const TJGdata& g) {
  if (g.t_MemN == 0) return 0;
  const std::u16string line(g.t_Mem[static_cast<size_t>(g.t_MemN - 1)]);
  size_t fields = 1;
  for (char16_t c : line) fields += c == u' ' ? 1 : 0;
  return fields;
}

/// The solid records stored, by number of corners (the key "sl" is one field more).
size_t StoredSolidFields(const TJGdata& g) {
  if (g.EntSld4N > 0) return 9;
  if (g.EntSld3N > 0) return 7;
  return 0;
}

TEST(EntityRules, CommandWritesExactlyWhatTheAppenderStores) {
  for (const auto& k : kKinds) {
    for (size_t pos = 0; pos < k.base.size(); ++pos) {
      for (const double v : kProbes) {
        Args a = k.base;
        a[pos] = v;
        SCOPED_TRACE(std::string(k.name) + ", argument " + std::to_string(pos) + " = " +
                     std::to_string(v));
        TJGdata written;
        written.S_Init();
        k.write(written, a);
        TJGdata stored;
        k.append(stored, a);
        EXPECT_EQ(written.t_MemN > 0, stored.EntN > 0);
        if (std::string(k.name) == "four-corner solid") {
          // The fallback to a triangle is the same in both.
          EXPECT_EQ(LastLineFields(written), StoredSolidFields(stored));
        }
      }
    }
  }
}

TEST(EntityRules, BaseEntitiesAreDrawable) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.name);
    TJGdata g;
    k.append(g, k.base);
    EXPECT_EQ(g.EntN, 1);
  }
}

}  // namespace
