// Tests of the messages on an update of the per-set batch files: exact words for the usual
// outcomes, the one-line messages within their length for the longest inputs, and the report.
#include "SetBatchMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::u16string>;

/// n names of the longest form a kind could give ("tesuri-set20-" and a long suffix).
Names LongNames(size_t n) { return Names(n, u"tesuri-set20-along-ends.bat"); }

// Builds one entry of the failed list. The braces fill the members by position, so the order name,
// reason, removing has to stay that of TSetBatchFailure; removing is true when a file could not be
// deleted and false when it could not be written.
TSetBatchFailure Failure(const char16_t* name, Platform::ReplaceFailure why, bool removing) {
  return {name, why, removing};
}

struct NoticeCase {
  const char* name;
  TSetBatchResult result;
  // The exact text expected; empty when the notice has nothing to say.
  std::u16string notice;
};

// Each result is filled by position: folder, written, current, removed, kept, failed. A notice
// quotes just the first name of one list and adds ほか when that list holds more, so later entries
// can be fillers such as "a". In "written, removed and kept" the lists hold 2, 1, 2 and 1 names:
// the text gives 2, 2 and 1 and passes over the current file. With failures alone the notice is
// empty, since SetBatchError reports those.
const NoticeCase kNoticeCases[] = {
    {"six written",
     {u"/", {u"tesuri-set01.bat", u"a", u"b", u"c", u"d", u"e"}, {}, {}, {}, {}},
     u"線セットのバッチファイルを 6 個書きました（tesuri-set01.bat ほか）。"
     u"外部変形の一覧から選べます。"},
    {"one written",
     {u"/", {u"tesuri-set03-ends.bat"}, {}, {}, {}, {}},
     u"線セットのバッチファイルを 1 個書きました（tesuri-set03-ends.bat）。"
     u"外部変形の一覧から選べます。"},
    {"written, removed and kept",
     {u"/", {u"tesuri-set01.bat", u"a"}, {u"b"}, {u"c", u"d"}, {u"e"}, {}},
     u"線セットのバッチファイルを 2 個書きました（tesuri-set01.bat ほか）。"
     u"描く行のない 2 個は消し、手作りの 1 個は残しました。"},
    {"written and removed",
     {u"/", {u"tesuri-set20-ends.bat"}, {}, {u"c", u"d"}, {}, {}},
     u"線セットのバッチファイルを 1 個書きました（tesuri-set20-ends.bat）。描く行のない 2 "
     u"個は消しました。"
     u"外部変形の一覧から選べます。"},
    {"removed and kept",
     {u"/", {}, {}, {u"tesuri-set02.bat"}, {u"tesuri-set03.bat"}, {}},
     u"描く行のなくなった線セットのバッチファイルを 1 個消しました（tesuri-set02.bat）。"
     u"手作りの同名ファイル 1 個は残しました。"},
    {"all up to date",
     {u"/", {}, {u"tesuri-set01.bat", u"a"}, {}, {}, {}},
     u"線セットのバッチファイル 2 個は最新です（tesuri-set01.bat ほか）。"
     u"外部変形の一覧から選べます。"},
    {"only removed",
     {u"/", {}, {}, {u"tesuri-set02.bat", u"a"}, {}, {}},
     u"描く行のなくなった線セットのバッチファイルを 2 個消しました（tesuri-set02.bat ほか）。"},
    {"only the drafter's",
     {u"/", {}, {}, {}, {u"tesuri-set02.bat"}, {}},
     u"同じ名前の手作りのファイルがあるので、線セットのバッチファイル 1 個は書きませんでした"
     u"（tesuri-set02.bat）。"},
    {"no set draws",
     {u"/", {}, {}, {}, {}, {}},
     u"描く行のある線セットがないので、線セットのバッチファイルはありません。"},
    {"only failures",
     {u"/", {}, {}, {}, {}, {Failure(u"a", Platform::ReplaceFailure::Other, false)}},
     u""},
};

TEST(SetBatchNotice, SaysWhatWasWrittenRemovedAndKept) {
  for (const NoticeCase& c : kNoticeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SetBatchNotice(c.result), c.notice);
  }
}

TEST(SetBatchError, NamesTheFirstFailureShortly) {
  TSetBatchResult r;
  // A result without failures gives an empty error line.
  EXPECT_EQ(SetBatchError(r), u"");
  r.failed = {Failure(u"tesuri-set02.bat", Platform::ReplaceFailure::ReadOnly, false),
              Failure(u"tesuri-set01.bat", Platform::ReplaceFailure::Other, true)};
  // The count covers both failures, but the verb, name and reason come from the first one. The
  // write failure stands first, so the text says 2 files could not be written although the second
  // entry is a removal.
  EXPECT_EQ(SetBatchError(r),
            u"線セットのバッチファイル 2 個を書けませんでした（tesuri-set02.bat：読み取り専用）。");
  // With the removal first the verb changes to deleting, and the reason Other is worded for a
  // removal too.
  r.failed = {Failure(u"tesuri-set01.bat", Platform::ReplaceFailure::Other, true)};
  EXPECT_EQ(SetBatchError(r),
            u"線セットのバッチファイル 1 個を消せませんでした（tesuri-set01.bat：消せません）。");
}

