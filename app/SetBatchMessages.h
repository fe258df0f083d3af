// The Japanese words for what an update of the per-set batch files did (SetBatchFiles.h): a
// notice and an error for the host's one-line notice, and the full report for standard error or a
// message box. Toolkit-free.
#pragma once

#include <cstddef>
#include <string>

#include "SetBatchFiles.h"

/// Code units a one-line message (SetBatchNotice, SetBatchError) has at most.
inline constexpr size_t SetBatchLineUnits = 80;

/// One line of at most SetBatchLineUnits code units on what went well: how many files were
/// written (or were already up to date) with the first name, then, where room is left, how many
/// were removed and how many of the drafter's were kept, and that the files are in the host's
/// list; a line saying there is no file when no set has a row to draw. Empty when the update
/// did nothing but fail (SetBatchError tells that).
std::u16string SetBatchNotice(const TSetBatchResult& result);
/// One line of at most SetBatchLineUnits code units when a file could not be written or removed:
/// how many, the first one's name and a short reason; empty when nothing failed.
std::u16string SetBatchError(const TSetBatchResult& result);
/// The full report, lines separated by LF, no LF at the end: the folder, then one line per list
/// of SetBatchResult that is not empty naming all its files, each failure on a line of its own
/// with its reason, and what to do about failures and about the drafter's files.
std::u16string SetBatchReport(const TSetBatchResult& result);
