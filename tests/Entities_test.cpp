// Tests of the entity output commands: the exact line formats, both sides of every tolerance,
// the substitutions, and the polyline table.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "Context.h"
#include "EntityRules.h"
#include "Number.h"
#include "TestUtil.h"

namespace {

using JwwDetail::EpsEntity;

/// One entity command on a context reset for output: act queues, want is QueueText.
struct EntityCase {
  const char* name;
  std::function<void(TJGdata&)> act;
  // An empty string means the commands queue nothing at all; otherwise the queued lines stand in
  // call order, with a newline after each one.
  std::string want;
};

// Builds a new context for each case, so no queue or polyline table carries over from the one
// before. The check is an EXPECT, so a failing case is reported under its name and the caller's
// loop goes on to the rest.
void ExpectQueues(const EntityCase& c) {
  SCOPED_TRACE(c.name);
  TJGdata g;
  g.S_Init();
  c.act(g);
  EXPECT_EQ(QueueText(g), c.want);
}

// EpsEntity prints as 1E-10 in the cases below, so kHalf is 5E-11, clearly inside the tolerance,
// and kTwice is 2E-10, clearly outside. Cases that use EpsEntity itself pin down which side the
// limit belongs to.
const double kHalf = EpsEntity / 2;
const double kTwice = EpsEntity * 2;

// For end points the limit counts as apart: a gap of exactly 1E-10 in x is written, while 5E-11 in
// both x and y is dropped. Null scales, radii and flatnesses in the later tables go the other way
// and include the limit.
const EntityCase kLineCases[] = {
    {"plain line without key", [](TJGdata& g) { g.S_Line(0, 0, 10, 5); }, "0 0 10 5\n"},
    {"reals in general format", [](TJGdata& g) { g.S_Line(-2.25, 1.0 / 3, 1e15, 0.00001); },
     "-2.25 0.333333333333333 1E15 1E-5\n"},
    {"equal end points", [](TJGdata& g) { g.S_Line(3, 4, 3, 4); }, ""},
    {"half the tolerance apart", [](TJGdata& g) { g.S_Line(0, 0, kHalf, -kHalf); }, ""},
    {"exactly the tolerance apart in x", [](TJGdata& g) { g.S_Line(0, 0, EpsEntity, 0); },
     "0 0 1E-10 0\n"},
    {"twice the tolerance apart in y", [](TJGdata& g) { g.S_Line(0, 0, 0, kTwice); },
     "0 0 0 2E-10\n"},
    {"1e-9 apart in y", [](TJGdata& g) { g.S_Line(0, 0, 0, 1e-9); }, "0 0 0 1E-9\n"},
    // An infinity was written as "0", which moved the end to the origin; the line is refused.
    {"an infinite end refuses the line",
     [](TJGdata& g) { g.S_Line(0, 0, std::numeric_limits<double>::infinity(), 1); }, ""},
    {"brackets",
     [](TJGdata& g) {
       // The brackets go out even with no segment between them; neither call looks at what the
       // other queued.
       g.S_PLineStart();
       g.S_PLineEnd();
     },
     "pl\n#\n"},
};

TEST(EntityCommands, LineGoesOutUnlessItsEndsCoincide) {
  for (const auto& c : kLineCases) ExpectQueues(c);
}

// Marks are corrected rather than refused. The codes -7 and 11 pass while their outer neighbours
// -8 and 12 become -3, and a scale within the tolerance of zero becomes 1 whatever its sign, so
// -1E-10 gives 1 and not -1.
const EntityCase kPointCases[] = {
    {"point", [](TJGdata& g) { g.S_Ten(1.5, -2); }, "pt 1.5 -2\n"},
    {"mark: scale 0 becomes 1, code 12 becomes -3", [](TJGdata& g) { g.S_Mark(1, 2, 0, 45, 12); },
     "pt 1 2 1 45 -3\n"},
    {"mark: codes -7 and 11 kept, -8 replaced",
     [](TJGdata& g) {
       g.S_Mark(0, 0, 2, 0, -7);
       g.S_Mark(0, 0, 2, 0, 11);
       g.S_Mark(0, 0, 2, 0, -8);
     },
     "pt 0 0 2 0 -7\npt 0 0 2 0 11\npt 0 0 2 0 -3\n"},
    {"mark: scale within the tolerance becomes 1",
     [](TJGdata& g) { g.S_Mark(0, 0, -EpsEntity, 0, 1); }, "pt 0 0 1 0 1\n"},
    {"mark: scale beyond the tolerance kept, negative too",
     [](TJGdata& g) {
       // The scale is judged by its magnitude: a plain "greater than the tolerance" test would
       // pass 2E-10 but wrongly replace -0.5.
       g.S_Mark(0, 0, kTwice, 0, 1);
       g.S_Mark(0, 0, -0.5, 30, 1);
     },
     "pt 0 0 2E-10 0 1\npt 0 0 -0.5 30 1\n"},
};

TEST(EntityCommands, PointsAndMarksGoOutWithBadCodeAndNullScaleReplaced) {
  for (const auto& c : kPointCases) ExpectQueues(c);
}

// Radius and flatness follow different rules. A radius must be positive, so -3 is refused, while a
// flatness may be negative as long as its magnitude exceeds the tolerance, so -0.5 and -2E-10 are
// written. S_Arc refuses a null flatness instead of replacing it with 1.
const EntityCase kCircleCases[] = {
    {"circle", [](TJGdata& g) { g.S_Circle(1, 2, 5); }, "ci 1 2 5\n"},
    {"radius 0, at the tolerance, negative",
     [](TJGdata& g) {
       g.S_Circle(0, 0, 0);
       g.S_Circle(0, 0, EpsEntity);
       g.S_Circle(0, 0, -3);
     },
     ""},
    {"radius twice the tolerance", [](TJGdata& g) { g.S_Circle(0, 0, kTwice); }, "ci 0 0 2E-10\n"},
    {"arc with values in the host's order", [](TJGdata& g) { g.S_Arc(1, 2, 5, 10, 90, -0.5, 30); },
     "ci 1 2 5 10 90 -0.5 30\n"},
    {"arc flatness 0 or within the tolerance",
     [](TJGdata& g) {
       g.S_Arc(0, 0, 5, 0, 90, 0, 0);
       g.S_Arc(0, 0, 5, 0, 90, -EpsEntity, 0);
     },
     ""},
    {"arc flatness twice the tolerance", [](TJGdata& g) { g.S_Arc(0, 0, 5, 0, 90, -kTwice, 0); },
     "ci 0 0 5 0 90 -2E-10 0\n"},
    {"arc radius zero", [](TJGdata& g) { g.S_Arc(0, 0, 0, 0, 90, 1, 0); }, ""},
};

TEST(EntityCommands, CirclesAndArcsNeedARadiusAndAFlattening) {
  for (const auto& c : kCircleCases) ExpectQueues(c);
}

// Runs one code past each end of the range 1 to 9. The text and direction stay valid throughout,
// so the key is the one thing that can change between rounds.
TEST(EntityCommands, TextKeyFollowsTheCodeAndFallsBackToCh) {
  // Indexed directly by the code, so "cv" is code 1 and "c2" is code 9. The entry at 0 only keeps
  // the indices aligned, because code 0 takes the fallback below.
  const char* const keys[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
  for (int no = -1; no <= 10; ++no) {
    SCOPED_TRACE("no " + std::to_string(no));
    TJGdata g;
    g.S_Init();
    g.S_Text(no, 1, 2, 1, 0, u"a");
    // The range test also guards the array: codes -1 and 10 would index outside its ten entries.
    const std::string key = (no >= 1 && no <= 9) ? keys[no] : "ch";
    EXPECT_EQ(QueueText(g), key + " 1 2 1 0 \"a\n");
  }
}

// The direction is tested per component, not by its length: (1E-10, -1E-10) is about 1.41E-10
// long, yet it is refused because neither component exceeds the tolerance. One component beyond it
// is enough, as 2E-10 in y shows. Blanks matter only when the text holds nothing else; around
// visible characters they are kept.
const EntityCase kTextCases[] = {
    {"text keeps its blanks after one quote, no closing quote",
     [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u" a\"b　"); }, "ch 0 0 1 0 \" a\"b　\n"},
    {"blank text: spaces, full-width spaces, control characters",
     [](TJGdata& g) {
       g.S_Text(0, 0, 0, 1, 0, u" 　\t");
       g.S_Text(0, 0, 0, 1, 0, u"");
     },
     ""},
    {"null direction even with a text", [](TJGdata& g) { g.S_Text(0, 0, 0, 0, 0, u"a"); }, ""},
    {"direction within the tolerance",
     [](TJGdata& g) { g.S_Text(0, 0, 0, EpsEntity, -EpsEntity, u"a"); }, ""},
    {"direction twice the tolerance in y",
     [](TJGdata& g) { g.S_Text(1, 0, 0, 0, kTwice, u"漢字"); }, "cv 0 0 0 2E-10 \"漢字\n"},
};

TEST(EntityCommands, TextNeedsCharactersAndADirection) {
  for (const auto& c : kTextCases) ExpectQueues(c);
}

// The length comes from the line's ends, so (0,0)-(3,4) gives 5. It is rounded to steps of 1E-10,
// which turns 1.41421356237... into 1.4142135624 instead of the 15 digits a coordinate gets. A
// dimension is all or nothing: a null text direction also holds back the "msg" line and a measured
// line that would be valid by itself.
const EntityCase kDimCases[] = {
    {"blank text becomes the length", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u" 　"); },
     "msg\n0 0 3 4\ncs 1 2 1 0 \"5\n"},
    {"length rounded to the tolerance grid",
     [](TJGdata& g) { g.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u""); },
     "msg\n0 0 1 1\ncs 0 0 1 0 \"1.4142135624\n"},
    {"own text kept unchanged", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, u" 5.0 "); },
     "msg\n0 0 3 4\ncs 0 0 1 0 \" 5.0 \n"},
    {"coinciding line ends", [](TJGdata& g) { g.S_Dim(1, 1, 1 + kHalf, 1, 0, 0, 1, 0, u"x"); }, ""},
    {"null text direction", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 0, 0, 0, EpsEntity, u"x"); }, ""},
};

