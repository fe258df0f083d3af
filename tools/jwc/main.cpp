// jwc: command-line utility for Jw_cad exchange files, built on the same libraries as Tesuri.
// Each subcommand has one Add...Command function that declares its options and, once they are
// parsed, leaves the action to run; a new subcommand is one more such function and one line in
// RunJwc.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Console.h"
#include "DumpCommand.h"
#include "Platform.h"
#include "Records.h"
#include "ReemitCommand.h"
#include "RenderCommand.h"

namespace {

/// What the parsed command line asks for; empty until a subcommand has been parsed.
using Action = std::function<int()>;

/// The message of a parse error on one line.
std::string OneLine(std::string s) {
  for (char& c : s) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/// `jwc dump FILE`
void AddDumpCommand(CLI::App& app, Action& action) {
  CLI::App* cmd =
      app.add_subcommand("dump",
                         "Print what an exchange file holds (header, current attributes, layers, "
                         "indicated points, every entity in order) as JSON on standard output.");
  auto file = std::make_shared<std::string>();
  cmd->add_option("FILE", *file, "Exchange file to read (JWC_TEMP.TXT)")->required();
  cmd->callback(
      [&action, file] { action = [file] { return RunDump(*file, std::cout, std::cerr); }; });
}

/// `jwc reemit [options] FILE`
void AddReemitCommand(CLI::App& app, Action& action) {
  CLI::App* cmd = app.add_subcommand(
      "reemit",
      "Read an exchange file, write every entity back as drawing commands (block "
      "inserts excepted) and replace the file with them, in the encoding it came in.");
  auto req = std::make_shared<ReemitRequest>();
  cmd->add_flag("--polylines", req->polylines,
                "Write the lines of each polyline as one \"pl\" ... \"#\" block, after all "
                "other entities");
  cmd->add_option("--layer-group", req->layerGroup,
                  "Put everything on layer group N (0..15); other values keep each entity's own")
      ->type_name("N");
  cmd->add_option("--layer", req->layer,
                  "Put everything on layer N (0..15); other values keep each entity's own")
      ->type_name("N");
  cmd->add_option("--color", req->color,
                  "Host colour number N for lines, points and solids; 10 gives solids the "
                  "colour of --solid-rgb")
      ->type_name("N");
  cmd->add_option("--line-type", req->lineType,
                  "Host line-type number N for lines, circles, arcs and dimensions")
      ->type_name("N");
  cmd->add_option("--width", req->width, "Line width N (0.." + std::to_string(MaxLineWidth) + ")")
      ->type_name("N");
  cmd->add_option("--text-color", req->textColor,
                  "Text colour N; texts then go out as text kind 0 with their own sizes")
      ->type_name("N");
  cmd->add_option("--cc", req->cc, "Text cc value N (0..8)")->type_name("N");
  cmd->add_option("--solid-rgb", req->solidRgb,
                  "Solid colour N = r + 256*g + 65536*b, used with --color 10")
      ->type_name("N");
  cmd->add_option("FILE", req->file, "Exchange file to read and rewrite (JWC_TEMP.TXT)")
      ->required();
  cmd->footer(
      "An option not given keeps each entity's own value. The file is replaced whole through a "
      "temporary file, or not at all: when it cannot be written (read-only, disk full) it is "
      "left as it was and the exit status is 1.");
  cmd->callback([&action, req] { action = [req] { return RunReemit(*req, std::cerr); }; });
}

int RunJwc(int argc, char** argv) {
  CLI::App app("Reads, dumps and rewrites Jw_cad exchange files (JWC_TEMP.TXT).", "jwc");
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("jwc ") + TESURI_VERSION,
                       "Print the version and exit");
  // A file name may start with "/" or "\\"; only "-" and "--" introduce options (subcommands
  // take this setting when they are added).
  app.allow_windows_style_options(false);
  Action action;
  AddDumpCommand(app, action);
  AddReemitCommand(app, action);
  AddRenderCommand(app, action);
  // The wide command line on Windows, so that a Japanese file name arrives whole.
  const std::vector<std::string> args = Platform::Utf8Arguments(argc, argv);
  std::vector<char*> argp;
  for (const std::string& a : args) argp.push_back(const_cast<char*>(a.c_str()));
  try {
    app.parse(static_cast<int>(argp.size()), argp.data());
  } catch (const CLI::ParseError& e) {
    // --help prints the help and succeeds; every other parse error is one line and a failure.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
    std::cerr << "jwc: " << OneLine(e.what()) << " (see jwc --help)\n";
    return 2;
  }
  return action ? action() : 2;
}

/// The one line of a run that memory ran out for, written without asking for more.
void SayOutOfMemory() { std::fputs("jwc: out of memory\n", stderr); }

/// Ends a run that std::terminate would abort: memory that ran out where no exception may pass
/// (a destructor, a call that must not throw) ends it as anywhere else, with one line and exit 1.
[[noreturn]] void EndAtTerminate() {
  if (const std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
      SayOutOfMemory();
      std::_Exit(1);
    } catch (...) {
      // Anything else is a fault of the program itself: abort as usual.
    }
  }
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(EndAtTerminate);
  // JSON and SVG keep their LF line ends on every system.
  Platform::BinaryStandardOutput();
  // A console window gets wide text, so that it shows Japanese whatever its code page.
  const ConsoleStreams console;
  try {
    return RunJwc(argc, argv);
  } catch (const std::bad_alloc&) {
    SayOutOfMemory();
    return 1;
  } catch (...) {
    std::cerr << "jwc: unexpected failure\n";
    return 1;
  }
}
