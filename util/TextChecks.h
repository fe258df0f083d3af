// The checks of a text file's encoding, for the loaders of TextFile.cpp: the encoding its
// byte-order mark names, and whether the bytes after the mark, fed in pieces, keep to it.
#pragma once

#include <cstddef>
#include <string_view>

#include "TextEncoding.h"

namespace UtilDetail {

/// The encoding that a file's first bytes name, and the length of the mark.
struct Detected {
  TextEncoding enc = TextEncoding::Ansi;
  size_t markLength = 0;
};

/// The encoding whose byte-order mark head starts with; Ansi, without a mark, for any other.
Detected DetectEncoding(std::string_view head);

/// Checks UTF-8 bytes fed in pieces: no overlong forms, surrogates or values above U+10FFFF.
class Utf8Validator {
 public:
  void Feed(std::string_view bytes);
  /// No fault so far (a sequence may still be open).
  bool Ok() const { return ok_; }
  bool Valid() const { return ok_ && need_ == 0; }

 private:
  size_t need_ = 0;
  unsigned char lo_ = 0x80;
  unsigned char hi_ = 0xBF;
  bool ok_ = true;
};

/// Checks UTF-16 bytes fed in pieces: an even length and every surrogate paired.
class Utf16Validator {
 public:
  explicit Utf16Validator(bool bigEndian) : bigEndian_(bigEndian) {}
  void Feed(std::string_view bytes);
  /// No fault so far (a unit or a surrogate pair may still be open).
  bool Ok() const { return ok_; }
  bool Valid() const { return ok_ && !haveOdd_ && !expectLow_; }

 private:
  bool bigEndian_;
  bool haveOdd_ = false;
  unsigned char odd_ = 0;
  bool expectLow_ = false;
  bool ok_ = true;
};

/// Checks the bytes after the mark, fed in pieces, against the encoding the mark names.
class MarkedValidator {
 public:
  explicit MarkedValidator(const Detected& d)
      : utf8_(d.enc == TextEncoding::Utf8),
        skip_(d.markLength),
        utf16_(d.enc == TextEncoding::Utf16BE) {}
  void Feed(std::string_view bytes);
  bool Ok() const { return utf8_ ? utf8Check_.Ok() : utf16_.Ok(); }
  bool Valid() const { return utf8_ ? utf8Check_.Valid() : utf16_.Valid(); }

 private:
  bool utf8_;
  size_t skip_;
  Utf8Validator utf8Check_;
  Utf16Validator utf16_;
};

}  // namespace UtilDetail
