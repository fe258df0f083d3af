// Chains turned by the picked point, so that the positive offsets of a multi-line, which lie to
// the left of the direction in which its points run, go to the side the drafter picked.
#pragma once

#include "LineChains.h"

/// The chains, each reversed where needed so that pick (drawing units) lies to its left. An open
/// chain is judged by its segment nearest to pick (the first of equally near ones): pick must lie
/// to the left of that segment's line; on the line (within EpsSame) the chain stays as it is. A
/// closed chain's left is its inside (counter-clockwise, for a chain that does not cross itself)
/// when pick lies inside it by the even-odd rule, and its outside otherwise; a closed chain stays
/// as it is when pick lies on it (within EpsSame) or when its signed area is 0. A pick with a
/// coordinate that is not finite turns nothing. Spans and counts are kept.
TChains OrientChains(TChains chains, const TCrossPoint& pick);
/// The same for chains in tables of whole pages.
TChainTable OrientChains(TChainTable chains, const TCrossPoint& pick);
