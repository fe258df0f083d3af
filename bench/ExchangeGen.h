// Generator of large, realistic exchange files for the benchmarks: every key the reader knows,
// polylines, dimensions and Japanese texts, in UTF-8 with mark or in CP932 without.
#pragma once

#include <cstdint>
#include <string>

struct ExchangeGenStats {
  int64_t entities = 0;  ///< entities the reader will store
  int64_t lines = 0;     ///< lines written
  int64_t bytes = 0;     ///< size of the file
};

/// Writes an exchange file of about `entities` entities to path (UTF-8 with mark when utf8,
/// else CP932 without mark). The content depends only on entities and seed. Streams its
/// output, so its own memory stays small. False when the file cannot be written.
bool GenerateExchangeFile(const std::string& path, int64_t entities, bool utf8, uint32_t seed,
                          ExchangeGenStats& stats);