// Every one-line message fits the host's notice line, whatever the counts and names.
TEST(SetBatchMessages, OneLineMessagesFitForTheLongestInputs) {
  // More than the 40 files that twenty sets of two kinds can have, so the counts take 3 digits.
  const size_t sizes[] = {0, 1, 100};
  const Platform::ReplaceFailure whys[] = {
      Platform::ReplaceFailure::ReadOnly, Platform::ReplaceFailure::NoRoom,
      Platform::ReplaceFailure::NotAFile, Platform::ReplaceFailure::Other};
  // Three sizes for each of five lists give 243 combinations, each tried with five different first
  // failures.
  for (const size_t w : sizes) {
    for (const size_t c : sizes) {
      for (const size_t rm : sizes) {
        for (const size_t k : sizes) {
          for (const size_t f : sizes) {
            SCOPED_TRACE(std::to_string(w) + " " + std::to_string(c) + " " + std::to_string(rm) +
                         " " + std::to_string(k) + " " + std::to_string(f));
            TSetBatchResult r{u"/", LongNames(w), LongNames(c), LongNames(rm), LongNames(k), {}};
            // The first failure, which the error line names, of every kind in turn.
            for (size_t first = 0; first <= 4; ++first) {
              r.failed.clear();
              for (size_t n = 0; n < f; ++n) {
                // Kinds 0 to 3 are write failures with the four reasons in turn; kind 4 is a
                // removal, for which kind % 4 wraps round to ReadOnly. With first = 3 the list
                // runs 3, 4, 0, 1 and so on, so it opens with a write failure of reason Other.
                const size_t kind = (first + n) % 5;
                r.failed.push_back({LongNames(1)[0], whys[kind % 4], kind == 4});
              }
              for (const std::u16string& line : {SetBatchNotice(r), SetBatchError(r)}) {
                // The length is counted in UTF-16 code units, not in characters or bytes.
                EXPECT_LE(line.size(), SetBatchLineUnits) << line.size();
                EXPECT_EQ(line.find_first_of(u"\r\n"), std::u16string::npos);
              }
            }
          }
        }
      }
    }
  }
}

TEST(SetBatchReport, NamesEveryFileAndReason) {
  const TSetBatchResult r{u"C:\\Jww\\Tesuri\\",
                          {u"tesuri-set01.bat", u"tesuri-set01-ends.bat"},
                          {u"tesuri-set02.bat"},
                          {u"tesuri-set03.bat"},
                          {u"tesuri-set04.bat"},
                          {Failure(u"tesuri-set05.bat", Platform::ReplaceFailure::NoRoom, false),
                           Failure(u"tesuri-set06.bat", Platform::ReplaceFailure::Other, true)}};
  // Unlike the notice, the report lists every name under a heading for its outcome, in the order
  // of the result's lists. Advice follows the kept files and the failures, and the last line has
  // no line break after it.
  EXPECT_EQ(
      SetBatchReport(r),
      u"線セットのバッチファイル（フォルダー：C:\\Jww\\Tesuri\\）\n"
      u"書いたファイル：tesuri-set01.bat、tesuri-set01-ends.bat\n"
      u"最新のままのファイル：tesuri-set02.bat\n"
      u"消したファイル（描く行がなくなった線セット）：tesuri-set03.bat\n"
      u"書き換えなかった手作りのファイル：tesuri-set04.bat\n"
      u"　Tesuri に書かせるには、そのファイルを別の名前に変えてください。\n"
      u"できなかったファイル：\n"
      u"　tesuri-set05.bat：ディスクの空き容量が足りません。\n"
      u"　tesuri-set06.bat：消せませんでした（フォルダーが読み取り専用、ほかのプログラムが使用中"
      u"など）。\n"
      u"　フォルダーに書き込めるようにしてから、設定画面でもう一度ＯＫを押してください。");
  // Headings of empty lists are left out; the folder line remains, followed by the sentence that
  // no set has rows to draw.
  EXPECT_EQ(SetBatchReport(TSetBatchResult{u"/", {}, {}, {}, {}, {}}),
            u"線セットのバッチファイル（フォルダー：/）\n"
            u"描く行のある線セットがないので、線セットのバッチファイルはありません。");
}

}  // namespace
