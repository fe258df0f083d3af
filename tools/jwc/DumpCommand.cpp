// `jwc dump`: the parsed contents of an exchange file as JSON, field names as in TJGdata.
#include "DumpCommand.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Input.h"
#include "Utf.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const std::u16string& s) { return Utf16ToUtf8(s); }

Json AttrJson(const TJwwEntAttr& a) {
  return {{"IPNo", a.IPNo}, {"LGrp", a.LGrp}, {"Lay", a.Lay},  {"Col", a.Col},
          {"Ltp", a.Ltp},   {"Wid", a.Wid},   {"Attr", a.Attr}};
}

Json HeaderJson(const TJGdata& g) {
  Json kinds = Json::array();
  for (size_t k = 1; k <= 10; ++k) {
    const TJwwMojisyu& m = g.Mojisyu[k];
    kinds.push_back({{"kind", k}, {"mw", m.mw}, {"mh", m.mh}, {"md", m.md}, {"col", m.col}});
  }
  // RGB holds entries 1..356; entry 0 is unused.
  const std::vector<int32_t> rgb(g.RGB.begin() + 1, g.RGB.end());
  return {{"MojiCode", g.MojiCode},
          {"ZumenFile", Utf8(g.ZumenFile)},
          {"Jikukaku", g.Jikukaku},
          {"LGrpScale", g.LGrpScale},
          {"ZumenXsize", g.ZumenXsize},
          {"ZumenYsize", g.ZumenYsize},
          {"Mojisyu", kinds},
          {"RGB", rgb},
          {"Zusun", g.Zusun},
          {"Area", {g.AreaX1, g.AreaY1, g.AreaX2, g.AreaY2}},
          {"WidF", g.WidF}};
}

Json CurrentJson(const TJGdata& g) {
  return {{"CurLGrp", g.CurLGrp}, {"CurLay", g.CurLay},        {"CurCol", g.CurCol},
          {"CurLtp", g.CurLtp},   {"CurWid", g.CurWid},        {"CurMjs", g.CurMjs},
          {"CurMjsW", g.CurMjsW}, {"CurMjsH", g.CurMjsH},      {"CurMjsD", g.CurMjsD},
          {"CurMjsC", g.CurMjsC}, {"CurFont", Utf8(g.CurFont)}};
}

Json LayerGroupsJson(const TJGdata& g) {
  Json groups = Json::array();
  for (size_t lg = 0; lg < 16 && lg < g.LGrpStat.size() && lg < g.LGrpName.size(); ++lg) {
    Json layers = Json::array();
    for (size_t ly = 0; ly < 16; ++ly) {
      const size_t k = 16 * lg + ly;
      if (k >= g.LayStat.size() || k >= g.LayName.size()) break;
      layers.push_back({{"Lay", ly}, {"LayStat", g.LayStat[k]}, {"LayName", Utf8(g.LayName[k])}});
    }
    groups.push_back({{"LGrp", lg},
                      {"LGrpStat", g.LGrpStat[lg]},
                      {"LGrpName", Utf8(g.LGrpName[lg])},
                      {"layers", layers}});
  }
  return groups;
}

Json IndicatedPointsJson(const TJGdata& g) {
  Json points = Json::array();
  for (size_t k = 1; k < g.IPoints.size(); ++k) {
    const TJwwIndPoint& p = g.IPoints[k];
    if (p.flg) points.push_back({{"no", k}, {"x", p.x}, {"y", p.y}, {"sta", p.sta}});
  }
  return {{"IPointN", g.IPointN}, {"points", points}};
}

Json FieldsOf(const TJwwEntLine& e) {
  return {{"att", AttrJson(e.att)},
          {"CrvNo", e.CrvNo},
          {"x1", e.x1},
          {"y1", e.y1},
          {"x2", e.x2},
          {"y2", e.y2}};
}

Json FieldsOf(const TJwwEntCircle& e) {
  return {{"att", AttrJson(e.att)}, {"cx", e.cx}, {"cy", e.cy}, {"cr", e.cr}};
}

Json FieldsOf(const TJwwEntArc& e) {
  return {{"att", AttrJson(e.att)},
          {"cx", e.cx},
          {"cy", e.cy},
          {"cr", e.cr},
          {"sa", e.sa},
          {"ea", e.ea},
          {"he", e.he},
          {"ka", e.ka}};
}

Json FieldsOf(const TJwwEntText& e) {
  return {{"att", AttrJson(e.att)},
          {"no", e.no},
          {"cc", e.cc},
          {"cn", e.cn},
          {"mw", e.mw},
          {"mh", e.mh},
          {"md", e.md},
          {"x1", e.x1},
          {"y1", e.y1},
          {"x2", e.x2},
          {"y2", e.y2},
          {"fo", Utf8(e.fo)},
          {"st", Utf8(e.st)}};
}

Json FieldsOf(const TJwwEntPnt& e) {
  return {{"att", AttrJson(e.att)}, {"px", e.px}, {"py", e.py}};
}

Json FieldsOf(const TJwwEntMark& e) {
  return {{"att", AttrJson(e.att)}, {"px", e.px},   {"py", e.py},
          {"bai", e.bai},           {"ang", e.ang}, {"cod", e.cod}};
}

