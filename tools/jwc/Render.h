// Pictures of exchange files: everything a drawing context holds as one SVG picture, the
// before/after view of a drawing run, and the `jwc render` command that writes them.
#pragma once

#include <ostream>
#include <string>

#include "Context.h"

/// Largest magnitude of a coordinate, radius or text length that is drawn, in drawing units.
/// An entity with a larger or non-finite value is left out, so every number of the picture
/// stays finite and precise enough to place.
inline constexpr double RenderMaxCoord = 1e12;

/// SVG picture of g: every entity in its display colour (a solid of colour 10 in its own RGB),
/// line types as dash patterns, widths as stroke widths, solids filled, texts at their start
/// point; the indicated points as small crosses labelled with their numbers. The view fits the
/// drawing with a margin, y up, and carries a scale bar in drawing units. Entities whose numbers
/// are not finite or lie beyond RenderMaxCoord are left out. Nothing to draw: an empty view.
std::string RenderSvg(const TJGdata& g);

/// SVG picture of a drawing run: the entities of before (the host's file) in grey, its
/// indicated points joined in number order by a thin grey reference line, and over them the
/// entities of after (the reply) in colour; the indicated points of both as numbered crosses.
std::string RenderBeforeAfterSvg(const TJGdata& before, const TJGdata& after);

/// What `jwc render` is asked for. Paths are as the user gave them.
struct RenderRequest {
  std::u16string file;    ///< exchange file to draw; empty in the before/after form
  std::u16string before;  ///< the host's file of a drawing run (before/after form)
  std::u16string after;   ///< the reply to it (before/after form)
  std::u16string out;     ///< SVG file to write; empty: the picture goes to `out` of RunRender
};

/// Runs `jwc render`: reads the file(s) with OpenTempFile, draws them and writes the SVG (to a
/// file: through Platform::ReplaceFileAtomically, so a failed write leaves the old file or none).
/// A file that cannot be read, and a drawing with nothing in it, still give a valid SVG (an
/// empty view for the missing part) with a message on err. Returns the exit status: 0 when the
/// picture was written from readable input, 1 when an input could not be read or the picture
/// could not be written.
int RunRender(const RenderRequest& req, std::ostream& out, std::ostream& err);
