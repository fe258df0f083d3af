// `jwc reemit`: reads an exchange file, re-emits every entity with optional attribute
// overrides and rewrites the same file as the reply to the host.
#include "ReemitCommand.h"

#include <string>
#include <string_view>

#include "Context.h"
#include "Input.h"
#include "Platform.h"
#include "Utf.h"

namespace {

/// Replaces the user's file with the queue in the encoding the file came in; false on failure,
/// and then the file is as it was.
bool ReplaceWithQueue(const std::string& file, const TJGdata& g) {
  try {
    // A temporary file and a rename, never a truncate in place, so a read-only file or
    // a full disk leaves the old file whole; UTF-16 goes back as UTF-16, losing no character.
    // The reply is encoded straight into the temporary file, so it never exists twice in memory.
    return Platform::ReplaceFileAtomically(Utf8ToUtf16(file), [&g](const auto& write) {
      return g.EncodeReply(g.FileEncoding, write);
    });
  } catch (...) {
    return false;  // out of memory for the file name
  }
}

}  // namespace

int RunReemit(const ReemitRequest& req, std::ostream& err) {
  TJGdata g;
  if (!ReadExchangeFile(req.file, g, "jwc reemit", err)) return 1;
  g.S_Init();
  if (req.polylines) {
    g.S_EntAllp(req.layerGroup, req.layer, req.color, req.lineType, req.width, req.textColor,
                req.cc, req.solidRgb);
  } else {
    g.S_EntAll(req.layerGroup, req.layer, req.color, req.lineType, req.width, req.textColor, req.cc,
               req.solidRgb);
  }
  // A re-emission stopped part way (memory ran out, or Escape on Windows) dropped its reply.
  if (g.EntAllStopped()) {
    err << "jwc reemit: " << req.file
        << ": the re-emission stopped (out of memory or Escape); the file is left as it was\n";
    return 1;
  }
  if (!ReplaceWithQueue(req.file, g)) {
    err << "jwc reemit: " << req.file << ": cannot write the file; it is left as it was\n";
    return 1;
  }
  return 0;
}
