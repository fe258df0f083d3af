// `jwc reemit`: reads an exchange file, re-emits every entity with optional attribute
// overrides and rewrites the same file as the reply to the host.
#include "ReemitCommand.h"

#include <string>
#include <string_view>

#include "Context.h"
#include "Input.h"
#include "Output.h"
#include "Platform.h"

namespace {

/// S_EntAll or S_EntAllp with the request's overrides.
void Reemit(const ReemitRequest& req, TJGdata& g) {
  if (req.polylines) {
    g.S_EntAllp(req.layerGroup, req.layer, req.color, req.lineType, req.width, req.textColor,
                req.cc, req.solidRgb);
  } else {
    g.S_EntAll(req.layerGroup, req.layer, req.color, req.lineType, req.width, req.textColor, req.cc,
               req.solidRgb);
  }
}

/// Re-emits the drawing into a temporary file beside the user's file, in the encoding the file
/// came in, and renames it over the file; false on failure, and then the file is as it was.
bool ReplaceWithReemission(const ReemitRequest& req, const std::u16string& file, TJGdata& g,
                           Platform::ReplaceFailure& why) {
  // A temporary file and a rename, never a truncate in place, so a read-only file or a full
  // disk leaves the old file whole; UTF-16 goes back as UTF-16, losing no character. The reply
  // is written as it is made, so it never sits in memory; a re-emission that stops part way
  // gives up the temporary file.
  return Platform::ReplaceFileAtomically(
      file,
      [&](const auto& write) {
        g.BeginReplyStream(g.FileEncoding, write);
        bool done = false;
        try {
          Reemit(req, g);
          done = !g.EntAllStopped();
        } catch (...) {
          // Ended below, so that nothing writes to the temporary file once it is gone.
        }
        return g.EndReplyStream() && done;
      },
      &why);
}

}  // namespace

int RunReemit(const ReemitRequest& req, std::ostream& err) {
  TJGdata g;
  if (!ReadExchangeFile(req.file, g, "jwc reemit", err)) return 1;
  g.S_Init();
  const std::u16string file = FileNameOfArgument(req.file);
  Platform::ReplaceFailure why = Platform::ReplaceFailure::Other;
  if (ReplaceWithReemission(req, file, g, why)) return 0;
  if (g.EntAllStopped()) {
    // Memory ran out, or Escape was pressed (Windows), part way through.
    err << "jwc reemit: " << req.file
        << ": the re-emission stopped (out of memory or Escape); the file is left as it was\n";
  } else {
    err << "jwc reemit: " << req.file << ": cannot write the file: " << WhyNotWritten(file, why)
        << "; it is left as it was\n";
  }
  return 1;
}
