// The `jwc render` subcommand: its options on the jwc command line.
#pragma once

#include <functional>

namespace CLI {
class App;
}

/// Declares `jwc render` on app: `render FILE` or `render --before IN --after OUT`, with
/// `-o OUT.svg` (standard output when absent). Once the command line has been parsed, action
/// runs RunRender with the paths and returns its exit status. Giving neither FILE nor the
/// --before/--after pair, or both forms at once, is a parse error.
void AddRenderCommand(CLI::App& app, std::function<int()>& action);
