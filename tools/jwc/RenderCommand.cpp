// The `jwc render` subcommand: its options, their checks, and the hand-over to RunRender.
#include "RenderCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "Input.h"
#include "Render.h"

namespace {

/// The paths as given on the command line (UTF-8).
struct RenderArgs {
  std::string file, before, after, out;
};

// The values are matched to RenderRequest's fields by position, and all four have the same type,
// so reordering those fields would swap paths without a compile error.
RenderRequest ToRequest(const RenderArgs& a) {
  return {FileNameOfArgument(a.file), FileNameOfArgument(a.before), FileNameOfArgument(a.after),
          FileNameOfArgument(a.out)};
}

}  // namespace

// The parse callback keeps a reference to action, so action must outlive the parsing of app.
void AddRenderCommand(CLI::App& app, std::function<int()>& action) {
  CLI::App* cmd = app.add_subcommand(
      "render",
      "Draw an exchange file as an SVG picture: every entity in its display colour, line types "
      "as dash patterns, indicated points as numbered crosses, y up, with a scale bar.");
  // Shared because the parser fills these strings after this function has returned, and the stored
  // action reads them later still; each lambda holds its own reference to them.
  auto args = std::make_shared<RenderArgs>();
  CLI::Option* file = cmd->add_option("FILE", args->file, "Exchange file to draw");
  CLI::Option* before = cmd->add_option(
      "--before", args->before,
      "The host's file of a drawing run: its entities in grey, its indicated points joined "
      "in order by a thin grey line (use with --after, instead of FILE)");
  CLI::Option* after = cmd->add_option(
      "--after", args->after, "The reply of that run, drawn in colour over the host's file");
  // Needing each other makes the two options a pair, and excluding FILE keeps the two forms apart.
  before->type_name("IN")->needs(after)->excludes(file);
  after->type_name("OUT")->needs(before)->excludes(file);
  cmd->add_option("-o,--output", args->out,
                  "SVG file to write, replaced whole; \"-\" or none: standard output; a device "
                  "or a pipe (/dev/stdout, a FIFO) is written directly")
      ->type_name("OUT.svg");
  cmd->footer(
      "A file that is missing or cannot be read, and a drawing with nothing in it, still give "
      "a valid picture (an empty view) and a message on standard error. Exit status: 0 when the "
      "picture was written from readable input, 1 when an input could not be read or the "
      "picture could not be written; a file OUT.svg is then left as it was (written through a "
      "temporary file and a rename, never in part).");
  cmd->callback([&action, args, file, before] {
    // The option rules above accept a command line with neither form, so that case is refused
    // here. Testing --before is enough, since --after cannot come without it.
    if (file->count() == 0 && before->count() == 0) {
      throw CLI::RequiredError("FILE, or --before and --after");
    }
    // Only stored here; drawing starts when the caller invokes action, and args is captured by
    // value to live until then.
    action = [args] { return RunRender(ToRequest(*args), std::cout, std::cerr); };
  });
}
