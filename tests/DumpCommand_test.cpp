// Tests of `jwc dump` in-process: the document byte for byte (extreme numbers, escapes, every
// entity kind), an empty drawing, a document written in pieces as it goes, and a failed write.
#include "DumpCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>

#include "TestUtil.h"

namespace {

namespace fs = std::filesystem;

std::string Fixture(const char* name) { return (fs::path(TEST_DATA_DIR) / name).string(); }

/// A stream buffer that keeps what it is given and the size of the largest single piece; after
/// failAfter bytes it refuses everything.
class PieceRecorder : public std::streambuf {
 public:
  explicit PieceRecorder(size_t failAfter = std::string::npos) : failAfter_(failAfter) {}
  const std::string& Text() const { return text_; }
  size_t LargestPiece() const { return largest_; }
  size_t Refused() const { return refused_; }

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const auto size = static_cast<size_t>(n);
    if (text_.size() + size > failAfter_) {
      ++refused_;
      return 0;
    }
    text_.append(s, size);
    largest_ = std::max(largest_, size);
    return n;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  size_t failAfter_;
  std::string text_;
  size_t largest_ = 0;
  size_t refused_ = 0;
};

}  // namespace

// Extreme and negative-zero numbers, JSON escapes of quotes, backslashes and control characters,
// a character beyond the BMP, and one entity of every kind, against the document as written.
TEST(RunDump, WritesTheDocumentByteForByte) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunDump(Fixture("dump_extremes.txt"), out, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), ReadBytes(fs::path(TEST_DATA_DIR) / "dump_extremes.json"));
}

TEST(RunDump, EmptyDrawingEndsWithAnEmptyEntityArray) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunDump(Fixture("textfile_empty.txt"), out, err), 0);
  const std::string text = out.str();
  const std::string tail = "  \"EntN\": 0,\n  \"entities\": []\n}\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_NE(text.find("    \"points\": []\n"), std::string::npos);
  EXPECT_TRUE(nlohmann::json::parse(text)["entities"].empty());
}

// The whole document was built in memory and written at once, about 107 times the
// file's size; it goes out in pieces as it is made.
TEST(RunDump, WritesALargeDocumentInPieces) {
  const TempDir dir("tesuri-dump");
  const fs::path file = dir.Path() / "many_lines.txt";
  {
    std::ofstream in(file, std::ios::binary);
    for (int k = 0; k < 30000; ++k) in << k << " 2.5 -3 4e10\r\n";
  }
  PieceRecorder recorder;
  std::ostream out(&recorder);
  std::ostringstream err;
  ASSERT_EQ(RunDump(file.string(), out, err), 0);
  EXPECT_EQ(err.str(), "");
  const std::string& text = recorder.Text();
  EXPECT_GT(text.size(), size_t{4} << 20);
  EXPECT_LE(recorder.LargestPiece(), size_t{1} << 20);
  const auto j = nlohmann::json::parse(text);
  ASSERT_EQ(j["entities"].size(), 30000u);
  EXPECT_EQ(j["entities"][29999]["x1"], 29999.0);
  EXPECT_EQ(j["entities"][29999]["y2"], 4e10);
}

TEST(RunDump, FailedWriteIsOneLineAndStopsTheDump) {
  PieceRecorder recorder(100);
  std::ostream out(&recorder);
  std::ostringstream err;
  EXPECT_EQ(RunDump(Fixture("dump_extremes.txt"), out, err), 1);
  EXPECT_EQ(err.str(), "jwc dump: cannot write to standard output\n");
  EXPECT_LE(recorder.Text().size(), 100u);
  EXPECT_LE(recorder.Refused(), 1u);
}
