// Fuzz target over the exchange file: its bytes are read, every entity is re-emitted with
// S_EntAll and with S_EntAllp under overrides picked from the input, the reply is saved and read
// back. Beyond the sanitizers: the reply is written and reads back, and no number in it was a
// NaN or an infinity written as "0".
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Context.h"
#include "FuzzUtil.h"

namespace {

/// The eight overrides of S_EntAll: layer group, layer, colour, line type, width, text colour,
/// cc, solid RGB.
using Overrides = std::array<int32_t, 8>;

/// Keep everything; plain overrides; colour 10 with a solid colour; values out of every range.
constexpr std::array<Overrides, 4> kOverrides{{
    {-1, -1, -1, -1, -1, -1, -1, -1},
    {3, 9, 5, 2, 7, 4, 3, -1},
    {15, 0, 10, 31, 0, 0, 8, 0x00FF80},
    {16, -2, 0x7FFFFFFF, -5, 40000, 1000, 99, -7},
}};

/// Overrides for this input: chosen by its length, so the engine reaches every set.
const Overrides& PickOverrides(size_t size) { return kOverrides[size % kOverrides.size()]; }

void ReemitSaveAndReadBack(const std::filesystem::path& in, const Overrides& o, bool polylines) {
  TJGdata g;
  if (!g.OpenTempFile(in.u16string())) return;  // refused: a mark its content breaks
  g.S_Init();
  if (polylines) {
    g.S_EntAllp(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
  } else {
    g.S_EntAll(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
  }
  const std::filesystem::path out = Fuzz::Scratch().File("reply.txt");
  Fuzz::Check(g.SaveTempFile(out.u16string()), "the reply is written");
  TJGdata back;
  Fuzz::Check(back.OpenTempFile(out.u16string()), "the reply reads back");
  Fuzz::Check(back.MojiCode == g.MojiCode, "the reply keeps the encoding");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int64_t nonFinite = NonFiniteWritten();
  const std::filesystem::path in = Fuzz::WriteScratch("JWC_TEMP.TXT", bytes);
  const Overrides& o = PickOverrides(size);
  ReemitSaveAndReadBack(in, o, false);
  ReemitSaveAndReadBack(in, o, true);
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