TEST(EntityCommands, DimensionGoesOutAsThreeLinesWithItsLengthForABlankText) {
  for (const auto& c : kDimCases) ExpectQueues(c);
}

// In a quadrilateral, two neighbouring corners that coincide cost one corner and leave a triangle,
// but coinciding opposite corners (P1 and P3, or P2 and P4) leave nothing to fill. The triangle
// must pass its own test too: with P1 = P2 and P3 = P4 the fallback P1 P3 P4 still has two equal
// corners, so nothing goes out.
const EntityCase kSolidCases[] = {
    {"two points", [](TJGdata& g) { g.S_Solid2(0, 0, 1, 1); }, "sl 0 0 1 1\n"},
    {"two coinciding points", [](TJGdata& g) { g.S_Solid2(0, 0, kHalf, 0); }, ""},
    {"triangle", [](TJGdata& g) { g.S_Solid3(0, 0, 1, 0, 0, 1); }, "sl 0 0 1 0 0 1\n"},
    {"triangle with P1 = P2, P2 = P3 or P3 = P1",
     [](TJGdata& g) {
       // Each call makes a different pair coincide, so leaving out any one of the three
       // comparisons would queue a line and fail the case.
       g.S_Solid3(0, 0, 0, 0, 0, 1);
       g.S_Solid3(0, 0, 1, 0, 1, 0);
       g.S_Solid3(0, 0, 1, 0, 0, kHalf);
     },
     ""},
    {"quadrilateral", [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
     "sl 0 0 1 0 1 1 0 1\n"},
    {"P1 = P2: triangle P1 P3 P4", [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
     "sl 0 0 1 1 0 1\n"},
    {"P3 = P1: nothing", [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, ""},
    {"P4 = P1: triangle P1 P2 P3", [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
     "sl 0 0 1 0 1 1\n"},
    {"P3 = P2: triangle P1 P2 P4", [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
     "sl 0 0 1 0 0 1\n"},
    {"P4 = P2: nothing", [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, ""},
    {"P4 = P3: triangle P1 P2 P3", [](TJGdata& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
     "sl 0 0 1 0 1 1\n"},
    {"P1 = P2 and P3 = P4: nothing", [](TJGdata& g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, ""},
    {"corners twice the tolerance apart stay apart",
     [](TJGdata& g) { g.S_Solid4(0, 0, kTwice, 0, 1, 1, 0, 1); }, "sl 0 0 2E-10 0 1 1 0 1\n"},
};

TEST(EntityCommands, PolygonSolidsNeedDistinctCornersOrFallBackToATriangle) {
  for (const auto& c : kSolidCases) ExpectQueues(c);
}

const EntityCase kRoundSolidCases[] = {
    {"circular solid, codes -1 0 5 100",
     [](TJGdata& g) {
       for (int cod : {-1, 0, 5, 100}) g.S_SolidC(1, 2, 5, 0.5, 10, 20, 30, cod);
     },
     "sc 1 2 5 0.5 10 20 30 -1\nsc 1 2 5 0.5 10 20 30 0\nsc 1 2 5 0.5 10 20 30 5\n"
     "sc 1 2 5 0.5 10 20 30 100\n"},
    {"circular solid, other codes",
     [](TJGdata& g) {
       // These values lie between or next to the accepted codes, so a range test such as -1 to 5
       // would let some through and fail here.
       for (int cod : {-2, 1, 3, 99}) g.S_SolidC(0, 0, 5, 1, 0, 0, 0, cod);
     },
     ""},
    {"circular solid, zero radius or flatness",
     [](TJGdata& g) {
       g.S_SolidC(0, 0, EpsEntity, 1, 0, 0, 0, 0);
       g.S_SolidC(0, 0, 5, -EpsEntity, 0, 0, 0, 0);
     },
     ""},
    {"elliptic solid, codes 0 and 100 only",
     [](TJGdata& g) {
       for (int cod : {-1, 0, 5, 100}) g.S_SolidD(1, 2, 5, 0.5, 10, 20, 30, cod);
     },
     "se 1 2 5 0.5 10 20 30 0\nse 1 2 5 0.5 10 20 30 100\n"},
    {"elliptic solid, zero flatness", [](TJGdata& g) { g.S_SolidD(0, 0, 5, 0, 0, 0, 0, 0); }, ""},
    {"ring solids",
     [](TJGdata& g) {
       g.S_SolidO(1, 2, 5, 1, 0, 0, 6, 2);
       g.S_SolidG(1, 2, 5, 1, 0, 0, 6, 2);
     },
     "so 1 2 5 1 0 0 6 2\nsg 1 2 5 1 0 0 6 2\n"},
    {"inner radius equal to the radius or within the tolerance below it",
     [](TJGdata& g) {
       // The inner radius must lie below the radius by more than the tolerance; otherwise the ring
       // has no width. The three calls approach that limit from equality downwards.
       g.S_SolidO(0, 0, 5, 1, 0, 0, 6, 5);
       g.S_SolidO(0, 0, 5, 1, 0, 0, 6, 5 - kHalf);
       g.S_SolidG(0, 0, 5, 1, 0, 0, 6, 5 - EpsEntity);
     },
     ""},
    {"inner radius twice the tolerance below the radius",
     [](TJGdata& g) { g.S_SolidG(0, 0, 5, 1, 0, 0, 6, 5 - kTwice); },
     "sg 0 0 5 1 0 0 6 4.9999999998\n"},
    {"inner radius zero or at the tolerance",
     [](TJGdata& g) {
       g.S_SolidO(0, 0, 5, 1, 0, 0, 6, 0);
       g.S_SolidG(0, 0, 5, 1, 0, 0, 6, EpsEntity);
     },
     ""},
    {"inner radius twice the tolerance",
     [](TJGdata& g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 6, kTwice); }, "so 0 0 5 1 0 0 6 2E-10\n"},
    {"ring solid, zero radius or flatness",
     [](TJGdata& g) {
       // The second call has a valid inner radius, 2 inside 5, so only its zero flatness can
       // refuse it.
       g.S_SolidO(0, 0, 0, 1, 0, 0, 6, 0.5);
       g.S_SolidG(0, 0, 5, 0, 0, 0, 6, 2);
     },
     ""},
};

TEST(EntityCommands, RoundSolidsNeedTheirCodesAndAnInnerRadiusInside) {
  for (const auto& c : kRoundSolidCases) ExpectQueues(c);
}

// Follows one context through three separate states: the segment table, which S_PLine reads
// without emptying, the queue, which StopJwwGaibu clears without touching the table, and
// S_PLineReset, which empties the table. The order of the calls matters, since each check relies
// on what the earlier ones left behind.
TEST(EntityCommands, PolylineTableGoesOutAsALineOrABracketedBlockAgainAndAgain) {
  TJGdata g;
  g.S_Init();
  g.S_PLine();
  EXPECT_EQ(QueueText(g), "");
  g.S_PLineSet(0, 0, 10, 0);
  EXPECT_EQ(g.t_PLine.size(), 1u);
  g.S_PLine();
  EXPECT_EQ(QueueText(g), "0 0 10 0\n");  // a single segment has no brackets

  g.S_PLineSet(10, 0, 10, 5);
  EXPECT_EQ(g.t_PLineN, 2);
  EXPECT_EQ(g.t_PLine.size(), 2u);
  // Clears the single line queued above, so the comparison below sees only the two blocks. The
  // segments survive this call, or the blocks would be empty.
  g.StopJwwGaibu();
  g.S_PLine();
  g.S_PLine();
  const std::string block = "pl\n0 0 10 0\n10 0 10 5\n#\n";
  EXPECT_EQ(QueueText(g), block + block);

  g.S_PLineReset();
  // The queue must be emptied here as well, since the two blocks from before would otherwise keep
  // t_MemN above zero and hide what S_PLine does with an empty table.
  g.StopJwwGaibu();
  g.S_PLine();
  EXPECT_EQ(g.t_MemN, 0);
}

// The choice between a bare line and a bracketed block depends on how many segments were set, not
// on how many are drawable. Two were set, so "pl" and "#" go out, and the segments between them
// are then dropped by the coincidence rule for lines.
TEST(EntityCommands, PolylineOfNullSegmentsKeepsItsBrackets) {
  TJGdata g;
  g.S_Init();
  g.S_PLineSet(1, 1, 1, 1);
  g.S_PLineSet(2, 2, 2 + kHalf, 2);
  g.S_PLine();
  EXPECT_EQ(QueueText(g), "pl\n#\n");
}

// The count can be changed apart from the table, so S_PLine must not trust it as a bound: with 50
// claimed and 2 stored, reading by the count would run past the end of t_PLine.
TEST(EntityCommands, PolylineCountBeyondTheTableReadsOnlyStoredSegments) {
  TJGdata g;
  g.S_Init();
  g.S_PLineSet(0, 0, 1, 0);
  g.S_PLineSet(1, 0, 1, 1);
  g.t_PLineN = 50;  // public field set by hand
  g.S_PLine();
  EXPECT_EQ(QueueText(g), "pl\n0 0 1 0\n1 0 1 1\n#\n");
}

// ---- Non-finite numbers ----------------------------------------------------------------------

// A NaN or an infinity was written to the host as "0", which moved the entity to the origin;
// every entity command now refuses it and queues nothing.

/// An entity command with one number given by the test.
struct NonFiniteCase {
  const char* name;
  // The other arguments must describe an entity that would be written, so that the number passed
  // in is the sole reason for a refusal. Keep this in mind when adding a case.
  std::function<void(TJGdata&, double)> act;
};

const NonFiniteCase kNonFiniteCases[] = {
    {"line start", [](TJGdata& g, double v) { g.S_Line(v, 0, 10, 0); }},
    {"line end y", [](TJGdata& g, double v) { g.S_Line(0, 0, 10, v); }},
    {"one-segment polyline",
     [](TJGdata& g, double v) {
       // A single segment goes out without brackets, so refusing it leaves the queue empty as the
       // test expects.
       g.S_PLineSet(0, 0, v, 1);
       g.S_PLine();
     }},
    {"point", [](TJGdata& g, double v) { g.S_Ten(1, v); }},
    {"mark scale", [](TJGdata& g, double v) { g.S_Mark(0, 0, v, 0, 1); }},
    {"mark angle", [](TJGdata& g, double v) { g.S_Mark(0, 0, 1, v, 1); }},
    {"circle centre", [](TJGdata& g, double v) { g.S_Circle(v, 0, 5); }},
    {"circle radius", [](TJGdata& g, double v) { g.S_Circle(0, 0, v); }},
    {"arc end angle", [](TJGdata& g, double v) { g.S_Arc(0, 0, 5, 0, v, 1, 0); }},
    {"arc flatness", [](TJGdata& g, double v) { g.S_Arc(0, 0, 5, 0, 90, v, 0); }},
    {"arc tilt", [](TJGdata& g, double v) { g.S_Arc(0, 0, 5, 0, 90, 1, v); }},
    {"text position", [](TJGdata& g, double v) { g.S_Text(0, v, 0, 1, 0, u"A"); }},
    {"text vector", [](TJGdata& g, double v) { g.S_Text(0, 0, 0, 1, v, u"A"); }},
    {"dimension line", [](TJGdata& g, double v) { g.S_Dim(0, 0, v, 0, 0, 0, 1, 0, u"x"); }},
    {"dimension text position",
     [](TJGdata& g, double v) { g.S_Dim(0, 0, 10, 0, 0, v, 1, 0, u"x"); }},
    {"two-point solid", [](TJGdata& g, double v) { g.S_Solid2(0, 0, 1, v); }},
    {"triangle", [](TJGdata& g, double v) { g.S_Solid3(0, 0, 1, 0, v, 1); }},
    {"quadrilateral, fourth corner",
     [](TJGdata& g, double v) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, v); }},
    {"quadrilateral falling back to a triangle",
     [](TJGdata& g, double v) { g.S_Solid4(0, 0, 0, 0, 1, 1, v, 1); }},
    {"circular solid, start angle",
     [](TJGdata& g, double v) { g.S_SolidC(0, 0, 5, 1, 0, v, 90, 0); }},
    {"elliptic solid, radius", [](TJGdata& g, double v) { g.S_SolidD(0, 0, v, 1, 0, 0, 90, 0); }},
    {"ring solid, inner radius", [](TJGdata& g, double v) { g.S_SolidO(0, 0, 5, 1, 0, 0, 90, v); }},
    {"second ring solid, angle", [](TJGdata& g, double v) { g.S_SolidG(0, 0, 5, 1, 0, 0, v, 2); }},
};

// NaN needs its own check because comparisons with it are false, so whether a tolerance test stops
// it depends on how the test is phrased. Infinities pass for large distances or radii.
TEST(EntityCommands, RefuseAnEntityWithANonFiniteNumber) {
  const double kInf = std::numeric_limits<double>::infinity();
  for (const auto& c : kNonFiniteCases) {
    for (double v : {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf}) {
      SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(v));
      TJGdata g;
      g.S_Init();
      // The counter belongs to no context, so earlier work in the same process may have raised it;
      // only the difference across the command is meaningful.
      const int64_t before = NonFiniteWritten();
      c.act(g, v);
      EXPECT_EQ(QueueText(g), "");
      // An unchanged count shows that the command refused before any such number was formatted,
      // not merely that the finished line was discarded.
      EXPECT_EQ(NonFiniteWritten(), before);
    }
  }
}

// The length overflows in two ways: 1e308 - (-1e308) is already beyond the largest double, about
// 1.8e308, and 1e200 is finite but its square, 1e400, is not. At 1e150 the square is 1e300 and
// still fits. Own text needs no length, so the same huge line is written when a text is given.
const EntityCase kHugeDimCases[] = {
    // finite ends whose distance overflows: no length to write
    {"length beyond the doubles, blank text",
     [](TJGdata& g) { g.S_Dim(-1e308, 0, 1e308, 0, 0, 0, 1, 0, u""); }, ""},
    {"length beyond the doubles, own text",
     [](TJGdata& g) { g.S_Dim(-1e308, 0, 1e308, 0, 0, 0, 1, 0, u"L"); },
     "msg\n-1E308 0 1E308 0\ncs 0 0 1 0 \"L\n"},
    {"squared length beyond the doubles, blank text",
     [](TJGdata& g) { g.S_Dim(0, 0, 1e200, 0, 0, 0, 1, 0, u""); }, ""},
    {"large length within the doubles",
     [](TJGdata& g) { g.S_Dim(0, 0, 1e150, 0, 0, 0, 1, 0, u""); },
     "msg\n0 0 1E150 0\ncs 0 0 1 0 \"1E150\n"},
};

TEST(EntityCommands, DimensionWhoseLengthOverflowsNeedsItsOwnText) {
  for (const auto& c : kHugeDimCases) ExpectQueues(c);
}

}  // namespace
