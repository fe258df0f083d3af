// A small SVG writer: elements with attributes, XML-escaped text, and numbers that are always
// finite, assembled into one UTF-8 document in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Significant digits of a number written by SvgNum.
inline constexpr int SvgNumDigits = 12;

/// v in the shortest general form with at most SvgNumDigits significant digits ("12.5", "-3",
/// "1e-07"); "0" for a non-finite v and for negative zero.
std::string SvgNum(double v);
/// Packed colour r + 256 g + 65536 b as "#rrggbb"; bits above the lowest 24 are ignored.
std::string SvgColor(int32_t rgb);
/// s as UTF-8, escaped for XML text and attribute values: & < > " ' become entity references;
/// tab, line feed and carriage return become character references; a character XML cannot
/// hold (other control characters, U+FFFE, U+FFFF, a lone surrogate) becomes U+FFFD.
std::string XmlEscape(std::u16string_view s);
/// XmlEscape for a text that already is UTF-8 (attribute values built by the program).
std::string XmlEscapeUtf8(std::string_view s);

/// One attribute: a name the program chooses and a value that is escaped when written.
struct SvgAttr {
  std::string_view name;
  std::string value;
  SvgAttr(std::string_view n, std::string v) : name(n), value(std::move(v)) {}
  SvgAttr(std::string_view n, const char* v) : name(n), value(v) {}
  SvgAttr(std::string_view n, double v) : name(n), value(SvgNum(v)) {}
};

/// The attributes of one element, written in this order.
using SvgAttrs = std::vector<SvgAttr>;

/// Builds an SVG document element by element. Every element opened is closed by Finish, so the
/// result is well-formed whatever the caller does.
class SvgWriter {
 public:
  /// Starts the document: the XML declaration and the root element of width x height pixels
  /// with a matching viewBox (a non-finite or negative size counts as 0).
  SvgWriter(double width, double height);

  /// Opens an element that gets children; close it with Close.
  void Open(std::string_view tag, const SvgAttrs& attrs = {});
  /// Closes the element opened last; nothing when only the root is open.
  void Close();
  /// An element without content.
  void Leaf(std::string_view tag, const SvgAttrs& attrs = {});
  /// An element holding text only, escaped.
  void TextElement(std::string_view tag, const SvgAttrs& attrs, std::u16string_view text);
  /// Closes every open element, the root included, and returns the document; the writer is
  /// empty afterwards.
  std::string Finish();

 private:
  void StartTag(std::string_view tag, const SvgAttrs& attrs);

  std::string out_;
  std::vector<std::string> open_;
};
