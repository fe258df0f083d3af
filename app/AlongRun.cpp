// The run along selected lines: the straight lines the drafter range-selected joined into chains,
// each turned so that its positive offsets go to the side of the picked point, and the rows of
// the set drawn along every chain as along picked points; what could not be a base line is
// named in the host's notice line.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ChainOrientation.h"
#include "Form.h"
#include "LineChains.h"
#include "Number.h"
#include "ScratchArena.h"
#include "TableAllocator.h"

namespace {

/// The picked point that says on which side the positive offsets go.
constexpr size_t SidePoint = 1;

/// Selected entities of one kind that cannot be a base line, with their name and counter word.
struct LeftOut {
  const char16_t* name;
  const char16_t* counter;
  int32_t count;
};

/// What was selected but is no base line, kind by kind, in the order a notice names them; the
/// lines without length are the join's to count (0 here).
std::array<LeftOut, 8> LeftOutKinds(const TJGdata& g) {
  const int32_t solids =
      g.EntSld2N + g.EntSld3N + g.EntSld4N + g.EntSldCN + g.EntSldEN + g.EntSldON + g.EntSldGN;
  return {{{u"円", u"個", g.EntCircN},
           {u"円弧", u"個", g.EntArcN},
           {u"文字", u"個", g.EntTextN},
           {u"点", u"個", g.EntPntN + g.EntMarkN},
           {u"寸法", u"個", g.EntDimN},
           {u"ブロック", u"個", g.EntBlkN},
           {u"ソリッド", u"個", solids},
           {u"長さのない線", u"本", 0}}};
}

/// The notice of what was left out ("円弧 3 個、文字 2 個は基準線にできないので除きました。");
/// empty when nothing was. A notice too long for the host's status line counts them all together.
std::u16string LeftOutNotice(const std::array<LeftOut, 8>& kinds) {
  std::u16string named;
  int64_t total = 0;
  for (const LeftOut& k : kinds) {
    if (k.count <= 0) continue;
    if (!named.empty()) named += u"、";
    named += std::u16string(k.name) + u" " + IntToText(k.count) + u" " + k.counter;
    total += k.count;
  }
  if (named.empty()) return {};
  const std::u16string tail = u"は基準線にできないので除きました。";
  std::u16string notice = u"Tesuri：" + named + tail;
  if (notice.size() <= MaxReplyLine) return notice;
  return u"Tesuri：直線でない図形など " + IntToText(static_cast<int32_t>(total)) + u" 個" + tail;
}

/// The selected lines, in file order, in room taken from arena.
std::span<const TSelectedLine> SelectedLines(const TJGdata& g, TScratchArena& arena) {
  const std::span<TSelectedLine> lines =
      arena.Take<TSelectedLine>(static_cast<size_t>(std::max(g.EntLineN, 0)));
  for (size_t k = 0; k < lines.size(); ++k) {
    const TJwwEntLine& l = g.EntLine[k];
    lines[k] = {{l.x1, l.y1}, {l.x2, l.y2}};
  }
  return lines;
}

/// Whether the rows of set along bases make a reply large enough that its queue should take
/// huge pages from its first line on: each segment of a row is one line of about
/// SegmentLineBytes packed bytes.
bool LargeReply(const TLineTable& set, const TBaseLines& bases) {
  constexpr size_t SegmentLineBytes = 12;
  size_t rowsOn = 0;
  for (int32_t r = 1; r <= LineRowCount; ++r) {
    if (set.pa[static_cast<size_t>(r)].DrawF) ++rowsOn;
  }
  return rowsOn * bases.points.size() * SegmentLineBytes >= PackedLines::kLargeAfterBytes;
}

/// The chains as the base lines of the rows, their tables moved, not copied.
TBaseLines BaseLinesOf(TChainTable&& chains) {
  TBaseLines bases;
  bases.points = std::move(chains.points);
  bases.spans = std::move(chains.spans);
  return bases;
}

}  // namespace

void TForm1::QueueAlong(int32_t lineSet, bool closeEnds, TDrawingResult& result,
                        int32_t& baseLines) {
  if (!JG || lineSet < 1 || lineSet > LineSetCount) return;
  TJGdata& g = *JG;
  const TLineTable& set = LinTbl[static_cast<size_t>(lineSet)];
  std::array<LeftOut, 8> leftOut = LeftOutKinds(g);
  TChainTable chains;
  {
    auto linesRoom = std::make_unique<TScratchArena>(
        TScratchArena::Room<TSelectedLine>(static_cast<size_t>(std::max(g.EntLineN, 0))));
    const std::span<const TSelectedLine> lines = SelectedLines(g, *linesRoom);
    // Once the lines are taken the reader's tables have served: their memory goes back before
    // the join takes its own, and the lines' before the chains take theirs, so that the run
    // never holds both.
    g.ReleaseEntityTables();
    chains = JoinLinesToTable(lines, [&linesRoom] { linesRoom.reset(); });
  }
  leftOut.back().count = chains.zeroLength + chains.nonFinite;
  baseLines = static_cast<int32_t>(chains.spans.size());
  const bool picked = g.IPoints.size() > SidePoint && g.IPoints[SidePoint].flg;
  result.points = picked ? 1 : 0;
  const std::u16string notice = LeftOutNotice(leftOut);
  TBaseLines bases;
  if (picked) {
    const TCrossPoint side{g.IPoints[SidePoint].x, g.IPoints[SidePoint].y};
    bases = BaseLinesOf(OrientChains(std::move(chains), side));
  }
  if (LargeReply(set, bases)) g.t_Mem.PreferLargeBlocks();
  // Without a point there is no side: the rows are counted, nothing is drawn.
  QueueSetRows(g, set, LayerScale(g), bases, closeEnds, result);
  // The host shows the last notice line of a reply; it comes after every coordinate line.
  if (result.segments > 0 && !notice.empty()) g.S_Comment(notice);
}

TRunOutcome TForm1::RunAlong(const TRunArguments& args) {
  const int32_t lineSet = SetToDraw(args);
  int32_t baseLines = 0;
  const auto queue = [&](TJGdata&, TDrawingResult& result) {
    QueueAlong(lineSet, args.closeEnds, result, baseLines);
  };
  const auto facts = [&](const TDrawingResult& result) {
    TDrawingFacts f = ArgumentFacts(result, args);
    f.run = TRunKind::Along;
    f.pointsNeeded = 1;
    f.baseLines = baseLines;
    return f;
  };
  return ReplyRun(queue, facts);
}
