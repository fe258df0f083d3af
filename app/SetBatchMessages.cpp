// The messages on an update of the per-set batch files: the one-line notice and error assembled
// from parts that are added while they fit, and the full report.
#include "SetBatchMessages.h"

#include <string_view>
#include <vector>

#include "Number.h"

namespace {

std::u16string Count(size_t n) { return IntToText(static_cast<int32_t>(n)); }

/// "（first ほか）", or "（first）" for a list of one.
std::u16string FirstName(const std::vector<std::u16string>& names) {
  if (names.empty()) return {};
  return u"（" + names.front() + (names.size() > 1 ? u" ほか）" : u"）");
}

/// names joined by "、".
std::u16string AllNames(const std::vector<std::u16string>& names) {
  std::u16string all;
  for (const std::u16string& name : names) {
    if (!all.empty()) all += u"、";
    all += name;
  }
  return all;
}

/// line with part added when the two fit into one message line.
void AddIfRoom(std::u16string& line, std::u16string_view part) {
  if (line.size() + part.size() <= SetBatchLineUnits) line += part;
}

/// The first sentence of the notice; empty when the update only failed.
std::u16string NoticeHead(const TSetBatchResult& r) {
  if (!r.written.empty()) {
    return u"線セットのバッチファイルを " + Count(r.written.size()) + u" 個書きました" +
           FirstName(r.written) + u"。";
  }
  if (!r.current.empty()) {
    return u"線セットのバッチファイル " + Count(r.current.size()) + u" 個は最新です" +
           FirstName(r.current) + u"。";
  }
  if (!r.removed.empty()) {
    return u"描く行のなくなった線セットのバッチファイルを " + Count(r.removed.size()) +
           u" 個消しました" + FirstName(r.removed) + u"。";
  }
  if (!r.kept.empty()) {
    return u"同じ名前の手作りのファイルがあるので、線セットのバッチファイル " +
           Count(r.kept.size()) + u" 個は書きませんでした" + FirstName(r.kept) + u"。";
  }
  if (r.failed.empty()) {
    return u"描く行のある線セットがないので、線セットのバッチファイルはありません。";
  }
  return {};
}

std::u16string ShortReason(const TSetBatchFailure& f) {
  if (f.removing) return u"消せません";
  switch (f.why) {
    case Platform::ReplaceFailure::ReadOnly:
      return u"読み取り専用";
    case Platform::ReplaceFailure::NoRoom:
      return u"ディスクがいっぱい";
    case Platform::ReplaceFailure::NotAFile:
      return u"同じ名前のフォルダーなど";
    default:
      return u"書き込めません";
  }
}

std::u16string LongReason(const TSetBatchFailure& f) {
  if (f.removing) {
    return u"消せませんでした（フォルダーが読み取り専用、ほかのプログラムが使用中など）。";
  }
  switch (f.why) {
    case Platform::ReplaceFailure::ReadOnly:
      return u"ファイルかフォルダーが読み取り専用か、書き込みが許可されていません。";
    case Platform::ReplaceFailure::NoRoom:
      return u"ディスクの空き容量が足りません。";
    case Platform::ReplaceFailure::NotAFile:
      return u"同じ名前のフォルダーなど、ファイルでないものがあります。";
    default:
      return u"書き込めませんでした（フォルダーが見つからない、ほかのプログラムが使用中など）。";
  }
}

/// The report's line for one list: its heading and every name; nothing for an empty list.
void AddList(std::u16string& text, std::u16string_view heading,
             const std::vector<std::u16string>& names) {
  if (names.empty()) return;
  text += u"\n";
  text += heading;
  text += u"：";
  text += AllNames(names);
}

}  // namespace

std::u16string SetBatchNotice(const TSetBatchResult& result) {
  std::u16string line = NoticeHead(result);
  if (line.empty()) return line;
  // Files of Tesuri's own stand in the folder now; the head names them.
  const bool standing = !result.written.empty() || !result.current.empty();
  const std::u16string removed = Count(result.removed.size());
  const std::u16string kept = Count(result.kept.size());
  if (standing && !result.removed.empty() && !result.kept.empty()) {
    AddIfRoom(line,
              u"描く行のない " + removed + u" 個は消し、手作りの " + kept + u" 個は残しました。");
  } else if (standing && !result.removed.empty()) {
    AddIfRoom(line, u"描く行のない " + removed + u" 個は消しました。");
  } else if ((standing || !result.removed.empty()) && !result.kept.empty()) {
    AddIfRoom(line, u"手作りの同名ファイル " + kept + u" 個は残しました。");
  }
  if (standing) AddIfRoom(line, u"外部変形の一覧から選べます。");
  return line;
}

std::u16string SetBatchError(const TSetBatchResult& result) {
  if (result.failed.empty()) return {};
  bool allRemovals = true;
  for (const TSetBatchFailure& f : result.failed) allRemovals = allRemovals && f.removing;
  const TSetBatchFailure& first = result.failed.front();
  return u"線セットのバッチファイル " + Count(result.failed.size()) +
         (allRemovals ? u" 個を消せませんでした（" : u" 個を書けませんでした（") + first.name +
         u"：" + ShortReason(first) + u"）。";
}

std::u16string SetBatchReport(const TSetBatchResult& result) {
  std::u16string text = u"線セットのバッチファイル（フォルダー：" + result.folder + u"）";
  AddList(text, u"書いたファイル", result.written);
  AddList(text, u"最新のままのファイル", result.current);
  AddList(text, u"消したファイル（描く行がなくなった線セット）", result.removed);
  AddList(text, u"書き換えなかった手作りのファイル", result.kept);
  if (!result.kept.empty()) {
    text += u"\n　Tesuri に書かせるには、そのファイルを別の名前に変えてください。";
  }
  if (!result.failed.empty()) {
    text += u"\nできなかったファイル：";
    for (const TSetBatchFailure& f : result.failed)
      text += u"\n　" + f.name + u"：" + LongReason(f);
    text += u"\n　フォルダーに書き込めるようにしてから、設定画面でもう一度ＯＫを押してください。";
  }
  if (result.written.empty() && result.current.empty() && result.removed.empty() &&
      result.kept.empty() && result.failed.empty()) {
    text += u"\n描く行のある線セットがないので、線セットのバッチファイルはありません。";
  }
  return text;
}
