// Fuzz target over the exchange file, in memory: its bytes are read in the piece size the input
// chooses and in whole, every entity is re-emitted with S_EntAll or S_EntAllp under overrides
// picked from the input, the reply is saved and read back, re-emitted and read back again. Beyond
// the sanitizers: the piece size changes nothing the reader stores; the reply is written, reads
// back and keeps the encoding; from the first reply on the re-emission is a fixed point (the second
// and third reading hold the same entities); and no number was a NaN or an infinity written as "0".
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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

constexpr char16_t kInput[] = u"JWC_TEMP.TXT";
constexpr char16_t kReply[] = u"reply.txt";

/// Reads file into g in pieces of at most piece bytes; whether the reader took it.
bool Read(TJGdata& g, const std::u16string& file, size_t piece) {
  const Fuzz::PieceSize pieces(piece);
  return g.OpenTempFile(file);
}

/// Re-emits everything g holds as a new reply, saves it to the reply file and returns its bytes.
std::string ReemitAndSave(TJGdata& g, const Overrides& o, bool polylines) {
  g.S_Init();
  if (polylines) {
    g.S_EntAllp(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
  } else {
    g.S_EntAll(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7]);
  }
  Fuzz::Check(g.SaveTempFile(kReply), "the reply is written");
  const std::string reply = Fuzz::FileBytes(kReply);
  Fuzz::Check(reply == Fuzz::ReplyBytes(g), "the reply holds what the queue encodes");
  return reply;
}

/// The reply of `first`, read back and re-emitted twice: the second and the third reading must
/// hold the same entities (the first reply has dropped what the output commands refuse and
/// rounded every number to the digits that are written, so nothing may change after it).
void CheckReemissionStable(TJGdata& first, const Overrides& o, bool polylines) {
  ReemitAndSave(first, o, polylines);
  TJGdata second;
  Fuzz::Check(Read(second, kReply, 0), "the reply reads back");
  Fuzz::Check(second.MojiCode == first.MojiCode, "the reply keeps the encoding");
  ReemitAndSave(second, o, polylines);
  TJGdata third;
  Fuzz::Check(Read(third, kReply, 0), "the second reply reads back");
  Fuzz::Check(Fuzz::ReemittedDigest(second) == Fuzz::ReemittedDigest(third),
              "a re-emitted reply reads back to the same entities");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int64_t nonFinite = NonFiniteWritten();
  Platform::MemoryFiles& files = Fuzz::Files();
  files.Clear();
  files.Put(kInput, std::string(bytes));
  const size_t piece = Fuzz::PieceSizeFor(bytes);
  const bool taken = Fuzz::CheckPieceSizeChangesNothing(kInput, piece, size % 16);
  TJGdata g;
  const bool read = Read(g, kInput, piece);
  Fuzz::Check(read == taken, "the reader takes the files that the text layer takes");
  if (!read) {
    static const std::string untouched = Fuzz::ContextDigest(TJGdata());
    Fuzz::Check(Fuzz::ContextDigest(g) == untouched, "a refused file leaves the context as it was");
  }
  // Each input takes one of the two re-emissions, chosen with the overrides by its length.
  if (read) CheckReemissionStable(g, PickOverrides(size), size % 8 >= 4);
  Fuzz::CheckNoNonFiniteWritten(nonFinite);
  return 0;
}
