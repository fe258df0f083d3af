// Reading the exchange file: OpenTempFile streams the file's lines into one Reader, and the
// Reader dispatches each line on its key to the group of keys that carries it out.
#include "Reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Context.h"
#include "TextFile.h"

void TJGdata::ParseTempFile(std::u16string_view s) { Reader(*this).ParseLine(s); }

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  FileEncoding = TextEncoding::Ansi;
  try {
    // The file is read once, line by line as it comes; a file that breaks the encoding
    // its mark names is only known as such at the fault, so what the lines before it set is put
    // back from this snapshot.
    ReadSnapshot before(*this);
    Reader reader(*this);
    bool failed = false;
    TextEncoding enc = TextEncoding::Ansi;
    // The tables get room by the lines the file is expected to hold.
    const auto expectLines = [&reader](size_t lines) { reader.ExpectLines(lines); };
    // No separate existence test: only a regular file opens (FileThere's rule).
    const bool loaded = StreamTextLines(
        fn, enc,
        [&](std::u16string_view line) {
          if (failed) return;
          try {
            reader.ParseLine(line);
          } catch (...) {
            failed = true;  // out of memory: the lines before stay read, the rest is skipped
          }
        },
        expectLines);
    if (!loaded) {
      before.Restore();
      return false;
    }
    MojiCode = enc == TextEncoding::Utf8;
    FileEncoding = enc;
    return !failed;
  } catch (...) {
    return false;
  }
}

// ---- Dispatch ------------------------------------------------------------------------------

void TJGdata::Reader::ParseLine(std::u16string_view s) {
  room.CountLine();
  n = split.Split(s);
  f0 = split.Field(0);
  if (f0.empty()) return;  // blank line: f0 is empty only when it is the only field
  if (f0.find(u"file=") != std::u16string_view::npos) {
    jg.ZumenFile = JwwRead::From(f0, 5);
    return;
  }
  if (ReadKey()) return;
  if (n == 4) ReadLine();  // any four fields no key took, even "sl 1 2 3", form a line
}

// Each key begins with its group's letter, so no f0 can match rows of two groups: grouping by
// the first character keeps the order of the rows wherever it decides anything.
bool TJGdata::Reader::ReadKey() {
  switch (f0[0]) {
    case u'h':
      return ReadHeaderKey();
    case u'b':
      return ReadZusunKey();
    case u'l':
      return ReadLayerKey();
    case u'c':
      if (f0 == u"ci") return ReadCircleKey();
      if (f0.starts_with(u"cn") || f0.starts_with(u"cc")) return ReadTextAttrKey();
      return ReadTextKey();
    case u'z':
      return ReadAttrBitKey();
    case u'p':
      if (f0.starts_with(u"pn")) return ReadPointColourKey();
      if (f0 == u"pl") return ReadCurveStartKey();
      return ReadPointKey();
    case u'm':
      return ReadDimStartKey();
    case u'#':
      return ReadCurveEndKey();
    case u'B':
      return ReadBlockKey();
    case u's':
      return ReadSolidKey();
    default:
      return false;
  }
}
