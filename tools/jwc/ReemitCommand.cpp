// `jwc reemit`: reads an exchange file, re-emits every entity with optional attribute
// overrides and rewrites the same file as the reply to the host.
#include "ReemitCommand.h"

#include "Context.h"
#include "Input.h"
#include "Utf.h"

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
  if (!g.SaveTempFile(Utf8ToUtf16(req.file))) {
    err << "jwc reemit: " << req.file << ": cannot write the file\n";
    return 1;
  }
  return 0;
}
