// Tests of the release's read-me, the one text a drafter reads: every line fits a window 100
// columns wide in a Japanese font, and it sends nobody to help that only exists in English.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "TestUtil.h"
#include "Utf.h"

namespace {

/// Columns a line takes in a Japanese font: ASCII, Latin and half-width katakana one, every other
/// character (kana, kanji, full-width forms, ①, →) two; a surrogate pair one character.
size_t Columns(std::u16string_view line) {
  size_t columns = 0;
  for (size_t k = 0; k < line.size(); ++k) {
    const char16_t c = line[k];
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < line.size()) ++k;
    const bool narrow = c < 0x1100 || (c >= 0xFF61 && c <= 0xFF9F);
    columns += narrow ? 1 : 2;
  }
  return columns;
}

TEST(ReadMeText, EveryLineFitsAHundredColumns) {
  const std::string text = ReadBytes(std::filesystem::path(SHIPPED_BATCH_DIR) / "README.txt");
  ASSERT_FALSE(text.empty());
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_LE(Columns(Utf8ToUtf16(line)), 100u) << "line " << number << ": " << line;
  }
  EXPECT_GT(number, 20);
}

TEST(ReadMeText, NamesTheHostsMenuAndSendsNobodyToEnglishHelp) {
  const std::string text = ReadBytes(std::filesystem::path(SHIPPED_BATCH_DIR) / "README.txt");
  EXPECT_NE(text.find("［その他］→［外部変形］"), std::string::npos);
  EXPECT_NE(text.find("実行されなかった"), std::string::npos);
  EXPECT_NE(text.find("tesuri-sets.bat"), std::string::npos);
  EXPECT_EQ(text.find("--help"), std::string::npos);
}

TEST(ReadMeColumns, CountsWideCharactersTwice) {
  EXPECT_EQ(Columns(u"abc"), 3u);
  EXPECT_EQ(Columns(u"外部変形"), 8u);
  EXPECT_EQ(Columns(u"①－ｱ"), 5u);
  EXPECT_EQ(Columns(u"\U0001F600x"), 3u);
}

}  // namespace
