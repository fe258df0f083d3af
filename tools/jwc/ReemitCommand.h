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
/// SaveTempFile over the same file in the encoding it came in. Returns 0 on success; 1 with one
/// line on err when the file cannot be read (it is then left untouched) or written.
int RunReemit(const ReemitRequest& req, std::ostream& err);
