// Generator of floor plans' wall centre lines: blocks of rooms on a module, single rooms and
// free-standing walls, site by site; and the plan written as the host's exchange file.
#include "PlanGen.h"

#include <charconv>
#include <fstream>
#include <random>

namespace {

/// The planning module, millimetres.
constexpr double Module = 455;
/// Distance between the sites' corners, millimetres; wider than any building with its walls.
constexpr double SitePitch = 40000;
/// Sites side by side in one row of the grid of sites.
constexpr int32_t SitesPerRow = 60;
/// Percentage of inner walls left out.
constexpr uint32_t LeftOutPercent = 20;

/// Builds the plan building by building until it holds the lines asked for.
class PlanBuilder {
 public:
  PlanBuilder(int32_t lines, uint32_t seed) : target_(lines < 0 ? 0 : lines), rng_(seed) {}

  TPlan Build() {
    for (int32_t site = 0; static_cast<int32_t>(plan_.lines.size()) < target_; ++site) {
      Building((site % SitesPerRow) * SitePitch, (site / SitesPerRow) * SitePitch);
      Emit();
    }
    return plan_;
  }

 private:
  /// 0 .. n - 1, the same on every platform for a seed.
  uint32_t Pick(uint32_t n) { return rng_() % n; }

  /// Grid lines from origin: count rooms of 4 to 10 modules each.
  std::vector<double> GridLines(double origin, uint32_t count) {
    std::vector<double> at{origin};
    for (uint32_t k = 0; k < count; ++k) at.push_back(at.back() + Module * (4 + Pick(7)));
    return at;
  }

  void Wall(double x1, double y1, double x2, double y2) { walls_.push_back({{x1, y1}, {x2, y2}}); }

  /// One building at the site's corner (ox, oy): a single room now and then, otherwise a block of
  /// up to 5 x 4 rooms with some inner walls left out; sometimes a free-standing wall.
  void Building(double ox, double oy) {
    const bool single = Pick(5) == 0;
    const std::vector<double> xs = GridLines(ox, single ? 1 : 1 + Pick(5));
    const std::vector<double> ys = GridLines(oy, single ? 1 : 1 + Pick(4));
    const size_t cols = xs.size() - 1;
    const size_t rows = ys.size() - 1;
    if (plan_.lines.empty()) plan_.pick = {(xs[0] + xs[1]) / 2, (ys[0] + ys[1]) / 2};
    for (size_t j = 0; j <= rows; ++j) {
      for (size_t i = 0; i < cols; ++i) {
        if (j > 0 && j < rows && Pick(100) < LeftOutPercent) continue;
        Wall(xs[i], ys[j], xs[i + 1], ys[j]);
      }
    }
    for (size_t i = 0; i <= cols; ++i) {
      for (size_t j = 0; j < rows; ++j) {
        if (i > 0 && i < cols && Pick(100) < LeftOutPercent) continue;
        Wall(xs[i], ys[j], xs[i], ys[j + 1]);
      }
    }
    if (Pick(3) == 0) FreeWall(xs[cols], ys[Pick(static_cast<uint32_t>(rows + 1))]);
  }

  /// A wall leaving the building's right side at (x, y) eastwards, turning 2 to 4 times.
  void FreeWall(double x, double y) {
    const uint32_t pieces = 3 + Pick(3);
    for (uint32_t k = 0; k < pieces; ++k) {
      const double step = Module * (2 + Pick(6));
      const double nx = k % 2 == 0 ? x + step : x;
      const double ny = k % 2 == 0 ? y : (Pick(2) ? y + step : y - step);
      Wall(x, y, nx, ny);
      x = nx;
      y = ny;
    }
  }

  /// The building's walls in a shuffled order, each either way round, up to the count asked for.
  void Emit() {
    for (size_t i = walls_.size(); i > 1; --i) {
      std::swap(walls_[i - 1], walls_[Pick(static_cast<uint32_t>(i))]);
    }
    for (TSelectedLine& w : walls_) {
      if (static_cast<int32_t>(plan_.lines.size()) == target_) break;
      if (Pick(2)) std::swap(w.a, w.b);
      plan_.lines.push_back(w);
    }
    walls_.clear();
  }

  int32_t target_;
  std::mt19937 rng_;
  std::vector<TSelectedLine> walls_;
  TPlan plan_;
};

/// Appends v as the host writes numbers: plain decimals, as few digits as give v back.
void AppendNumber(std::string& s, double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  s.append(buf, r.ptr);
}

}  // namespace

TPlan GeneratePlan(int32_t lines, uint32_t seed) { return PlanBuilder(lines, seed).Build(); }

bool WritePlanExchangeFile(const std::string& path, const TPlan& plan) {
  std::string text = "hq\r\nhk 0\r\nhs";
  for (int g = 0; g < 16; ++g) text += " 100";
  text += "\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw1\r\nhp1 ";
  AppendNumber(text, plan.pick.x);
  text += ' ';
  AppendNumber(text, plan.pick.y);
  text += "\r\n";
  for (const TSelectedLine& l : plan.lines) {
    for (const double v : {l.a.x, l.a.y, l.b.x, l.b.y}) {
      AppendNumber(text, v);
      text += ' ';
    }
    text.back() = '\r';
    text += '\n';
  }
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return static_cast<bool>(out);
}
