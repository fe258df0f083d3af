// The drawing context TJGdata that reads the host's exchange file, holds what the host sent, and
// queues and writes the command lines of the reply. Its records are in Records.h.
//
// The operations are split over several sources by concern:
//   Context.cpp            construction, defaults, entity bookkeeping
//   Reader.cpp             OpenTempFile, and ParseTempFile: the dispatch on a line's key to the
//                          groups of keys in ReaderHeader.cpp, ReaderAttributes.cpp,
//                          ReaderTexts.cpp, ReaderEntities.cpp and ReaderBlocks.cpp (ReadKeys.h),
//                          which read a line through ReadFields.cpp (FieldSplitter.cpp cuts it);
//                          ReadSnapshot.cpp: what a rejected file puts back
//   Queue.cpp              output queue, SaveTempFile and the reply stream
//   AttributeCommands.cpp  the attribute commands and S_Init
//   Palette.cpp            list positions to host colours and line types, display colours
//   Entities.cpp           the S_ entity output commands
//   EntityRules.cpp        which entities the host can draw, for the commands and the appenders
//   Reemit.cpp             S_EntAll / S_EntAllp
//   Append.cpp             the A_ attribute setters and appenders
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LineStream.h"
#include "PackedLines.h"
#include "Records.h"
#include "TableAllocator.h"
#include "TextFile.h"

/// A dynamic table of the drawing context: entity and order tables can hold millions of records.
template <class T>
using TJwwTable = std::vector<T, TableAllocator<T>>;

/// The drawing context of one run.
class TJGdata {
 public:
  TJGdata();
  virtual ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // ---- Context and bookkeeping -----------------------------------------------------------
  /// Every field back to its default (RGB excepted); all tables emptied, counts 0.
  void DataInit();
  /// Releases the storage of the dynamic tables; only DataInit or destruction may follow.
  void DataFree();
  /// Empties the order table and every entity table, all their counts 0, and gives their memory
  /// back, for a run that has taken from them what it needs; everything else (header values,
  /// points, layers, the output queue) stays, and the context can be used on as before.
  void ReleaseEntityTables();
  /// Appends (a_yn, a_no) to the entity order table, growing it in blocks of 1000.
  void SetEntNo(int32_t a_yn, int32_t a_no);
  /// Fills at from the attribute in force (w_IPNo, w_LGrp, w_Lay, w_Col, w_Ltp, w_Wid, w_Attr).
  void SetEntAttr(TJwwEntAttr& at) const;
  /// Copies all seven fields of a2 into a1.
  void CopyEntAttr(TJwwEntAttr& a1, TJwwEntAttr a2) const;

  // ---- Reading ---------------------------------------------------------------------------
  /// Reads the exchange file fn into the context; true when the file was read. A missing or
  /// unloadable file leaves the context as it was.
  bool OpenTempFile(const std::u16string& fn);

  // ---- Output queue and attribute commands ----------------------------------------------
  // Each attribute command queues its line only when its force flag is set (after S_Init) or its
  // prepared value differs from the value it last queued (exactly, no tolerance); a call that
  // queues nothing changes nothing. A mode of 1 marks a colour or line type as a position in the
  // row editor's list (0 the host's current one); any other mode passes the host's own number.

