// Internals of the exchange-file reader, shared by its two sources: the splitter that cuts a
// line into fields, and TJGdata::Reader, which carries out what one line says.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Context.h"
#include "Detail.h"
#include "Number.h"

namespace JwwRead {

/// Two corners of a solid given by points are the same point when both coordinates differ by
/// at most this, in drawing units.
inline constexpr double EpsSolidPoint = 1e-12;

/// A line has at most this many fields; anything after the last one is dropped.
inline constexpr int32_t MaxFields = 400;

/// The fields of one line. A field is a slice of the line itself when the splitting leaves it
/// whole (always, unless a double quote inside a field or a tab in literal mode must be left
/// out); otherwise all fields' code units sit one after another in a buffer that is reused from
/// line to line. Fields are valid while the line is.
class FieldSplitter {
 public:
  /// Splits line and returns n, the number of fields (1 for an empty line).
  int32_t Split(std::u16string_view line);
  /// Field k; empty when k is not below n.
  std::u16string_view Field(int32_t k) const {
    if (k < 0 || k >= n_) return {};
    const auto i = static_cast<size_t>(k);
    return {base_ + start_[i], end_[i] - start_[i]};
  }

 private:
  /// The fields as slices of line; false when one of them cannot be.
  bool SplitInPlace(std::u16string_view line);
  /// The fields copied into buf_, what is left out left out.
  void SplitCopying(std::u16string_view line);

  const char16_t* base_ = nullptr;  // the line, or buf_
  // Left uninitialised: a long line that is cut off after its last field touches only the
  // part of the buffer its fields fill.
  std::unique_ptr<char16_t[]> buf_;
  size_t capacity_ = 0;
  std::array<size_t, MaxFields> start_{};
  std::array<size_t, MaxFields> end_{};
  int32_t n_ = 0;
};

/// A point of a solid line.
struct Pt {
  double x, y;
};

}  // namespace JwwRead

/// The line grammar: one object reads all lines of one file, so the field buffer is reused.
struct TJGdata::Reader {
  explicit Reader(TJGdata& context) : jg(context) {}
  /// Splits s into fields and carries out what its key says.
  void ParseLine(std::u16string_view s);

 private:
  TJGdata& jg;
  JwwRead::FieldSplitter split;
  std::u16string_view f0;
  int32_t n = 0;

  std::u16string_view Fld(int32_t k) const { return split.Field(k); }
  double F(int32_t k) const { return TextToFloat(split.Field(k)); }
  int32_t I(int32_t k) const { return TextToInt(split.Field(k)); }
  JwwRead::Pt P(int32_t k) const { return {F(k), F(k + 1)}; }

  bool ReadKey();
  bool ReadHeader();
  bool ReadMojisyu();
  void ReadRGB();
  void ReadIndPoint();
  void ReadNextIPNo();
  bool ReadLayerKey();
  void ReadName(std::u16string* name);
  void ReadLGrp();
  void ReadLay();
  void ReadCol();
  void ReadLtp();
  void ReadWid();
  bool ReadTextKey();
  void ReadFont();
  void ReadMjs();
  void ReadMbs();
  void ReadCircle();
  void ReadArc();
  void ReadText(int32_t no);
  void ReadDim();
  void FillText(TJwwEntText& t, int32_t no) const;
  bool ReadPointKey();
  void ReadPnt();
  void ReadMark();
  void ReadBlock();
  bool ReadSolidKey();
  void ReadSolidByPoints();
  template <class Rec>
  void FillRoundSolid(Rec& r) const;
  void ReadLine();
  void EndEntity();

  template <class Rec>
  Rec& Add(int32_t kind, int32_t& count, TJwwTable<Rec>& table) {
    return JwwDetail::AppendEntity(jg, kind, count, table);
  }
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b);
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b, JwwRead::Pt c);
  void AddSolid(JwwRead::Pt a, JwwRead::Pt b, JwwRead::Pt c, JwwRead::Pt d);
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