Json FieldsOf(const TJwwEntDim& e) {
  return {{"att", AttrJson(e.att)}, {"lin", FieldsOf(e.lin)}, {"txt", FieldsOf(e.txt)}};
}

Json FieldsOf(const TJwwEntBlk& e) {
  return {{"att", AttrJson(e.att)}, {"px", e.px}, {"py", e.py}, {"nam", Utf8(e.nam)}};
}

Json FieldsOf(const TJwwEntSld2& e) {
  return {{"att", AttrJson(e.att)},
          {"Color", e.Color},
          {"x1", e.x1},
          {"y1", e.y1},
          {"x2", e.x2},
          {"y2", e.y2}};
}

Json FieldsOf(const TJwwEntSld3& e) {
  return {{"att", AttrJson(e.att)},
          {"Color", e.Color},
          {"x1", e.x1},
          {"y1", e.y1},
          {"x2", e.x2},
          {"y2", e.y2},
          {"x3", e.x3},
          {"y3", e.y3}};
}

Json FieldsOf(const TJwwEntSld4& e) {
  return {{"att", AttrJson(e.att)},
          {"Color", e.Color},
          {"x1", e.x1},
          {"y1", e.y1},
          {"x2", e.x2},
          {"y2", e.y2},
          {"x3", e.x3},
          {"y3", e.y3},
          {"x4", e.x4},
          {"y4", e.y4}};
}

Json FieldsOf(const TJwwEntSldC& e) {
  return {{"att", AttrJson(e.att)},
          {"Color", e.Color},
          {"cx", e.cx},
          {"cy", e.cy},
          {"cr", e.cr},
          {"he", e.he},
          {"ka", e.ka},
          {"sa", e.sa},
          {"da", e.da},
          {"fl", e.fl}};
}

Json FieldsOf(const TJwwEntSldD& e) {
  return {{"att", AttrJson(e.att)},
          {"Color", e.Color},
          {"cx", e.cx},
          {"cy", e.cy},
          {"cr", e.cr},
          {"he", e.he},
          {"ka", e.ka},
          {"sa", e.sa},
          {"da", e.da},
          {"ri", e.ri}};
}

/// Kind name, order entry and fields of entity no of table; kind "invalid" without fields when
/// no lies outside the table's count.
template <class Rec>
Json EntityJson(const char* kind, const TJwwEntNo& e, const TJwwTable<Rec>& table, int32_t count) {
  if (e.no < 0 || e.no >= count) return {{"kind", "invalid"}, {"yn", e.yn}, {"no", e.no}};
  Json out = {{"kind", kind}, {"yn", e.yn}, {"no", e.no}};
  out.update(FieldsOf(table[static_cast<size_t>(e.no)]));
  return out;
}

Json EntityJson(const TJGdata& g, const TJwwEntNo& e) {
  switch (e.yn) {
    case EntKindLine:
      return EntityJson("line", e, g.EntLine, g.EntLineN);
    case EntKindCircle:
      return EntityJson("circle", e, g.EntCirc, g.EntCircN);
    case EntKindArc:
      return EntityJson("arc", e, g.EntArc, g.EntArcN);
    case EntKindText:
      return EntityJson("text", e, g.EntText, g.EntTextN);
    case EntKindPnt:
      return EntityJson("point", e, g.EntPnt, g.EntPntN);
    case EntKindMark:
      return EntityJson("mark", e, g.EntMark, g.EntMarkN);
    case EntKindDim:
      return EntityJson("dimension", e, g.EntDim, g.EntDimN);
    case EntKindBlk:
      return EntityJson("block", e, g.EntBlk, g.EntBlkN);
    case EntKindSld2:
      return EntityJson("solid2", e, g.EntSld2, g.EntSld2N);
    case EntKindSld3:
      return EntityJson("solid3", e, g.EntSld3, g.EntSld3N);
    case EntKindSld4:
      return EntityJson("solid4", e, g.EntSld4, g.EntSld4N);
    case EntKindSldC:
      return EntityJson("solidC", e, g.EntSldC, g.EntSldCN);
    case EntKindSldE:
      return EntityJson("solidE", e, g.EntSldE, g.EntSldEN);
    case EntKindSldO:
      return EntityJson("solidO", e, g.EntSldO, g.EntSldON);
    case EntKindSldG:
      return EntityJson("solidG", e, g.EntSldG, g.EntSldGN);
    default:
      return {{"kind", "invalid"}, {"yn", e.yn}, {"no", e.no}};
  }
}

}  // namespace

nlohmann::ordered_json DumpContext(const TJGdata& g) {
  Json entities = Json::array();
  for (int32_t k = 0; k < g.EntN; ++k) {
    entities.push_back(EntityJson(g, g.EntNo[static_cast<size_t>(k)]));
  }
  return {{"header", HeaderJson(g)},
          {"current", CurrentJson(g)},
          {"layerGroups", LayerGroupsJson(g)},
          {"indicatedPoints", IndicatedPointsJson(g)},
          {"EntN", g.EntN},
          {"entities", entities}};
}

int RunDump(const std::string& path, std::ostream& out, std::ostream& err) {
  TJGdata g;
  if (!ReadExchangeFile(path, g, "jwc dump", err)) return 1;
  out << DumpContext(g).dump(2) << '\n';
  if (!out) {
    err << "jwc dump: cannot write to standard output\n";
    return 1;
  }
  return 0;
}