  /// Resets the writer state for output: every force flag set, the last values queued back to
  /// their defaults (layer group and layer 0, colour and line type 1, width 0, text kind 1 with
  /// sizes 2, 2, 0 and colour 1, "cc" 0, the font "<ＭＳ ゴシック>", point colour 1, solid colour
  /// 0). Queues nothing and leaves the queue alone.
  void S_Init();
  /// Appends s as one line to the output queue, unchanged (t_Mem holds it packed); s holds no
  /// line break.
  void SendMem(std::u16string_view s);
  /// Queues the notice line "h#" + s, which the host shows (the last one of a reply).
  void S_Comment(const std::u16string& s);
  /// Queues the error line "he" + s: the host shows s as an error and ignores the rest of the
  /// reply. A code unit below U+0020 in s (a line break, a tab) is written as a blank, so that s
  /// stays one line.
  void S_Error(std::u16string_view s);
  /// Queues the area line "hn x1 y1 x2 y2"; nothing when one of them is not a finite number.
  void S_Area();
  /// Queues "lg" + lgrp in upper-case hexadecimal (layer group 0..15: "lg0" .. "lgF"; a value
  /// outside is written as it is, a negative one as eight digits). After it the next S_Lay
  /// always queues its line, as a layer belongs to its group.
  void S_LGrp(int32_t lgrp);
  /// Queues "ly" + lay in upper-case hexadecimal (layer 0..15 of the group in force: "ly0" ..
  /// "lyF"); a value outside is written as it is.
  void S_Lay(int32_t lay);
  /// Queues "lc" + the host colour number in decimal: with mode 1, col is a colour-list position
  /// (GetColorNo: 0 the host's current colour, 1..9 the pens, 10.. the SXF colours 101..);
  /// otherwise col is the host's number, written unchanged.
  void S_Col(int32_t col, int32_t mode);
  /// Queues "lt" + the host line-type number in decimal: with mode 1, ltp is a line-type-list
  /// position (GetLtpNo: 0 the host's current type, 1..9 types 1..9, 10..18 types 11..19,
  /// 19.. the SXF types 31..); otherwise ltp is the host's number, written unchanged.
  void S_Ltp(int32_t ltp, int32_t mode);
  /// Queues "lw" + wid in decimal, the host's line width 0..MaxLineWidth; -1 stands for the
  /// host's current width CurWid, and a width outside 0..MaxLineWidth becomes 0. Nothing at all
  /// while WidF is false: a host that sent no "lw" line takes no line widths.
  void S_Wid(int32_t wid);
  /// Makes a text kind current: mjs 1..10 queues "cn<mjs>" (the host's numbered kind, whose
  /// sizes and colour the host keeps); mjs 0 queues "cn0 mw mh md col", the free kind of width
  /// mw, height mh and spacing md (in the units the host gave its own kinds, paper mm) and colour
  /// col (a list position with mode 1). A kind outside 0..10 becomes the host's current one
  /// CurMjs, and when that is 0 the host's current sizes and colour replace the ones passed.
  /// Refused (queues and records nothing) when it comes out as the free kind 0 with a size that
  /// is not a finite number.
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  /// Queues "cc" + mbs in decimal, the text base-point value 0..8 of the texts that follow; a
  /// value outside 0..8 becomes 0.
  void S_Mbs(int32_t mbs);
  /// Queues the font line cn"$ + fnt (no closing quote; the name may hold blanks); an empty fnt
  /// or "<>" stands for the host's current font CurFont. Names are compared case and all.
  void S_Font(const std::u16string& fnt);
  /// Queues "pn" + the colour of the points and marks that follow, in decimal: a colour-list
  /// position with mode 1 (as S_Col), otherwise the host's colour number unchanged.
  void S_PCol(int32_t col, int32_t mode);
  /// Queues "lc10 " + col in decimal: colour 10, the solid colour, with its packed RGB
  /// r + 256 g + 65536 b (0..0xFFFFFF; a value outside becomes 0), so it also makes colour 10
  /// the line colour in force. Nothing when colour 10 with that RGB is already in force.
  void S_SCol(int32_t col);
  /// S_SCol with the packed RGB of r, g, b, each 0..255 (a component outside becomes 0).
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  /// Queues the attribute lines of the entity queued next, one per bit of att: 1 "z1", 2 "z2",
  /// 4 "z3", 8 "z4", 16 "z5"; other bits are ignored, and "z4" is dropped when "z5" is set (the
  /// host takes only one of them). No repeat rule: every call queues its lines again.
  void S_Attr(int32_t att);
  /// S_Attr with the five bits as flags, at1 for "z1" .. at5 for "z5".
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  /// S_Attr with the five bits as integers, any value but 0 setting its bit.
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);
  /// Display colour (packed RGB) of host colour number col; 0 for numbers without one.
  int32_t GetColorDisp(int32_t col) const;
  /// Discards everything queued; the writer state stays.
  void StopJwwGaibu();
  /// Writes the queue (or "hq" when empty) to fn, CR LF after every line, UTF-8 with BOM when
  /// MojiCode, else the legacy code page. On failure fn is deleted if it exists. True on success.
  bool SaveTempFile(const std::u16string& fn);
  /// The bytes that SaveTempFile writes, in the encoding enc (UTF-8 and UTF-16 with their byte
  /// order mark), handed to sink in pieces of about a MiB. False when sink refuses a piece;
  /// std::bad_alloc when memory runs out.
  bool EncodeReply(TextEncoding enc, const ByteSink& sink) const;
  /// From now on each queued line is written at once, in enc, to sink (in pieces of about a
  /// MiB, the lines queued so far first) instead of being kept, for a caller that writes the
  /// reply as it is made, such as jwc reemit: the reply never sits in memory. t_MemN goes on
  /// counting the lines. std::bad_alloc when memory runs out.
  void BeginReplyStream(TextEncoding enc, ByteSink sink);
  /// Ends the stream with what EncodeReply would have written after the same lines: empty lines
  /// up to t_MemN (within the last block of slots), or "hq" alone when no line came. False when
  /// sink refused a piece or the reply was not kept whole: StopJwwGaibu dropped it, or t_MemN was
  /// set back below the lines already written. Nothing more goes to sink afterwards.
  bool EndReplyStream();

  // ---- Entity output commands --------------------------------------------------------------
  // Each command queues only the entity's own lines, in drawing units as the host gave them
  // (no conversion), with the attributes that the attribute commands made current. It refuses
  // (queues nothing) an entity that has a NaN or an infinity among its numbers, as it refuses
  // degenerate geometry: points closer than EpsEntity (1e-10) in both coordinates coincide, and
  // a radius at most EpsEntity or a flattening h with |h| at most EpsEntity is zero. Angles are
  // degrees, counter-clockwise from the x axis, and go to the host as they are.

  /// Queues the line "x1 y1 x2 y2" (no key) from (x1, y1) to (x2, y2); nothing when the ends
  /// coincide.
  void S_Line(double x1, double y1, double x2, double y2);
  /// Queues "pl", which opens a curve: the lines queued up to the next "#" are one polyline to
  /// the host.
  void S_PLineStart();
  /// Queues "#", which closes the curve that S_PLineStart opened.
  void S_PLineEnd();
  /// Queues the polyline table (its first t_PLineN segments that exist): one segment as a plain
  /// line, more as "pl", each through S_Line, "#" (the brackets stay when S_Line drops every
  /// segment); nothing when the table is empty. The table stays as it is.
  void S_PLine();
  /// Empties the polyline table; queues nothing.
  void S_PLineReset();
  /// Adds the segment (px1, py1)-(px2, py2) to the end of the polyline table (a negative
  /// t_PLineN counts from 0); queues nothing and checks nothing until S_PLine.
  void S_PLineSet(double px1, double py1, double px2, double py2);
  /// Queues the point "pt x y", in the point colour of S_PCol.
  void S_Ten(double x, double y);
  /// Queues the mark "pt x y bai ang cod": scale factor bai (one whose magnitude is at most
  /// EpsEntity becomes 1), angle ang in degrees, mark code cod -7..11 (outside becomes -3); in
  /// the point colour of S_PCol.
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  /// Queues the circle "ci x y r": centre (x, y), radius r; nothing when r is at most EpsEntity
  /// (a negative r too).
  void S_Circle(double x, double y, double r);
  /// Queues the arc "ci x y r sa ea h ka": centre (x, y), radius r along the axis, start and end
  /// angle sa and ea in degrees counter-clockwise, flattening h (the other radius divided by r:
  /// 1 for a circular arc, below 1 an elliptic one, negative mirrored), axis tilt ka in degrees.
  /// Nothing when r is at most EpsEntity or h is zero.
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  /// Queues the text line key x1 y1 x2 y2 "m (no closing quote; m holds no line break): the key
  /// by no, 1 "cv", 2 "cs", 3 "cr", 4 "co", 5 "cp", 6 "ct", 7 "ck", 8 "cz", 9 "c2", any other
  /// "ch"; (x1, y1) the text's place, (x2, y2) its direction, a vector (1, 0 runs along x), not a
  /// second point. Nothing when the direction is null or m holds only blanks and control
  /// characters.
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  /// Queues a dimension as three lines: "msg", its line "lx1 ly1 lx2 ly2", and its text
  /// "cs tx1 ty1 tx2 ty2 "m" at (tx1, ty1) in the direction (tx2, ty2). A blank m is replaced by
  /// the line's length, rounded to a multiple of EpsEntity. Nothing when the line's ends coincide,
  /// the direction is null, or m is blank and the length overflows.
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  /// Queues the solid line "sl x1 y1 x2 y2" in the solid colour; nothing when the ends coincide.
  void S_Solid2(double x1, double y1, double x2, double y2);
  /// Queues the triangle solid "sl x1 y1 x2 y2 x3 y3"; nothing when two corners coincide.
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  /// Queues the four-corner solid "sl x1 .. y4", corners in order. A repeated neighbouring corner
  /// leaves the triangle of the other three (S_Solid3); coinciding diagonal corners leave
  /// nothing (the first match of ReduceSolid4 decides).
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  /// Queues the circular solid "sc x y r h ka sa da cod": centre, radius r, flattening h, axis
  /// tilt ka, start angle sa and sweep da (degrees), code cod. Nothing when r or h is zero or cod
  /// is none of -1, 0, 5, 100.
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  /// Queues the circumference solid "se x y r h ka sa da cod", the numbers as S_SolidC's.
  /// Nothing when r or h is zero or cod is neither 0 nor 100.
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  /// Queues the ring solid of constant flattening "so x y r h ka sa da ri", the numbers as
  /// S_SolidC's and the inner radius ri. Nothing when r or h is zero or ri is not above
  /// EpsEntity and below r - EpsEntity.
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  /// Queues the ring solid of constant width "sg x y r h ka sa da ri", as S_SolidO.
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // ---- Whole-drawing re-emission -----------------------------------------------------------
  /// Re-emits every entity in order-table order. Overrides: a1 layer group and a2 layer (kept
  /// when outside 0..15), a3 colour, a4 line type, a5 width, a6 text colour, a7 cc (kept at -1),
  /// a8 solid RGB (used when a3 is 10). An entity that its output command refuses leaves its
  /// attribute lines queued but not its "z" lines, which the host would give to the next entity.
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  /// As S_EntAll, with the lines of each curve written as one "pl" ... "#" block at the end.
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);
  /// True when the last S_EntAll or S_EntAllp stopped early (Escape, or memory that ran out)
  /// and dropped what it had queued: the queue then holds at most the closing layer group and
  /// layer lines.
  bool EntAllStopped() const { return w_EntAllStopped; }

  // ---- Attribute setters and appenders -------------------------------------------------------
  // The setters change the attribute that the appenders give new entities, as the attribute
  // commands would (same modes, ranges and fallbacks), without queuing anything and without the
  // repeat rule. The appenders add an entity to its table and the order table (SetEntNo) with
  // the attribute in force, or, in the form that takes at, with at instead; nothing is queued.

  /// Sets the layer group of new entities, unchecked (0..15 is the host's range).
  void A_LGrp(int32_t lgrp);
  /// Sets the layer of new entities, unchecked (0..15 is the host's range).
  void A_Lay(int32_t lay);
  /// Sets the colour of new entities (a list position with mode 1, as S_Col) and aCol to its
  /// display colour (GetColorDisp: 0 for a number without one).
  void A_Col(int32_t col, int32_t mode);
  /// Sets the line type of new entities (a list position with mode 1, as S_Ltp).
  void A_Ltp(int32_t ltp, int32_t mode);
  /// Sets the line width of new entities: -1 is CurWid, outside 0..MaxLineWidth becomes 0 (as
  /// S_Wid, but whatever WidF says).
  void A_Wid(int32_t wid);
  /// Sets the text kind of new texts as S_Mjs prepares it, and aCol to the display colour of its
  /// colour; changes nothing when it comes out as the free kind 0 with a size that is not a
  /// finite number.
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  /// Sets the "cc" value of new texts, 0..8 (outside becomes 0).
  void A_Mbs(int32_t mbs);
  /// Sets the font of new texts; an empty fnt or "<>" is CurFont. Out of memory, the font in
  /// force stays.
  void A_Font(const std::u16string& fnt);
  /// Sets the colour of new points and marks (a list position with mode 1) and aCol to its
  /// display colour.
  void A_PCol(int32_t col, int32_t mode);
  /// Sets the packed RGB of new solids, 0..0xFFFFFF (outside becomes 0), and aSCol to it.
  void A_SCol(int32_t col);
  /// A_SCol with the packed RGB of r, g, b, each 0..255 (a component outside becomes 0).
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  /// Sets the attribute bits of new entities: 1, 2, 4, 8, 16 ("z1" .. "z5"); other bits are
  /// dropped, and 8 when 16 is set.
  void A_Attr(int32_t att);

  // Each appender follows the rule of its output command (EntityRules.h), so that it keeps only
  // what the command would write: it refuses (appends nothing) degenerate geometry and an
  // entity with a NaN or an infinity among its numbers, a text or dimension also when the sizes
  // of its text kind are not finite. Running out of memory appends nothing. The parameters are
  // those of the command of the same name (S_Line ...).

  /// Appends the line (ax1, ay1)-(ax2, ay2) as a single line (curve number 0).
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  /// A_Line with the attribute at.
  void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  /// Appends the point (ax, ay) in the point colour in force.
  void A_Ten(double ax, double ay);
  /// A_Ten with the attribute at (its colour too).
  void A_Ten(TJwwEntAttr at, double ax, double ay);
  /// Appends a mark in the point colour in force: scale abai (magnitude at most EpsEntity
  /// becomes 1), angle aang in degrees, code acod -7..11 (outside becomes -3).
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  /// A_Mark with the attribute at (its colour too).
  void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int32_t acod);
  /// Appends the circle of centre (ax, ay) and radius ar; nothing when ar is at most EpsEntity.
  void A_Circle(double ax, double ay, double ar);
  /// A_Circle with the attribute at.
  void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
  /// Appends the arc of S_Arc (angles in degrees, flattening ah, tilt aka); unlike S_Arc, a flat
  /// arc (ah zero) is kept with flattening 1.
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  /// A_Arc with the attribute at.
  void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah,
             double aka);
  /// Appends a text of key code ano (0..9, any other stored as 0 "ch") at (ax1, ay1) in the
  /// direction (ax2, ay2), with the text kind, sizes, colour, "cc" and font in force (a
  /// numbered kind takes the host's sizes and colour of that kind).
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  /// A_Text with the attribute at, whose colour wins even over a numbered kind's.
  void A_Text(TJwwEntAttr at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  /// Appends a dimension: its line (lx1, ly1)-(lx2, ly2) and its "cs" text at (tx1, ty1) in the
  /// direction (tx2, ty2); a blank m becomes the line's length, as S_Dim writes it.
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  /// A_Dim with the attribute at on the line and the text; a text of a numbered kind keeps
  /// that kind's colour.
  void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
             double tx2, double ty2, const std::u16string& m);
  /// Appends the solid line (ax1, ay1)-(ax2, ay2) in the solid colour in force.
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  /// A_Solid2 with the attribute at.
  void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  /// Appends the triangle solid of three distinct corners in the solid colour in force.
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  /// A_Solid3 with the attribute at.
  void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  /// Appends the four-corner solid, or the triangle or nothing that it comes down to as in
  /// S_Solid4, in the solid colour in force.
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  /// A_Solid4 with the attribute at, the triangle it may come down to included.
  void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  /// Appends the circular solid of S_SolidC (code acod -1, 0, 5 or 100) in the solid colour in
  /// force.
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  /// A_SolidC with the attribute at.
  void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  /// Appends the circumference solid of S_SolidD (code acod 0 or 100) in the solid colour in
  /// force.
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  /// A_SolidD with the attribute at.
  void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  /// Appends the ring solid of constant flattening of S_SolidO (inner radius ari above
  /// EpsEntity and below ar - EpsEntity) in the solid colour in force.
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  /// A_SolidO with the attribute at.
  void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);
  /// Appends the ring solid of constant width of S_SolidG, as A_SolidO.
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  /// A_SolidG with the attribute at.
  void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);

 private:
  // Writer state: the attribute in force while reading, what was last queued while writing,
  // and the current attribute of the appenders.
  bool w_FlgLGrp = true;
  bool w_FlgLay = true;
  bool w_FlgCol = true;
  bool w_FlgLtp = true;
  bool w_FlgWid = true;
  bool w_FlgMjs = true;
  bool w_FlgMbs = true;
  bool w_FlgFont = true;
  bool w_FlgPCol = true;
  bool w_FlgSCol = true;
  int32_t w_IPNo = 0;
  int32_t w_LGrp = 0;
  int32_t w_Lay = 0;
  int32_t w_Col = 1;
  int32_t w_Ltp = 1;
  int32_t w_Wid = 0;
  int32_t w_Mjs = 1;
  double w_MjsW = 2.0;
  double w_MjsH = 2.0;
  double w_MjsD = 0.0;
  int32_t w_MjsC = 1;
  int32_t w_Mbs = 0;
  std::u16string w_Font;
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int32_t w_PtCol = 1;
  int32_t w_SlCol = 0;
  bool w_EntAllStopped = false;          // the last S_EntAll or S_EntAllp dropped its reply
  std::unique_ptr<LineStream> t_Stream;  // the reply written as it is made, when open
  bool t_StreamWhole = false;            // no line of the open stream was dropped
  bool t_Holding = false;                // queued lines wait in t_Held (HoldLines)
  std::vector<std::u16string> t_Held;    // lines queued while holding, not yet in the queue
  std::u16string t_Line;                 // the scratch line of ScratchLine

 public:
  bool MojiCode = false;  ///< the exchange file was UTF-8 with BOM; the reply is UTF-8 too
  /// Encoding in which OpenTempFile found the file (Ansi before a file is read). The host's reply
  /// follows MojiCode; a file rewritten for the user (jwc reemit) goes back in this encoding.
  TextEncoding FileEncoding = TextEncoding::Ansi;
  double Jikukaku = 0.0;                  ///< axis angle ("hk")
  std::u16string ZumenFile;               ///< drawing file name ("file=")
  std::array<double, 16> LGrpScale{};     ///< scale of each layer group ("hs")
  double ZumenXsize = 1189.0;             ///< paper width ("hzs")
  double ZumenYsize = 841.0;              ///< paper height ("hzs")
  std::array<TJwwMojisyu, 11> Mojisyu{};  ///< text kinds 1..10 (entry 0 unused)
  std::array<int32_t, 357> RGB{};         ///< "hrgb" values, entries 1..356 (entry 0 unused)
  bool Zusun = false;                     ///< the input held a "bz" line
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;  ///< "hn" rectangle
  int32_t CurLGrp = 0;
  int32_t CurLay = 0;
  int32_t CurCol = 1;
  int32_t CurLtp = 1;
  int32_t CurWid = 0;
  int32_t CurMjs = 1;
  double CurMjsW = 2.0;
  double CurMjsH = 2.0;
  double CurMjsD = 0.0;
  int32_t CurMjsC = 1;
  std::u16string CurFont;
  std::vector<TJwwIndPoint> IPoints;     ///< index = point number; the reader fills 1..99
  int32_t IPointN = 0;                   ///< accepted "hp" lines
  bool WidF = false;                     ///< the input held an "lw" line
  std::vector<int32_t> LGrpStat;         ///< 16 entries
  std::vector<std::u16string> LGrpName;  ///< 16 entries
  std::vector<int32_t> LayStat;          ///< 256 entries, index 16 * group + layer
  std::vector<std::u16string> LayName;   ///< 256 entries
  int32_t EntN = 0;
  TJwwTable<TJwwEntNo> EntNo;
  int32_t EntLineN = 0;
  TJwwTable<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  ///< dimension-line buffer of the reader
  int32_t EntCircN = 0;
  TJwwTable<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  TJwwTable<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  TJwwTable<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  TJwwTable<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  TJwwTable<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  TJwwTable<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  TJwwTable<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  TJwwTable<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  TJwwTable<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  TJwwTable<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  TJwwTable<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  TJwwTable<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  TJwwTable<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  TJwwTable<TJwwEntSldD> EntSldG;
  int32_t t_MemN = 0;
  PackedLines t_Mem;  ///< the output queue: line t_Mem[i], in slots grown by blocks of 1000
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;
  int32_t aCol = 0;   ///< display colour last given to an append setter
  int32_t aSCol = 0;  ///< solid colour last given to an append setter

 private:
  friend struct TJGdataTestAccess;  // tests read and set the writer state
  // Implementation helpers of the source files above, each declared in its own header.
  struct ReadFields;    // ReadFields.h: the fields of a line, for the groups of keys
  struct ReadSnapshot;  // ReadSnapshot.h: what a rejected file puts back
  struct Reemitter;     // Reemit.cpp: the steps of the re-emission
  // ReadKeys.h: the groups of keys, each defined in its own Reader... source.
  struct HeaderKeys;
  struct AttributeKeys;
  struct TextKeys;
  struct EntityKeys;
  struct BlockKeys;

  /// Reads one line s of the exchange file into the context, OpenTempFile's step per line: r,
  /// which serves the whole file, cuts it into fields, and the first character of its key picks
  /// the group of keys that carries it out.
  void ParseTempFile(ReadFields& r, std::u16string_view s);
  /// The scratch line, cleared: a command builds its line there and hands it to SendMem, which
  /// copies it into the queue, so that no line is allocated on its own.
  std::u16string& ScratchLine() {
    t_Line.clear();
    return t_Line;
  }
  /// SendMem while a reply stream is open.
  void StreamLine(std::u16string_view s);
  /// From now on queued lines wait, counted in t_MemN, until EndHold queues them (keep) or drops
  /// them and sets t_MemN back. Lines of an open reply stream cannot be taken back once written,
  /// so a caller that may take lines back holds them instead.
  void HoldLines();
  void EndHold(bool keep);
  /// Gives a new text its cc value, text kind, sizes and colour from the state in force: a
  /// numbered kind 1..10 takes the host's sizes and colour of that kind, any other kind the
  /// free sizes and colour in force.
  void FillTextKind(TJwwEntText& t) const;
  /// True when the sizes that FillTextKind would give a new text are finite numbers.
  bool TextKindFinite() const;
  int32_t GetColorNo(int32_t a) const;
  int32_t GetLtpNo(int32_t a) const;

  void S_EntLine(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  bool S_EntLineP(int32_t i, int32_t p, int32_t& s, int32_t lgrp, int32_t lay, int32_t col,
                  int32_t ltp, int32_t wid);
  void S_EntCircle(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  void S_EntArc(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid);
  void S_EntText(int32_t i, int32_t lgrp, int32_t lay, int32_t tcol, int32_t cc);
  void S_EntTen(int32_t i, int32_t lgrp, int32_t lay, int32_t pcol, int32_t wid);
  void S_EntMark(int32_t i, int32_t lgrp, int32_t lay, int32_t pcol, int32_t wid);
  void S_EntDim(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                int32_t tcol, int32_t cc);
  void S_EntSolid2(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol, int32_t wid);
  void S_EntSolid3(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void S_EntSolid4(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void S_EntSolidC(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void S_EntSolidD(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol, int32_t wid);
  void S_EntSolidO(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
  void S_EntSolidG(int32_t i, int32_t lgrp, int32_t lay, int32_t col, int32_t scol);
};
