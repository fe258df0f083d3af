// The records of the drawing context: an indicated point, an entry of the entity order table,
// the attribute every entity carries, one record per entity kind with the kind numbers, a queued
// polyline segment and a text kind of the host; the host's widest line width.
#pragma once

#include <cstdint>
#include <string>

/// Widest line width the host takes ("lw"): the writer, the appenders and the dialog's width box
/// keep every width in 0..MaxLineWidth.
inline constexpr int32_t MaxLineWidth = 30000;

/// One indicated point.
struct TJwwIndPoint {
  bool flg = false;  ///< the host reported this point
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;  ///< marker after the point number: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

/// One entry of the entity order table.
struct TJwwEntNo {
  int32_t yn = 0;  ///< entity kind 1..15
  int32_t no = 0;  ///< index in the table of that kind
};

/// The attribute every entity record carries first.
struct TJwwEntAttr {
  int32_t IPNo = 0;  ///< indicated point at which the host reports the entity picked; 0 none
  int32_t LGrp = 0;  ///< layer group 0..15
  int32_t Lay = 0;   ///< layer 0..15
  int32_t Col = 0;   ///< host colour number; 10 = solid colour given as RGB
  int32_t Ltp = 0;   ///< host line-type number
  int32_t Wid = 0;   ///< line width 0..MaxLineWidth
  int32_t Attr = 0;  ///< attribute bits 1, 2, 4, 8, 16 ("z1" .. "z5")
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;  ///< curve number shared by the lines of one input polyline; 0 single line
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;  ///< key code: "ch" 0, "cv" 1, "cs" 2, ... "c2" 9
  int32_t cc = 0;  ///< value of the last "cc" line, 0..8
  int32_t cn = 0;  ///< text kind; 0 = sizes given directly
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  std::u16string fo;  ///< font name
  std::u16string st;  ///< the text
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int32_t cod = 0;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;  ///< the dimension line
  TJwwEntText txt;  ///< the dimension text
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  std::u16string nam;  ///< block name
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;  ///< packed RGB r + 256 g + 65536 b
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int32_t fl = 0;
};

struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  double ri = 0.0;
};

/// One queued polyline segment.
struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

/// One text kind of the host.
struct TJwwMojisyu {
  double mw = 0.0, mh = 0.0, md = 0.0;
  int32_t col = 0;
};

/// Entity kind numbers, as stored in TJwwEntNo::yn.
enum : int32_t {
  EntKindLine = 1,
  EntKindCircle = 2,
  EntKindArc = 3,
  EntKindText = 4,
  EntKindPnt = 5,
  EntKindMark = 6,
  EntKindDim = 7,
  EntKindBlk = 8,
  EntKindSld2 = 9,
  EntKindSld3 = 10,
  EntKindSld4 = 11,
  EntKindSldC = 12,
  EntKindSldE = 13,
  EntKindSldO = 14,
  EntKindSldG = 15,
};
