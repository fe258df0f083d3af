// minimal_io: the yardstick of the whole-process benchmarks. It does only what any program must
// do to read an exchange file and write it back, in streaming passes of large blocks, with the
// same codecs and number conversions as Tesuri but none of its structure:
//   minimal_io read FILE      decode, split into lines and fields, convert every number
//   minimal_io rewrite FILE   read as above and, line by line, format the numbers again, encode
//                             and write them to a new file that then replaces FILE
//   minimal_io copy FILE      read the file's bytes and write them back unchanged
// The encoding is UTF-8 when the file starts with its mark, else the legacy code page.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Number.h"
#include "Platform.h"
#include "Utf.h"

namespace {

constexpr size_t kBlock = size_t{1} << 20;
constexpr std::string_view kMark = "\xEF\xBB\xBF";

/// Writes encoded lines to a file in blocks.
class Writer {
 public:
  Writer(std::FILE* f, bool utf8) : f_(f), utf8_(utf8) {
    out_.reserve(kBlock + 4096);
    if (utf8_) out_.append(kMark);
  }
  void Line(std::u16string_view line) {
    if (utf8_) {
      AppendUtf8(line, out_);
    } else {
      Platform::Utf16ToAnsi(line, out_);
    }
    out_.append("\r\n");
    if (out_.size() >= kBlock) Flush();
  }
  bool Flush() {
    ok_ = ok_ && std::fwrite(out_.data(), 1, out_.size(), f_) == out_.size();
    out_.clear();
    return ok_;
  }

 private:
  std::FILE* f_;
  bool utf8_;
  std::string out_;
  bool ok_ = true;
};

bool IsNumberField(std::u16string_view f) {
  for (const char16_t c : f) {
    const bool numeric =
        (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'E' || c == u'e';
    if (!numeric) return false;
  }
  return !f.empty() && f[0] != u'E' && f[0] != u'e';
}

/// Splits one line on blanks and converts every field that looks like a number; with a writer,
/// writes the line again from its fields, the numbers formatted anew. Returns the sum of the
/// numbers, so that no conversion is left unused.
double ParseLine(std::u16string_view line, Writer* writer) {
  thread_local std::u16string again;
  again.clear();
  double sum = 0.0;
  size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && (line[k] == u' ' || line[k] == u'\t')) ++k;
    const size_t start = k;
    while (k < line.size() && line[k] != u' ' && line[k] != u'\t') ++k;
    if (k == start) break;
    const std::u16string_view f = line.substr(start, k - start);
    const bool number = IsNumberField(f);
    const double v = number ? TextToFloat(f) : 0.0;
    sum += v;
    if (writer == nullptr) continue;
    if (!again.empty()) again.push_back(u' ');
    if (number) {
      AppendFloatText(again, v);
    } else {
      again.append(f);
    }
  }
  if (writer != nullptr) writer->Line(again);
  return sum;
}

/// Bytes of the piece that hold whole characters only: up to the start of a UTF-8 sequence that
/// the piece cuts, or up to the last byte below 0x40 in the legacy code page (such a byte is
/// never part of a two-byte character).
size_t WholeCharacters(std::string_view bytes, bool utf8) {
  size_t end = bytes.size();
  if (utf8) {
    while (end > 0 && IsContinuation(static_cast<unsigned char>(bytes[end - 1]))) --end;
    if (end == 0) return 0;
    const size_t lead = end - 1;
    const size_t length = ClassifyLead(static_cast<unsigned char>(bytes[lead])).length;
    return lead + std::max<size_t>(length, 1) > bytes.size() ? lead : bytes.size();
  }
  while (end > 0 && static_cast<unsigned char>(bytes[end - 1]) >= 0x40) --end;
  return end;
}

/// Cuts decoded text into lines at CR LF, CR or LF, across the blocks it comes in.
class Lines {
 public:
  explicit Lines(Writer* writer) : writer_(writer) {}
  void Feed(std::u16string_view text) {
    size_t start = 0;
    for (size_t k = 0; k < text.size(); ++k) {
      const char16_t c = text[k];
      if (c != u'\n' && c != u'\r') continue;
      const bool secondHalf = c == u'\n' && afterCR_ && k == start && line_.empty();
      afterCR_ = c == u'\r';
      if (!secondHalf) {
        line_.append(text.substr(start, k - start));
        sum_ += ParseLine(line_, writer_);
        line_.clear();
      }
      start = k + 1;
    }
    if (start < text.size()) {
      afterCR_ = false;
      line_.append(text.substr(start));
    }
  }
  double Finish() {
    if (!line_.empty()) sum_ += ParseLine(line_, writer_);
    return sum_;
  }

 private:
  Writer* writer_;
  std::u16string line_;
  bool afterCR_ = false;
  double sum_ = 0.0;
};

/// Reads the file in blocks, decodes whole characters and hands every line to ParseLine.
bool ReadFile(std::FILE* f, bool utf8, Writer* writer) {
  if (f == nullptr) return false;
  const auto buf = std::make_unique_for_overwrite<char[]>(kBlock);
  std::string carry;
  std::u16string text;
  Lines lines(writer);
  bool first = true;
  for (;;) {
    const size_t n = std::fread(buf.get(), 1, kBlock, f);
    carry.append(buf.get(), n);
    std::string_view bytes = carry;
    if (first && utf8) bytes.remove_prefix(kMark.size());
    first = false;
    const size_t whole = n == 0 ? bytes.size() : WholeCharacters(bytes, utf8);
    text.clear();
    if (utf8) {
      text.resize(whole);
      text.resize(DecodeUtf8(bytes.substr(0, whole), text.data()));
    } else {
      Platform::AnsiToUtf16(bytes.substr(0, whole), text);
    }
    lines.Feed(text);
    carry.erase(0, carry.size() - (bytes.size() - whole));
    if (n == 0) break;
  }
  // The sum is printed nowhere; reading it keeps the conversions observable.
  volatile double sum = lines.Finish();
  (void)sum;
  return std::ferror(f) == 0;
}

/// True when the file starts with the UTF-8 mark.
bool StartsWithMark(const char* path) {
  char head[3] = {};
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  const bool mark = std::fread(head, 1, 3, f) == 3 && std::string_view(head, 3) == kMark;
  std::fclose(f);
  return mark;
}

/// Reads path and writes it again line by line to a new file, which then replaces it.
bool Rewrite(const char* path, bool utf8) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return false;
  const std::string temp = std::string(path) + ".new";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) {
    std::fclose(in);
    return false;
  }
  Writer writer(out, utf8);
  const bool ok = ReadFile(in, utf8, &writer) && writer.Flush();
  std::fclose(in);
  if (std::fclose(out) != 0 || !ok) return false;
  return std::rename(temp.c_str(), path) == 0;
}

/// Reads the whole file into one buffer and writes it back.
bool CopyFile(const char* path) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return false;
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) bytes.append(buf, n);
  std::fclose(in);
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: minimal_io read|rewrite|copy FILE\n");
    return 2;
  }
  const std::string_view mode = argv[1];
  const char* path = argv[2];
  if (mode == "copy") return CopyFile(path) ? 0 : 1;
  const bool utf8 = StartsWithMark(path);
  if (mode == "rewrite") return Rewrite(path, utf8) ? 0 : 1;
  if (mode != "read") return 2;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return 1;
  const bool ok = ReadFile(f, utf8, nullptr);
  std::fclose(f);
  return ok ? 0 : 1;
}
