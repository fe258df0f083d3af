// Property tests of the chamfered multi-line construction on random polylines (fixed seeds):
// open and closed, with repeated points, collinear runs, reversals and very short segments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Form.h"
#include "Geometry.h"
#include "TestUtil.h"
#include "Utf.h"

namespace {

/// Slack for points computed through crossings of well-conditioned lines, in drawing units.
constexpr double EpsGeom = 1e-6;
/// A reference segment shorter than this has no reliable direction for the geometric checks.
constexpr double MinCheckedLength = 1e-3;
/// Sine of the angle below which two reference segments count as nearly parallel.
constexpr double MinCheckedSine = 1e-2;

struct Vec {
  double x;
  double y;
};

struct Polyline {
  std::vector<Vec> pts;  // pts[0] unused, points 1..n
  int32_t n() const { return static_cast<int32_t>(pts.size()) - 1; }
};

/// Random polylines on an integer grid with the awkward steps mixed in.
class PolylineGen {
 public:
  explicit PolylineGen(uint32_t seed) : rng_(seed) {}

  /// A polyline of at least two points, none equal to the one before it.
  Polyline Next() {
    Polyline p = Draw();
    while (p.n() < 2) p = Draw();
    return p;
  }

  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  Polyline Draw() {
    Polyline p;
    p.pts.push_back({0, 0});
    const int count = Int(2, 12);
    p.pts.push_back({double(Int(-50, 50)), double(Int(-50, 50))});
    while (p.n() < count) p.pts.push_back(Step(p));
    if (Int(0, 2) == 0) p.pts.push_back(p.pts[1]);  // closed
    // The construction takes a point equal to the one before it once; so does the model.
    Polyline once;
    once.pts.push_back(p.pts[0]);
    for (int32_t j = 1; j <= p.n(); ++j) {
      const Vec& q = p.pts[static_cast<size_t>(j)];
      if (once.n() >= 1 && SamePoint(once.pts.back().x, once.pts.back().y, q.x, q.y)) continue;
      once.pts.push_back(q);
    }
    return once;
  }

  Vec Step(const Polyline& p) {
    const Vec last = p.pts.back();
    const Vec prev = p.n() >= 2 ? p.pts[p.pts.size() - 2] : Vec{last.x - 1, last.y};
    const Vec dir{last.x - prev.x, last.y - prev.y};
    switch (Int(0, 9)) {
      case 0:
        return last;  // repeated point
      case 1:
        return {last.x + dir.x * Int(1, 2), last.y + dir.y * Int(1, 2)};  // collinear run
      case 2: {                                                           // reversal
        const double k = Int(1, 4) * 0.5;
        return {last.x - dir.x * k, last.y - dir.y * k};
      }
      case 3:
        return {last.x + Int(-3, 3) * 1e-6, last.y + Int(-3, 3) * 1e-6};  // very short
      case 4:
        return {last.x + Int(-30, 30), last.y};  // horizontal
      case 5:
        return {last.x, last.y + Int(-30, 30)};  // vertical
      default:
        return {last.x + Int(-30, 30), last.y + Int(-30, 30)};
    }
  }

