// The batch files that Tesuri writes for its line sets beside tesuri.exe, one per set that has a
// row to draw and per kind (tesuri-set05.bat, tesuri-set05-ends.bat): what they hold, how Tesuri
// knows its own, and their update. Toolkit-free; the messages are in SetBatchMessages.h.
//
// How Tesuri knows its own files: a file under one of these names counts as Tesuri's only when it
// is a regular file (links followed) of at most SetBatchOwnMaxLines lines whose last non-blank
// line is exactly the marker line of its set (SetBatchMarker), read with the text-file loader in
// code page 932 (or the encoding its byte-order mark names). Any other file under such a name was
// made by the drafter: it is never written over, renamed or removed, and an update that would have
// written it reports it as kept. Deleting the marker line is how a drafter keeps an edited copy
// under Tesuri's name. The marker's words therefore never change without the old ones still being
// recognised.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "LineSets.h"
#include "PlatformFiles.h"

/// The directive lines of a polyline batch file, as the release's tesuri-polyline.bat has them.
inline constexpr std::u16string_view SetBatchPolylineDirectives[] = {
    u"REM #jww",
    u"REM #cd",
    u"REM #zw",
    u"REM #h0",
    u"REM #99# 基準線の点を順に指示してください（閉じる形は最後に始点を指示）",
    u"REM #e"};

/// The directive lines of a batch file along selected lines, as the release's tesuri-along.bat has
/// them: a range selection with its prompt, then the point of the side.
inline constexpr std::u16string_view SetBatchAlongDirectives[] = {
    u"REM #jww",
    u"REM #cd",
    u"REM #zw",
    u"REM #h1",
    u"REM #hc 基準線にする線（壁の中心線など）を範囲選択してください",
    u"REM #1 壁を描く側（間隔が＋の側）を指示してください",
    u"REM #e"};

/// One kind of per-set batch file.
struct TSetBatchKind {
  std::u16string_view suffix;      ///< after "tesuri-setNN" in the name, before ".bat"
  std::u16string_view titleWords;  ///< the end of the title line
  std::span<const std::u16string_view> directives;  ///< the lines after "@echo off"
  std::u16string_view mode;    ///< the run-mode argument, before the set number
  std::u16string_view option;  ///< the argument after the set number; empty for none
};

/// Every kind, each written for every set that has a row to draw: the polyline, the polyline
/// that closes its ends, and the run along selected lines.
inline constexpr std::array<TSetBatchKind, 3> SetBatchKinds{{
    {u"", u"（連続指示）", SetBatchPolylineDirectives, u"2", u""},
    {u"-ends", u"（連続指示・端を閉じる）", SetBatchPolylineDirectives, u"2", u"ends"},
    {u"-along", u"（選んだ線に沿って）", SetBatchAlongDirectives, u"along", u""},
}};

/// Code units of a set's comment that a title carries; a longer comment is cut and ends in "…".
inline constexpr size_t SetBatchTitleCommentUnits = 40;
/// Lines that a file of Tesuri's own may have at most (its ten, and blank lines an editor added).
inline constexpr size_t SetBatchOwnMaxLines = 64;

/// The file name of set (1..20) of kind: "tesuri-set05.bat", "tesuri-set05-ends.bat".
std::u16string SetBatchFileName(int32_t set, const TSetBatchKind& kind);
/// The title, the first line's text after "@REM ": "Tesuri", the set's tab label, the comment
/// without blanks at its ends (when there is one; cut at SetBatchTitleCommentUnits code units,
/// then "…"), the kind's words: "Tesuri ⑤ 外壁 150（連続指示）". Made safe by Cp932SafeLine.
std::u16string SetBatchTitle(int32_t set, std::u16string_view comment, const TSetBatchKind& kind);
/// The marker line, the last line of every file Tesuri writes for set: a REM line in Japanese,
/// without "%" or "#".
std::u16string SetBatchMarker(int32_t set);
/// The lines of the batch file of set with comment, of kind: "@REM " and the title, "@echo off",
/// the kind's directives, the command ("%~dp0tesuri.exe" mode set [option]), the marker.
std::vector<std::u16string> SetBatchFileLines(int32_t set, std::u16string_view comment,
                                              const TSetBatchKind& kind);
/// The bytes of that file: code page 932, CR LF after every line.
std::string SetBatchFileBytes(int32_t set, std::u16string_view comment, const TSetBatchKind& kind);
/// True when path is a file Tesuri wrote for set (see the top of this header); false when it is
/// missing, unreadable, no regular file or the drafter's.
bool IsOwnSetBatchFile(const std::u16string& path, int32_t set);

/// A file that an update could not write or remove.
struct TSetBatchFailure {
  std::u16string name;  ///< the file name, without the folder
  Platform::ReplaceFailure why = Platform::ReplaceFailure::Other;  ///< Other for a removal
  bool removing = false;  ///< the file was to be removed, not written
};

/// What an update did; every list holds file names without the folder, in the order of set and
/// kind.
struct TSetBatchResult {
  std::u16string folder;                 ///< the folder, as given
  std::vector<std::u16string> written;   ///< written now: new, or changed
  std::vector<std::u16string> current;   ///< Tesuri's, already byte for byte what it would write
  std::vector<std::u16string> removed;   ///< Tesuri's, of a set that has no row to draw now
  std::vector<std::u16string> kept;      ///< the drafter's, under a name Tesuri would have written
  std::vector<TSetBatchFailure> failed;  ///< could not be written or removed, first failure first
};

/// Brings the per-set batch files in folder (ending in a separator, as TForm1::ExeDir) up to date
/// with sets (entries 1..20 as TForm1::LinTbl; entry 0 unused): for each set and kind, a set with
/// a row to draw gets its file written whole through a temporary file, unless the file is already
/// byte for byte that (then nothing is written) or the drafter's stands under the name (kept); a
/// set without one loses Tesuri's own file, never the drafter's. Goes on past a failure and
/// reports each; never throws.
TSetBatchResult UpdateSetBatchFiles(const std::u16string& folder,
                                    const std::array<TLineTable, LineSetCount + 1>& sets);
/// True when at least one per-set file of Tesuri's own stands in folder (only the names of
/// SetBatchFileName are probed); never throws.
bool SetBatchFilesExist(const std::u16string& folder);
