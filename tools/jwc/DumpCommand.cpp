// `jwc dump`: the parsed contents of an exchange file as JSON, field names as in TJGdata.
#include "DumpCommand.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Input.h"
#include "Utf.h"

using Json = nlohmann::ordered_json;

// Texts are written as UTF-8 strings; without this the library would write a u16string as an
// array of code units.
template <>
struct nlohmann::adl_serializer<std::u16string> {
  static void to_json(Json& j, const std::u16string& s) { j = Utf16ToUtf8(s); }
};

// A record's fields, each under its own name in declaration order, through the library's own
// per-field mapping (NLOHMANN_JSON_TO). NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE of the library version
// we build with maps onto the key-sorted nlohmann::json only, which would reorder the keys of
// every record; the dump keeps them in field order. The functions sit in the records' namespace
// (the global one) so that the library finds them.
#define DUMP_FIELDS(Type, ...)                                               \
  static void to_json(Json& nlohmann_json_j, const Type& nlohmann_json_t) {  \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__)) \
  }

DUMP_FIELDS(TJwwEntAttr, IPNo, LGrp, Lay, Col, Ltp, Wid, Attr)
DUMP_FIELDS(TJwwMojisyu, mw, mh, md, col)
// flg is left out: only the points the host reported are listed.
DUMP_FIELDS(TJwwIndPoint, x, y, sta)
DUMP_FIELDS(TJwwEntLine, att, CrvNo, x1, y1, x2, y2)
DUMP_FIELDS(TJwwEntCircle, att, cx, cy, cr)
DUMP_FIELDS(TJwwEntArc, att, cx, cy, cr, sa, ea, he, ka)
DUMP_FIELDS(TJwwEntText, att, no, cc, cn, mw, mh, md, x1, y1, x2, y2, fo, st)
DUMP_FIELDS(TJwwEntPnt, att, px, py)
DUMP_FIELDS(TJwwEntMark, att, px, py, bai, ang, cod)
DUMP_FIELDS(TJwwEntDim, att, lin, txt)
DUMP_FIELDS(TJwwEntBlk, att, px, py, nam)
DUMP_FIELDS(TJwwEntSld2, att, Color, x1, y1, x2, y2)
DUMP_FIELDS(TJwwEntSld3, att, Color, x1, y1, x2, y2, x3, y3)
DUMP_FIELDS(TJwwEntSld4, att, Color, x1, y1, x2, y2, x3, y3, x4, y4)
DUMP_FIELDS(TJwwEntSldC, att, Color, cx, cy, cr, he, ka, sa, da, fl)
DUMP_FIELDS(TJwwEntSldD, att, Color, cx, cy, cr, he, ka, sa, da, ri)

#undef DUMP_FIELDS

namespace {

/// An object that starts with the given leading members and goes on with the fields of rec.
template <class Rec>
Json Prefixed(Json lead, const Rec& rec) {
  lead.update(Json(rec));
  return lead;
}

// The header, the current attributes and the layer tables are chosen fields of TJGdata, partly
// regrouped (Area from four fields, RGB without its unused entry 0), so they stay written out.
Json HeaderJson(const TJGdata& g) {
  Json kinds = Json::array();
  for (size_t k = 1; k <= 10; ++k) kinds.push_back(Prefixed({{"kind", k}}, g.Mojisyu[k]));
  // RGB holds entries 1..356; entry 0 is unused.
  const std::vector<int32_t> rgb(g.RGB.begin() + 1, g.RGB.end());
  return {{"MojiCode", g.MojiCode},
          {"ZumenFile", g.ZumenFile},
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
  return {{"CurLGrp", g.CurLGrp}, {"CurLay", g.CurLay},   {"CurCol", g.CurCol},
          {"CurLtp", g.CurLtp},   {"CurWid", g.CurWid},   {"CurMjs", g.CurMjs},
          {"CurMjsW", g.CurMjsW}, {"CurMjsH", g.CurMjsH}, {"CurMjsD", g.CurMjsD},
          {"CurMjsC", g.CurMjsC}, {"CurFont", g.CurFont}};
}

Json LayerGroupsJson(const TJGdata& g) {
  Json groups = Json::array();
  for (size_t lg = 0; lg < 16 && lg < g.LGrpStat.size() && lg < g.LGrpName.size(); ++lg) {
    Json layers = Json::array();
    for (size_t ly = 0; ly < 16; ++ly) {
      const size_t k = 16 * lg + ly;
      if (k >= g.LayStat.size() || k >= g.LayName.size()) break;
      layers.push_back({{"Lay", ly}, {"LayStat", g.LayStat[k]}, {"LayName", g.LayName[k]}});
    }
    groups.push_back({{"LGrp", lg},
                      {"LGrpStat", g.LGrpStat[lg]},
                      {"LGrpName", g.LGrpName[lg]},
                      {"layers", layers}});
  }
  return groups;
}

Json IndicatedPointsJson(const TJGdata& g) {
  Json points = Json::array();
  for (size_t k = 1; k < g.IPoints.size(); ++k) {
    if (g.IPoints[k].flg) points.push_back(Prefixed({{"no", k}}, g.IPoints[k]));
  }
  return {{"IPointN", g.IPointN}, {"points", points}};
}

/// Kind name, order entry and fields of entity no of table; kind "invalid" without fields when
/// no lies outside the table's count.
template <class Rec>
Json EntityJson(const char* kind, const TJwwEntNo& e, const TJwwTable<Rec>& table, int32_t count) {
  if (e.no < 0 || e.no >= count) return {{"kind", "invalid"}, {"yn", e.yn}, {"no", e.no}};
  return Prefixed({{"kind", kind}, {"yn", e.yn}, {"no", e.no}}, table[static_cast<size_t>(e.no)]);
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
