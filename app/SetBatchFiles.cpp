// The per-set batch files: their lines and bytes, the test of a file of Tesuri's own by its marker
// line, and the update of every set's files in a folder.
#include "SetBatchFiles.h"

#include <array>
#include <string>

#include "Cp932Forms.h"
#include "DialogLayout.h"
#include "FilesAndKeys.h"
#include "Number.h"
#include "Text.h"
#include "TextEncoders.h"
#include "TextFile.h"

namespace {

/// The comment as a title carries it: safe, without blanks at its ends, cut at
/// SetBatchTitleCommentUnits code units with "…" and no blank before it.
std::u16string TitleComment(std::u16string_view comment) {
  const std::u16string safe = Cp932SafeLine(comment);
  return CutMarked(TrimBlanks(safe), SetBatchTitleCommentUnits, true);
}

bool HasRowToDraw(const TLineTable& set) {
  for (int32_t r = 1; r <= LineRowCount; ++r) {
    if (set.pa[static_cast<size_t>(r)].DrawF) return true;
  }
  return false;
}

/// True when the regular file path holds exactly bytes.
bool SameBytes(const std::u16string& path, std::string_view bytes) {
  Platform::InputFile file;
  if (!file.Open(path) || file.Size() != bytes.size()) return false;
  std::string held(bytes.size() + 1, '\0');
  size_t got = 0;
  for (int64_t n = 0; (n = file.Read(held.data() + got, held.size() - got)) > 0;) {
    got += static_cast<size_t>(n);
    if (got == held.size()) break;
  }
  return got == bytes.size() && std::string_view(held.data(), got) == bytes;
}

/// Writes the file of one set and kind that has a row to draw, and notes what became of it.
void WriteOne(const std::u16string& folder, const std::u16string& name, int32_t set,
              std::string_view bytes, TSetBatchResult& result) {
  const std::u16string path = folder + name;
  if (Platform::FileExists(path) && !IsOwnSetBatchFile(path, set)) {
    result.kept.push_back(name);
    return;
  }
  if (SameBytes(path, bytes)) {
    result.current.push_back(name);
    return;
  }
  Platform::ReplaceFailure why = Platform::ReplaceFailure::None;
  if (Platform::ReplaceFileAtomically(path, bytes, &why)) {
    result.written.push_back(name);
  } else {
    result.failed.push_back({name, why, false});
  }
}

/// Removes Tesuri's own file of a set that has no row to draw; a drafter's stays unmentioned.
void RemoveOne(const std::u16string& folder, const std::u16string& name, int32_t set,
               TSetBatchResult& result) {
  const std::u16string path = folder + name;
  if (!IsOwnSetBatchFile(path, set)) return;
  if (TryDeleteFile(path)) {
    result.removed.push_back(name);
  } else {
    result.failed.push_back({name, Platform::ReplaceFailure::Other, true});
  }
}

/// Writes or removes the file of one set and kind; a failure, even of memory, is noted and the
/// update goes on.
void UpdateOne(const std::u16string& folder, int32_t set, const TLineTable& table,
               const TSetBatchKind& kind, TSetBatchResult& result) {
  const bool draws = HasRowToDraw(table);
  std::u16string name;
  try {
    name = SetBatchFileName(set, kind);
    if (draws) {
      WriteOne(folder, name, set, SetBatchFileBytes(set, table.Comment, kind), result);
    } else {
      RemoveOne(folder, name, set, result);
    }
  } catch (...) {
    try {
      result.failed.push_back({name, Platform::ReplaceFailure::Other, !draws});
    } catch (...) {
      // Out of memory even for the note: the file is left as it was, unreported.
    }
  }
}

}  // namespace

std::u16string SetBatchFileName(int32_t set, const TSetBatchKind& kind) {
  const std::u16string number = IntToText(set);
  return u"tesuri-set" + (number.size() < 2 ? u"0" + number : number) +
         std::u16string(kind.suffix) + u".bat";
}

std::u16string SetBatchTitle(int32_t set, std::u16string_view comment, const TSetBatchKind& kind) {
  std::u16string title = u"Tesuri ";
  title += DialogLayout::TabLabel(set);
  const std::u16string shown = TitleComment(comment);
  if (!shown.empty()) title += u" " + shown;
  title += kind.titleWords;
  return Cp932SafeLine(title);
}

std::u16string SetBatchMarker(int32_t set) {
  return u"REM Tesuri が線セット" + IntToText(set) +
         u"の設定から書いたファイルです。設定画面でＯＫを押すたびに書き直します。この行を消すと、"
         u"Tesuri はこのファイルに手を触れません。";
}

std::vector<std::u16string> SetBatchFileLines(int32_t set, std::u16string_view comment,
                                              const TSetBatchKind& kind) {
  std::vector<std::u16string> lines;
  lines.push_back(u"@REM " + SetBatchTitle(set, comment, kind));
  lines.emplace_back(u"@echo off");
  for (const std::u16string_view directive : kind.directives) lines.emplace_back(directive);
  std::u16string command =
      u"\"%~dp0tesuri.exe\" " + std::u16string(kind.mode) + u" " + IntToText(set);
  if (!kind.option.empty()) command += u" " + std::u16string(kind.option);
  lines.push_back(command);
  lines.push_back(SetBatchMarker(set));
  return lines;
}

std::string SetBatchFileBytes(int32_t set, std::u16string_view comment, const TSetBatchKind& kind) {
  return EncodeTextLines(SetBatchFileLines(set, comment, kind), false);
}

bool IsOwnSetBatchFile(const std::u16string& path, int32_t set) {
  try {
    size_t lines = 0;
    std::u16string last;
    TextEncoding enc = TextEncoding::Ansi;
    const bool read = LoadFirstTextLines(path, SetBatchOwnMaxLines + 1, enc,
                                         [&lines, &last](std::u16string_view line) {
                                           ++lines;
                                           if (!TrimBlanks(line).empty()) last = line;
                                         });
    return read && lines <= SetBatchOwnMaxLines && last == SetBatchMarker(set);
  } catch (...) {
    return false;  // out of memory: not known to be Tesuri's, so left alone
  }
}

TSetBatchResult UpdateSetBatchFiles(const std::u16string& folder,
                                    const std::array<TLineTable, LineSetCount + 1>& sets) {
  TSetBatchResult result;
  try {
    result.folder = folder;
  } catch (...) {
    // Out of memory: the report names no folder, the files are still brought up to date.
  }
  for (int32_t set = 1; set <= LineSetCount; ++set) {
    for (const TSetBatchKind& kind : SetBatchKinds) {
      UpdateOne(folder, set, sets[static_cast<size_t>(set)], kind, result);
    }
  }
  return result;
}

bool SetBatchFilesExist(const std::u16string& folder) {
  try {
    for (int32_t set = 1; set <= LineSetCount; ++set) {
      for (const TSetBatchKind& kind : SetBatchKinds) {
        if (IsOwnSetBatchFile(folder + SetBatchFileName(set, kind), set)) return true;
      }
    }
  } catch (...) {
    // Out of memory: no file is known to be Tesuri's.
  }
  return false;
}
