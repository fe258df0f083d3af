// `jwc reemit`: reads an exchange file, re-emits every entity with optional attribute
// overrides and rewrites the same file as the reply to the host.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

/// What `jwc reemit` is asked for. An override of -1 keeps each entity's own value (layer group
/// and layer: any value outside 0..15 does).
struct ReemitRequest {
  std::string file;        ///< exchange file, read and rewritten
  bool polylines = false;  ///< S_EntAllp: the lines of each polyline as one "pl" ... "#" block
  int32_t layerGroup = -1;
  int32_t layer = -1;
  int32_t color = -1;
  int32_t lineType = -1;
  int32_t width = -1;
  int32_t textColor = -1;
  int32_t cc = -1;
  int32_t solidRgb = -1;  ///< packed RGB, used when color is 10
};

/// Runs `jwc reemit`: OpenTempFile, S_Init, S_EntAll or S_EntAllp with the overrides, then
/// replaces the same file (a link: its target) through a temporary file and a rename, in the
/// encoding it came in (legacy code page, UTF-8, UTF-16 LE or BE, each with its mark as read).
/// Returns 0 on success; 1 with one line on err when the file cannot be read or written (a
/// read-only file, a full disk) or the re-emission stopped part way (memory ran out, or Escape
/// was pressed); the file is then left byte-identical.
int RunReemit(const ReemitRequest& req, std::ostream& err);
