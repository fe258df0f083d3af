// Tests of the `jwc render` options: the help text, the forms the command accepts and rejects,
// and the run that a parsed command line hands over to.
#include "RenderCommand.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "FileTestUtil.h"
#include "Platform.h"
#include "TestUtil.h"
#include "Utf.h"

namespace {

/// Parses "jwc" followed by args into a fresh app with only the render command; true when the
/// command line was accepted.
bool ParseRender(const std::vector<std::string>& args, std::function<int()>& action,
                 std::string* help = nullptr) {
  CLI::App app("jwc", "jwc");
  // Without this, CLI11 would accept a bare "jwc" and ParseRender would return true although no
  // command had been chosen.
  app.require_subcommand(1);
  AddRenderCommand(app, action);
  std::vector<std::string> all = {"jwc"};
  all.insert(all.end(), args.begin(), args.end());
  // argv points into the characters of the strings in all, so all must be complete before this
  // loop. Adding to it afterwards could move the strings and leave the pointers dangling.
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
    return true;
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so this handler has to come before the general one or
    // the help text would never be captured. Asking for help therefore counts as "not accepted" in
    // the return value.
    if (help) *help = app.get_subcommand("render")->help();
    return false;
  } catch (const CLI::ParseError&) {
    return false;
  }
}

TEST(RenderCommand, HelpDocumentsTheOptions) {
  std::function<int()> action;
  std::string help;
  EXPECT_FALSE(ParseRender({"render", "--help"}, action, &help));
  for (const char* word :
       {"FILE", "--before", "--after", "-o,--output", "OUT.svg", "empty view", "Exit status"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word << " missing from:\n" << help;
  }
  // An empty action is what tells a caller that there is nothing to run after the help was shown.
  EXPECT_FALSE(action);
}

struct FormCase {
  const char* name;
  std::vector<std::string> args;
};
const FormCase kRejected[] = {
    {"nothing to draw named", {"render"}},
    {"before without after", {"render", "--before", "a.txt"}},
    {"after without before", {"render", "--after", "b.txt"}},
    {"both forms at once", {"render", "f.txt", "--before", "a.txt", "--after", "b.txt"}},
    {"output without a name", {"render", "f.txt", "-o"}},
};

TEST(RenderCommand, RejectsIncompleteOrMixedForms) {
  for (const auto& c : kRejected) {
    SCOPED_TRACE(c.name);
    std::function<int()> action;
    EXPECT_FALSE(ParseRender(c.args, action));
    // Refusing the command line is not enough: a rejected form must not leave a run behind either.
    EXPECT_FALSE(action);
  }
}

TEST(RenderCommand, BothFormsRunAndWriteThePicture) {
  const std::string before = Utf16ToUtf8(FixturePath("render_before.txt"));
  const std::string after = Utf16ToUtf8(FixturePath("render_after.txt"));
  const std::string out = ::testing::TempDir() + "render_command.svg";
  const std::vector<std::vector<std::string>> forms = {
      {"render", before, "-o", out},
      {"render", "--before", before, "--after", after, "--output", out},
  };
  for (const auto& args : forms) {
    // The argument count names the form in a failure message: 4 is the single file, 7 the
    // before/after pair.
    SCOPED_TRACE(args.size());
    // Both forms write to the same path, so a picture left by the first would otherwise satisfy
    // the checks on the second.
    Platform::RemoveFile(Utf8ToUtf16(out));
    std::function<int()> action;
    ASSERT_TRUE(ParseRender(args, action));
    // Calling an empty std::function throws, so the test stops here instead.
    ASSERT_TRUE(action);
    EXPECT_EQ(action(), 0);
    std::string svg;
    ASSERT_TRUE(ReadFileBytes(Utf8ToUtf16(out), svg));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("class=\"line\""), std::string::npos);
  }
}

}  // namespace
