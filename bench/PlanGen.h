// Generator of floor plans' wall centre lines for the benchmarks of the chains and for trying the
// chains run by hand: rectilinear walls with turns, T and X junctions, dead ends and closed rooms,
// and the exchange file the host writes for such a range selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LineChains.h"

/// A generated plan: its wall centre lines in the order the host writes them, and a picked point.
struct TPlan {
  std::vector<TSelectedLine> lines;  ///< millimetres
  TCrossPoint pick;                  ///< inside the first building's first room
};

/// A plan of exactly `lines` wall centre lines (0 or more): buildings on a grid of sites, each a
/// block of rooms on a 455 mm module whose inner walls are partly left out (open rooms, dead ends,
/// walls that run on straight through a point), some single rooms, some free-standing walls with
/// turns. Each wall between two crossings is one line, drawn either way round, in a shuffled order
/// within its building. The last building is cut off where the count is reached. The plan depends
/// only on lines and seed.
TPlan GeneratePlan(int32_t lines, uint32_t seed);

/// Writes plan as the host writes JWC_TEMP.TXT for a batch with `REM #h1` and one picked point:
/// `hq`, `hk 0`, `hs` with 16 scales, `lg0`, `ly0`, `lc1`, `lt1`, `lw1`, `hp1 x y`, then one
/// keyless `x1 y1 x2 y2` line per line; ASCII, CR LF. False when the file cannot be written.
bool WritePlanExchangeFile(const std::string& path, const TPlan& plan);
