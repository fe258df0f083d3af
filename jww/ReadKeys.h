// The groups of keys of the exchange-file reader, each defined in its own source. Calls run one
// way: ParseTempFile (Reader.cpp) hands each line to the group that its key belongs to, and a group
// uses only the fields of the line (ReadFields.h) and the context, never another group.
//
// A group is made for one line, from its fields. Each Read...Key returns false when it takes
// nothing (an unknown key, or too few fields), which leaves the line to the four-field rule
// (EntityKeys::ReadLine).
#pragma once

#include <cstdint>
#include <string>

#include "Context.h"
#include "ReadFields.h"

namespace JwwRead {

/// Two corners of a solid given by points are the same point when both coordinates differ by
/// at most this, in drawing units.
inline constexpr double EpsSolidPoint = 1e-12;

}  // namespace JwwRead

/// Header values and indicated points (ReaderHeader.cpp).
struct TJGdata::HeaderKeys {
  explicit HeaderKeys(ReadFields& fields) : r(fields), jg(fields.jg) {}
  bool ReadHeaderKey();
  bool ReadZusunKey();

 private:
  bool ReadMojisyu();
  void ReadRGB();
  void ReadIndPoint();
  void ReadNextIPNo();

  ReadFields& r;
  TJGdata& jg;
};

/// Layer names, attribute lines, the one-shot attribute bits and the point colour
/// (ReaderAttributes.cpp).
struct TJGdata::AttributeKeys {
  explicit AttributeKeys(ReadFields& fields) : r(fields), jg(fields.jg) {}
  bool ReadLayerKey();
  bool ReadTextAttrKey();
  bool ReadAttrBitKey();
  bool ReadPointColourKey();

 private:
  void ReadName(std::u16string* name);
  void ReadLGrp();
  void ReadLay();
  void ReadCol();
  void ReadLtp();
  void ReadWid();
  void ReadFont();
  void ReadMjs();
  void ReadMbs();

  ReadFields& r;
  TJGdata& jg;
};

/// Texts and dimensions (ReaderTexts.cpp).
struct TJGdata::TextKeys {
  explicit TextKeys(ReadFields& fields) : r(fields), jg(fields.jg) {}
  bool ReadTextKey();
  bool ReadDimStartKey();

 private:
  void ReadText(int32_t no);
  void ReadDim();
  void FillText(TJwwEntText& t, int32_t no) const;

  ReadFields& r;
  TJGdata& jg;
};

/// Circles, arcs, points, marks, solids, and the four-field line (ReaderEntities.cpp).
struct TJGdata::EntityKeys {
  explicit EntityKeys(ReadFields& fields) : r(fields), jg(fields.jg) {}
  bool ReadCircleKey();
  bool ReadPointKey();
  bool ReadSolidKey();
  /// Any four fields that no key took, even "sl 1 2 3", form a line.
  void ReadLine();

 private:
  void ReadCircle();
  void ReadArc();
  void ReadPnt();
  void ReadMark();
  void ReadSolidByPoints();
  template <class Rec>
  void FillRoundSolid(Rec& s) const;
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b);
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b, JwwRead::Pt c);
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b, JwwRead::Pt c, JwwRead::Pt d);

  ReadFields& r;
  TJGdata& jg;
};

/// Block inserts and the brackets of a polyline (ReaderBlocks.cpp).
struct TJGdata::BlockKeys {
  explicit BlockKeys(ReadFields& fields) : r(fields), jg(fields.jg) {}
  bool ReadBlockKey();
  bool ReadCurveStartKey();
  bool ReadCurveEndKey();

 private:
  ReadFields& r;
  TJGdata& jg;
};