  std::mt19937 rng_;
};

double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Dist(const TCrossPoint& a, const TCrossPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool Finite(const TCrossPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Same(const TCrossPoint& a, const TCrossPoint& b) { return a.x == b.x && a.y == b.y; }

/// Reference segment j of the polyline and its offset line at distance d.
struct RefSeg {
  Vec a;
  Vec u;  // unit direction; zero for a segment too short to check
  double len;
  bool checked;  // long enough for the geometric checks
};

/// The pieces of one row, sorted by segment, with the shape's facts the checks need.
class RowCheck {
 public:
  RowCheck(const Polyline& p, double d, double c, std::vector<TLinePiece> pieces)
      : p_(p), d_(d), c_(c), pieces_(std::move(pieces)) {
    n_ = p.n();
    closed_ = n_ >= 2 && SamePoint(p.pts[static_cast<size_t>(n_)].x,
                                   p.pts[static_cast<size_t>(n_)].y, p.pts[1].x, p.pts[1].y);
    refs_.resize(static_cast<size_t>(n_));
    for (int32_t j = 1; j <= n_ - 1; ++j) {
      const Vec a = p.pts[static_cast<size_t>(j)];
      const Vec b = p.pts[static_cast<size_t>(j + 1)];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      const bool ok = len > MinCheckedLength;
      refs_[static_cast<size_t>(j)] = {
          a, ok ? Vec{(b.x - a.x) / len, (b.y - a.y) / len} : Vec{0, 0}, len, ok};
    }
  }

  /// Segment pieces 1..n-1 in order, each followed by at most one chamfer of its own.
  void CheckStructure() {
    seg_.assign(static_cast<size_t>(n_), nullptr);
    cham_.assign(static_cast<size_t>(n_), nullptr);
    int32_t expect = 1;
    for (const auto& piece : pieces_) {
      ASSERT_TRUE(Finite(piece.p1) && Finite(piece.p2)) << "non-finite point";
      if (piece.chamfer) {
        ASSERT_EQ(piece.seg, expect - 1) << "chamfer out of place";
        ASSERT_EQ(cham_[static_cast<size_t>(piece.seg)], nullptr) << "two chamfers";
        cham_[static_cast<size_t>(piece.seg)] = &piece;
      } else {
        ASSERT_EQ(piece.seg, expect) << "segment out of order";
        seg_[static_cast<size_t>(expect)] = &piece;
        ++expect;
      }
    }
    ASSERT_EQ(expect, n_ < 2 ? 1 : n_) << "missing segments";
  }

  /// Every chamfer starts exactly at the end of its segment and ends at the start of the next
  /// one; where there is none, the next segment starts exactly where this one ends. Both hold
  /// where the two segments clearly cross. Nearly parallel neighbours (a reversal, a run of
  /// tiny steps) make the two computations of their crossing disagree, and a closing corner
  /// whose lines are parallel has none: such corners are left to the other checks.
  void CheckJoins() const {
    for (int32_t j = 1; j <= n_ - 1; ++j) {
      const int32_t k = Next(j);
      const TLinePiece& s = *seg_[static_cast<size_t>(j)];
      const TLinePiece* ch = cham_[static_cast<size_t>(j)];
      if (ch != nullptr) {
        EXPECT_TRUE(Same(ch->p1, s.p2)) << "chamfer detached from segment " << j;
      }
      if (k == 0) {
        EXPECT_EQ(ch, nullptr) << "chamfer at the open end";
        continue;
      }
      const TLinePiece& t = *seg_[static_cast<size_t>(k)];
      if (!PiecesCross(s, t) || (k == 1 && !WellConditioned(j, k))) continue;
      if (ch != nullptr) {
        EXPECT_LE(Dist(ch->p2, t.p1), JoinSlack(t.p1)) << "chamfer misses segment " << k;
      } else {
        EXPECT_TRUE(Same(s.p2, t.p1)) << "gap at the corner after segment " << j;
      }
    }
  }

  /// Where the shape is well conditioned: open ends lie at the offset of the picked points,
  /// uncut corners at the crossing of the offset lines, segments on their offset lines, and
  /// chamfers run from distance c before that crossing on one line to distance c after it on
  /// the other.
  void CheckGeometry() const {
    for (int32_t j = 1; j <= n_ - 1; ++j) {
      const TLinePiece& s = *seg_[static_cast<size_t>(j)];
      if (!closed_ && j == 1 && refs_[1].checked) ExpectAt(s.p1, Offset(1, refs_[1].a), "start");
      if (!closed_ && j == n_ - 1 && refs_[static_cast<size_t>(j)].checked) {
        ExpectAt(s.p2, Offset(j, p_.pts[static_cast<size_t>(n_)]), "end");
      }
      if (SegGood(j)) CheckSegmentPiece(j, s);
      const int32_t k = Next(j);
      if (k == 0 || !WellConditioned(j, k)) continue;
      const TCrossPoint x = Crossing(j, k);
      const TLinePiece* ch = cham_[static_cast<size_t>(j)];
      if (ch == nullptr) {
        ++counts_.uncut;
        ExpectAt(s.p2, x, "uncut corner");
        if (SegGood(j) && SegGood(k)) CheckCutDecision(j, k, false);
        continue;
      }
      // A chamfer follows the segments it joins, which need good corners at both ends.
      if (!SegGood(j) || !SegGood(k)) continue;
      CheckCutDecision(j, k, true);
      ++counts_.chamfers;
      EXPECT_NEAR(Dist(ch->p1, x), std::abs(c_), EpsGeom) << "chamfer start, corner " << j;
      EXPECT_NEAR(Dist(ch->p2, x), std::abs(c_), EpsGeom) << "chamfer end, corner " << j;
      EXPECT_NEAR(SignedDist(j, ch->p1), d_, EpsGeom) << "chamfer start off line " << j;
      EXPECT_NEAR(SignedDist(k, ch->p2), d_, EpsGeom) << "chamfer end off line " << k;
    }
  }

  /// How many corners and segments the geometric checks covered.
  struct Counts {
    int chamfers = 0;
    int uncut = 0;
    int segments = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  // A segment with good corners lies on its offset line and runs between the corners' crossings
  // (or the offsets of open ends), each end cut back by c or not at all, never turned round.
  void CheckSegmentPiece(int32_t j, const TLinePiece& s) const {
    ++counts_.segments;
    EXPECT_NEAR(SignedDist(j, s.p1), d_, EpsGeom) << "segment " << j << " starts off line";
    EXPECT_NEAR(SignedDist(j, s.p2), d_, EpsGeom) << "segment " << j << " ends off line";
    const int32_t p = Prev(j);
    const int32_t k = Next(j);
    const TCrossPoint vs = p == 0 ? Offset(j, refs_[static_cast<size_t>(j)].a) : Crossing(p, j);
    const TCrossPoint ve = k == 0 ? Offset(j, p_.pts[static_cast<size_t>(j + 1)]) : Crossing(j, k);
    const double cutStart = Dist(s.p1, vs);
    const double cutEnd = Dist(s.p2, ve);
    EXPECT_TRUE(cutStart <= EpsGeom || std::abs(cutStart - std::abs(c_)) <= EpsGeom)
        << "segment " << j << " start cut by " << cutStart;
    EXPECT_TRUE(cutEnd <= EpsGeom || std::abs(cutEnd - std::abs(c_)) <= EpsGeom)
        << "segment " << j << " end cut by " << cutEnd;
    const double along = (s.p2.x - s.p1.x) * (ve.x - vs.x) + (s.p2.y - s.p1.y) * (ve.y - vs.y);
    EXPECT_GE(along, -EpsGeom) << "segment " << j << " turned round by its cuts";
  }

  // Whatever the corners before it took, a corner between two legs longer than 2c is cut, and
  // one with a leg shorter than c is not.
  void CheckCutDecision(int32_t j, int32_t k, bool cut) const {
    const double lj = OffsetLength(j);
    const double lk = OffsetLength(k);
    const double c = std::abs(c_);
    if (lj > 2 * c + EpsGeom && lk > 2 * c + EpsGeom) {
      EXPECT_TRUE(cut) << "corner after segment " << j << " left uncut";
    }
    if (lj < c - EpsGeom || lk < c - EpsGeom) {
      EXPECT_FALSE(cut) << "corner after segment " << j << " cut";
    }
  }
  // Length of offset segment j between its corners (or open ends).
  double OffsetLength(int32_t j) const {
    const int32_t p = Prev(j);
    const int32_t k = Next(j);
    const TCrossPoint vs = p == 0 ? Offset(j, refs_[static_cast<size_t>(j)].a) : Crossing(p, j);
    const TCrossPoint ve = k == 0 ? Offset(j, p_.pts[static_cast<size_t>(j + 1)]) : Crossing(j, k);
    return Dist(vs, ve);
  }

  // Segment after j at its end: j + 1, 1 for the closing corner, 0 at an open end.
  int32_t Next(int32_t j) const {
    if (j < n_ - 1) return j + 1;
    return closed_ ? 1 : 0;
  }
  // Segment before j at its start: j - 1, n - 1 for the closing corner, 0 at an open start.
  int32_t Prev(int32_t j) const {
    if (j > 1) return j - 1;
    return closed_ ? n_ - 1 : 0;
  }
  // Long enough, and each end open or at a well-conditioned corner: the segment lies on its
  // offset line from end to end.
  bool SegGood(int32_t j) const {
    if (!refs_[static_cast<size_t>(j)].checked) return false;
    const int32_t p = Prev(j);
    const int32_t k = Next(j);
    return (p == 0 || WellConditioned(p, j)) && (k == 0 || WellConditioned(j, k));
  }
  static bool PiecesCross(const TLinePiece& s, const TLinePiece& t) {
    const double ls = Dist(s.p1, s.p2);
    const double lt = Dist(t.p1, t.p2);
    if (ls <= MinCheckedLength || lt <= MinCheckedLength) return false;
    const Vec us{(s.p2.x - s.p1.x) / ls, (s.p2.y - s.p1.y) / ls};
    const Vec ut{(t.p2.x - t.p1.x) / lt, (t.p2.y - t.p1.y) / lt};
    return std::abs(Cross(us, ut)) > MinCheckedSine;
  }
  double JoinSlack(const TCrossPoint& p) const {
    return EpsGeom * (1.0 + std::abs(p.x) + std::abs(p.y));
  }
  bool WellConditioned(int32_t j, int32_t k) const {
    const RefSeg& a = refs_[static_cast<size_t>(j)];
    const RefSeg& b = refs_[static_cast<size_t>(k)];
    return a.checked && b.checked && std::abs(Cross(a.u, b.u)) > MinCheckedSine;
  }
  double SignedDist(int32_t j, const TCrossPoint& q) const {
    const RefSeg& r = refs_[static_cast<size_t>(j)];
    return Cross(r.u, {q.x - r.a.x, q.y - r.a.y});
  }
  TCrossPoint Offset(int32_t j, Vec q) const {
    const RefSeg& r = refs_[static_cast<size_t>(j)];
    return {q.x - d_ * r.u.y, q.y + d_ * r.u.x};
  }
  // Crossing of the offset lines of reference segments j and k, by the vector form.
  TCrossPoint Crossing(int32_t j, int32_t k) const {
    const RefSeg& a = refs_[static_cast<size_t>(j)];
    const RefSeg& b = refs_[static_cast<size_t>(k)];
    const TCrossPoint pa = Offset(j, a.a);
    const TCrossPoint pb = Offset(k, b.a);
    const double t = Cross({pb.x - pa.x, pb.y - pa.y}, b.u) / Cross(a.u, b.u);
    return {pa.x + t * a.u.x, pa.y + t * a.u.y};
  }
  void ExpectAt(const TCrossPoint& got, const TCrossPoint& want, const char* what) const {
    EXPECT_LE(Dist(got, want), EpsGeom) << what << " at (" << got.x << ", " << got.y
                                        << "), expected (" << want.x << ", " << want.y << ")";
  }

  const Polyline& p_;
  double d_;
  double c_;
  std::vector<TLinePiece> pieces_;
  int32_t n_ = 0;
  bool closed_ = false;
  std::vector<RefSeg> refs_;
  std::vector<const TLinePiece*> seg_;
  std::vector<const TLinePiece*> cham_;
  mutable Counts counts_;
};

std::vector<TJwwIndPoint> IPointsOf(const Polyline& p) {
  std::vector<TJwwIndPoint> ip(100);
  for (int32_t j = 1; j <= p.n(); ++j) {
    ip[static_cast<size_t>(j)] = {true, p.pts[static_cast<size_t>(j)].x,
                                  p.pts[static_cast<size_t>(j)].y, 0};
  }
  return ip;
}

std::string Describe(const Polyline& p, double d, double c) {
  std::ostringstream s;
  s.precision(17);
  s << "d=" << d << " c=" << c << " points:";
  for (int32_t j = 1; j <= p.n(); ++j) {
    s << " (" << p.pts[static_cast<size_t>(j)].x << ", " << p.pts[static_cast<size_t>(j)].y << ")";
  }
  return s.str();
}

}  // namespace

TEST(MultiLineProperty, RandomPolylinesJoinUpAndSitOnTheirOffsets) {
  RowCheck::Counts total;
  for (uint32_t seed : {1u, 7u, 2024u}) {
    PolylineGen gen(seed);
    for (int i = 0; i < 600; ++i) {
      const Polyline p = gen.Next();
      TMultiLine ml;
      ml.SetPoints(PickedPoints(IPointsOf(p), 98));
      ASSERT_EQ(ml.PointCount(), p.n());
      for (int row = 0; row < 3; ++row) {
        const double d = gen.Real(-6, 6);
        const double c = gen.Int(0, 3) == 0 ? 0.0 : gen.Real(0, 8);
        std::vector<TLinePiece> pieces;
        ml.MakeRow(d, c, [&](const TLinePiece& piece) { pieces.push_back(piece); });
        SCOPED_TRACE("seed " + std::to_string(seed) + " #" + std::to_string(i) + " " +
                     Describe(p, d, c));
        RowCheck check(p, d, c, std::move(pieces));
        check.CheckStructure();
        if (::testing::Test::HasFatalFailure()) return;
        check.CheckJoins();
        check.CheckGeometry();
        if (::testing::Test::HasFailure()) return;
        total.chamfers += check.counts().chamfers;
        total.uncut += check.counts().uncut;
        total.segments += check.counts().segments;
      }
    }
  }
  // The generator must give the geometric checks enough well-conditioned shapes to bite on.
  EXPECT_GT(total.chamfers, 2500);
  EXPECT_GT(total.uncut, 800);
  EXPECT_GT(total.segments, 5000);
}

TEST(MultiLineProperty, QueuedTextHoldsOnlyFiniteNumbersOfTheNonEmptyPieces) {
  PolylineGen gen(99);
  for (int i = 0; i < 300; ++i) {
    const Polyline p = gen.Next();
    TForm1 f;
    f.JG = std::make_unique<TJGdata>();
    f.JG->S_Init();
    f.JG->IPoints = IPointsOf(p);
    TLineRow row;
    row.DrawF = true;
    row.Dist = gen.Real(-6, 6);
    row.Chamfer = gen.Real(0, 8);
    f.LinTbl[1].pa[1] = row;
    f.MakeMultiLine(98);

    TMultiLine ml;
    ml.SetPoints(PickedPoints(f.JG->IPoints, 98));
    int expectLines = 2;  // "lc1", "lt1"
    ml.MakeRow(row.Dist, row.Chamfer, [&](const TLinePiece& piece) {
      // S_Line drops a segment whose ends differ by less than EpsSame in x and in y.
      if (std::abs(piece.p1.x - piece.p2.x) >= EpsSame ||
          std::abs(piece.p1.y - piece.p2.y) >= EpsSame) {
        ++expectLines;
      }
    });
    SCOPED_TRACE(Describe(p, row.Dist, row.Chamfer));
    EXPECT_EQ(f.JG->t_MemN, expectLines);
    for (int32_t k = 2; k < f.JG->t_MemN; ++k) {
      std::istringstream in(Utf16ToUtf8(f.JG->t_Mem[static_cast<size_t>(k)]));
      int fields = 0;
      std::string word;
      while (in >> word) {
        ++fields;
        const double v = std::strtod(word.c_str(), nullptr);
        EXPECT_TRUE(std::isfinite(v)) << word;
        EXPECT_EQ(word.find_first_not_of("0123456789.-E"), std::string::npos) << word;
      }
      EXPECT_EQ(fields, 4);
    }
  }
}

// The closing lines must meet the rows exactly: a row's ends are where its first piece begins and
// its last piece ends, to the bit, on open polylines of every kind; a closed one has none.
TEST(MultiLineProperty, RowEndsAreTheFirstAndLastPiecesEnds) {
  PolylineGen gen(31);
  int open = 0;
  for (int i = 0; i < 600; ++i) {
    const Polyline p = gen.Next();
    TMultiLine ml;
    ml.SetPoints(PickedPoints(IPointsOf(p), 98));
    const double d = gen.Real(-6, 6);
    const double c = gen.Int(0, 3) == 0 ? 0.0 : gen.Real(0, 8);
    std::vector<TLinePiece> pieces;
    ml.MakeRow(d, c, [&](const TLinePiece& piece) { pieces.push_back(piece); });
    SCOPED_TRACE(Describe(p, d, c));
    const std::optional<TRowEnds> ends = ml.RowEnds(d);
    ASSERT_EQ(ends.has_value(), !ml.Closed());
    if (!ends) continue;
    ++open;
    ASSERT_FALSE(pieces.empty());
    EXPECT_TRUE(Same(ends->start, pieces.front().p1));
    EXPECT_TRUE(Same(ends->end, pieces.back().p2));
    EXPECT_FALSE(pieces.back().chamfer);
  }
  // The generator closes about a third of its polylines.
  EXPECT_GT(open, 300);
}
