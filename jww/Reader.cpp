// Reading the exchange file: OpenTempFile streams the file's lines, and ParseTempFile hands each
// line, cut into fields, to the group of keys that carries it out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Context.h"
#include "ReadFields.h"
#include "ReadKeys.h"
#include "ReadSnapshot.h"
#include "TextFile.h"

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  FileEncoding = TextEncoding::Ansi;
  try {
    // The file is read once, line by line as it comes; a file that breaks the encoding
    // its mark names is only known as such at the fault, so what the lines before it set is put
    // back from this snapshot.
    ReadSnapshot before(*this);
    ReadFields fields(*this);
    bool failed = false;
    TextEncoding enc = TextEncoding::Ansi;
    // The tables get room by the lines the file is expected to hold.
    const auto expectLines = [&fields](size_t lines) { fields.ExpectLines(lines); };
    // No separate existence test: only a regular file opens (FileThere's rule).
    const bool loaded = StreamTextLines(
        fn, enc,
        [&](std::u16string_view line) {
          if (failed) return;
          try {
            ParseTempFile(fields, line);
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

// Each key begins with its group's letter, so no key can match rows of two groups: grouping by
// the first character keeps the order of the rows wherever it decides anything.
void TJGdata::ParseTempFile(ReadFields& r, std::u16string_view s) {
  r.Split(s);
  const std::u16string_view f0 = r.f0;
  if (f0.empty()) return;  // blank line: f0 is empty only when it is the only field
  if (f0.find(u"file=") != std::u16string_view::npos) {
    ZumenFile = JwwRead::From(f0, 5);
    return;
  }
  bool taken = false;
  switch (f0[0]) {
    case u'h':
      taken = HeaderKeys(r).ReadHeaderKey();
      break;
    case u'b':
      taken = HeaderKeys(r).ReadZusunKey();
      break;
    case u'l':
      taken = AttributeKeys(r).ReadLayerKey();
      break;
    case u'c':
      if (f0 == u"ci") {
        taken = EntityKeys(r).ReadCircleKey();
      } else if (f0.starts_with(u"cn") || f0.starts_with(u"cc")) {
        taken = AttributeKeys(r).ReadTextAttrKey();
      } else {
        taken = TextKeys(r).ReadTextKey();
      }
      break;
    case u'z':
      taken = AttributeKeys(r).ReadAttrBitKey();
      break;
    case u'p':
      if (f0.starts_with(u"pn")) {
        taken = AttributeKeys(r).ReadPointColourKey();
      } else if (f0 == u"pl") {
        taken = BlockKeys(r).ReadCurveStartKey();
      } else {
        taken = EntityKeys(r).ReadPointKey();
      }
      break;
    case u'm':
      taken = TextKeys(r).ReadDimStartKey();
      break;
    case u'#':
      taken = BlockKeys(r).ReadCurveEndKey();
      break;
    case u'B':
      taken = BlockKeys(r).ReadBlockKey();
      break;
    case u's':
      taken = EntityKeys(r).ReadSolidKey();
      break;
    default:
      break;
  }
  // Any four fields no key took, even "sl 1 2 3", form a line.
  if (!taken && r.n == 4) EntityKeys(r).ReadLine();
}
