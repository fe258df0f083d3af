// Internals of the exchange-file reader, shared by its sources. Calls run one way: Reader.cpp
// streams the file and dispatches each line on its key to one group of keys (ReaderHeader.cpp,
// ReaderAttributes.cpp, ReaderTexts.cpp, ReaderEntities.cpp, ReaderBlocks.cpp); a group uses
// only what this header defines and the context's own operations, never another group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "Detail.h"
#include "FieldSplitter.h"
#include "Number.h"
#include "TableRoom.h"

namespace JwwRead {

/// Two corners of a solid given by points are the same point when both coordinates differ by
/// at most this, in drawing units.
inline constexpr double EpsSolidPoint = 1e-12;

/// A point of a solid line.
struct Pt {
  double x, y;
};

/// s without its first k code units.
inline std::u16string_view From(std::u16string_view s, size_t k) {
  return k >= s.size() ? std::u16string_view{} : s.substr(k);
}

/// table[idx] when idx names an existing entry, else nullptr.
template <class T>
T* At(std::vector<T>& table, int32_t idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(idx)];
}

}  // namespace JwwRead

/// The line grammar: one object reads all lines of one file, so the field buffer is reused.
struct TJGdata::Reader {
  explicit Reader(TJGdata& context) : jg(context) {}
  /// The file is expected to hold this many lines: the tables get room by it.
  void ExpectLines(size_t lines) { room.Expect(lines); }
  /// Splits s into fields and carries out what its key says (Reader.cpp).
  void ParseLine(std::u16string_view s);

 private:
  TJGdata& jg;
  JwwRead::FieldSplitter split;
  JwwRead::TableRoom room;
  std::u16string_view f0;
  int32_t n = 0;

  std::u16string_view Fld(int32_t k) const { return split.Field(k); }
  double F(int32_t k) const { return TextToFloat(split.Field(k)); }
  int32_t I(int32_t k) const { return TextToInt(split.Field(k)); }
  JwwRead::Pt P(int32_t k) const { return {F(k), F(k + 1)}; }

  /// The dispatch on the first character of f0 (Reader.cpp). Each Read...Key below returns
  /// false when it takes nothing (an unknown key, or too few fields), which leaves the line to
  /// the four-field rule.
  bool ReadKey();

  // Header values and indicated points (ReaderHeader.cpp).
  bool ReadHeaderKey();
  bool ReadZusunKey();
  bool ReadMojisyu();
  void ReadRGB();
  void ReadIndPoint();
  void ReadNextIPNo();

  // Layer names, attribute lines, the one-shot attribute bits (ReaderAttributes.cpp).
  bool ReadLayerKey();
  void ReadName(std::u16string* name);
  void ReadLGrp();
  void ReadLay();
  void ReadCol();
  void ReadLtp();
  void ReadWid();
  bool ReadTextAttrKey();
  void ReadFont();
  void ReadMjs();
  void ReadMbs();
  bool ReadAttrBitKey();
  bool ReadPointColourKey();

  // Texts and dimensions (ReaderTexts.cpp).
  bool ReadTextKey();
  bool ReadDimStartKey();
  void ReadText(int32_t no);
  void ReadDim();
  void FillText(TJwwEntText& t, int32_t no) const;

  // Circles, arcs, points, marks, solids and lines (ReaderEntities.cpp).
  bool ReadCircleKey();
  void ReadCircle();
  void ReadArc();
  bool ReadPointKey();
  void ReadPnt();
  void ReadMark();
  bool ReadSolidKey();
  void ReadSolidByPoints();
  template <class Rec>
  void FillRoundSolid(Rec& r) const;
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b);
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b, JwwRead::Pt c);
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b, JwwRead::Pt c, JwwRead::Pt d);
  void ReadLine();

  // Block inserts and the brackets of a polyline (ReaderBlocks.cpp).
  bool ReadBlockKey();
  bool ReadCurveStartKey();
  bool ReadCurveEndKey();

  /// Adds one entity to its kind table and the order table (the protocol of AppendEntity),
  /// after room for it.
  template <class Rec>
  Rec& Add(int32_t kind, int32_t& count, TJwwTable<Rec>& table) {
    room.Ensure(jg.EntNo, jg.EntN, 0);
    room.Ensure(table, count, static_cast<size_t>(kind));
    return JwwDetail::AppendEntity(jg, kind, count, table);
  }
  /// The one-shot values belonged to this entity; it also ends a polyline or pending
  /// dimension.
  void EndEntity() {
    jg.w_Attr = 0;
    jg.w_IPNo = 0;
    jg.w_CrvFl = false;
    jg.w_DimFl = false;
  }
};

/// Everything a read may change, taken before the read: the fields as copies, the tables as
/// their counts, their lengths and the entries past their counts (a read only appends). Restore
/// puts the context back exactly as it was, for a file rejected after some of its lines.
struct TJGdata::ReadSnapshot {
  /// Takes the snapshot; throws std::bad_alloc when memory runs out.
  explicit ReadSnapshot(TJGdata& g);
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;
  ~ReadSnapshot();
  /// Puts everything back; releases the storage of a table that was empty. Never throws.
  void Restore();

 private:
  struct Access;
  struct Saved;
  TJGdata& g_;
  std::unique_ptr<Saved> saved_;
};
