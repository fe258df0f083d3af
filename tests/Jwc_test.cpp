// Tests of the jwc utility, run as a program: its error paths (one line on standard error, a
// non-zero status, the file untouched) and the dump and reemit subcommands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Context.h"
#include "Platform.h"
#include "ProcessUtil.h"
#include "ReemitCommand.h"
#include "TestSeams.h"
#include "TestUtil.h"
#include "Utf.h"

namespace {

namespace fs = std::filesystem;

/// A temporary folder holding a copy of the all-kinds fixture as JWC_TEMP.TXT; removed with
/// everything in it.
class Jwc : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_.File("JWC_TEMP.TXT");
    fs::copy_file(fs::path(TEST_DATA_DIR) / "reemit_all_kinds.txt", file_);
    original_ = ReadBytes(file_);
  }
  /// Runs jwc with args, separated by blanks (a word that starts with FILE has FILE replaced by
  /// the copied fixture's path); returns whether it exited 0 and keeps its standard output and
  /// error.
  bool Run(const std::string& args) {
    std::vector<std::string> words;
    for (size_t k = 0; k < args.size();) {
      const size_t end = std::min(args.find(' ', k), args.size());
      std::string w = args.substr(k, end - k);
      if (w.rfind("FILE", 0) == 0) w = file_.string() + w.substr(4);
      if (!w.empty()) words.push_back(w);
      k = end + 1;
    }
    RunOptions options;
    options.out = dir_.File("out.txt");
    options.err = dir_.File("err.txt");
    const int status = RunProgram(JWC_EXE, words, options);
    out_ = ReadBytes(dir_.File("out.txt"));
    err_ = ReadBytes(dir_.File("err.txt"));
    return status == 0;
  }

  TempDir dir_{"tesuri-jwc"};
  fs::path file_;
  std::string original_;
  std::string out_;
  std::string err_;
};

struct ErrorCase {
  const char* name;
  const char* args;
  const char* errStart;  ///< how the one line on standard error begins
};

const ErrorCase kErrorCases[] = {
    {"no subcommand", "", "jwc: "},
    {"unknown subcommand", "render2 FILE", "jwc: "},
    {"unknown option", "reemit --colour 3 FILE", "jwc: "},
    {"bad number", "reemit --color abc FILE", "jwc: Could not convert: --color = abc"},
    {"fraction for an integer", "reemit --layer 1.5 FILE", "jwc: Could not convert: --layer"},
    {"number beyond 32 bits", "reemit --width 99999999999 FILE", "jwc: Could not convert"},
    {"option without its number", "reemit FILE --cc", "jwc: "},
    {"FILE missing on the command line", "reemit --color 3", "jwc: FILE is required"},
    {"missing file", "reemit --color 3 FILE.missing", "jwc reemit: "},
    {"missing file to dump", "dump FILE.missing", "jwc dump: "},
    {"folder instead of a file", "reemit FILE.d", "jwc reemit: "},
    {"second file", "dump FILE FILE", "jwc: "},
};

TEST_F(Jwc, ErrorsGiveOneLineAndAFailureAndLeaveTheFileAlone) {
  fs::create_directories(file_.string() + ".d");
  for (const auto& c : kErrorCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Run(c.args));
    EXPECT_EQ(err_.rfind(c.errStart, 0), 0u) << err_;
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    EXPECT_EQ(err_.back(), '\n');
    EXPECT_EQ(out_, "");
    EXPECT_EQ(ReadBytes(file_), original_);
    EXPECT_FALSE(fs::exists(file_.string() + ".missing"));
  }
}

// jwc reemit said "no such file" for a folder, a FIFO, a link loop or a device; it now
// says what the file is and why it is refused, and leaves everything as it was.
struct RefusalCase {
  const char* name;
  const char* path;  ///< FILE stands for the copied fixture's path
  const char* reason;
  bool (*make)(const fs::path& dir);  ///< makes what path names; false where the system cannot
};

bool Nothing(const fs::path&) { return true; }
bool Folder(const fs::path& dir) { return fs::create_directory(dir / "sub"); }
bool NamedPipe(const fs::path& dir) {
#ifdef _WIN32
  static_cast<void>(dir);
  return false;
#else
  return ::mkfifo((dir / "pipe").c_str(), 0600) == 0;
#endif
}
bool LinkLoop(const fs::path& dir) {
  std::error_code ec;
  fs::create_symlink("loop-b", dir / "loop-a", ec);
  fs::create_symlink("loop-a", dir / "loop-b", ec);
  return !ec;
}
bool Device(const fs::path&) {
#ifdef _WIN32
  return false;
#else
  return fs::is_character_file("/dev/null");
#endif
}

const RefusalCase kRefusals[] = {
    {"missing file", "DIR/none.txt", "no such file", Nothing},
    {"folder", "DIR/sub", "is a folder, not a file", Folder},
    {"named pipe", "DIR/pipe",
     "is a named pipe (FIFO), not a regular file; only regular files are read", NamedPipe},
    {"link loop", "DIR/loop-a", "its symbolic links lead round in a circle (a link loop)",
     LinkLoop},
    {"device", "/dev/null", "is a device, not a regular file; only regular files are read", Device},
    {"file taken for a folder", "FILE/x.txt", "a part of its path is a file, not a folder",
     Nothing},
};

TEST_F(Jwc, SaysWhatAFileIsAndWhyItIsRefused) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.name);
    if (!c.make(dir_.Path())) continue;  // not on this system
    std::string path = c.path;
    if (path.rfind("DIR", 0) == 0) path = dir_.Path().string() + path.substr(3);
    if (path.rfind("FILE", 0) == 0) path = file_.string() + path.substr(4);
    for (const char* command : {"reemit", "dump"}) {
      EXPECT_FALSE(Run(std::string(command) + " " + path));
      std::erase(err_, '\r');
      EXPECT_EQ(err_, "jwc " + std::string(command) + ": " + path + ": " + c.reason + "\n");
      EXPECT_EQ(out_, "");
    }
    EXPECT_EQ(ReadBytes(file_), original_);
  }
}

// Every picture went through a temporary file and a rename, so "-", /dev/stdout,
// /dev/null and pipes were refused. Now "-" (and whatever standard output goes to) is standard
// output, a device or a pipe is written directly, and a file is still replaced whole.
TEST_F(Jwc, RenderWritesWhereItIsPointed) {
  ASSERT_TRUE(Run("render FILE -o -")) << err_;
  const std::string picture = out_;
  EXPECT_NE(picture.find("<svg"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_.File("-")));
  ASSERT_TRUE(Run("render FILE -o " + dir_.File("p.svg").string())) << err_;
  EXPECT_EQ(ReadBytes(dir_.File("p.svg")), picture);
  EXPECT_EQ(out_, "");
#ifdef _WIN32
  ASSERT_TRUE(Run("render FILE -o NUL")) << err_;
  EXPECT_EQ(out_, "");
#else
  ASSERT_TRUE(Run("render FILE -o /dev/stdout")) << err_;
  EXPECT_EQ(out_, picture);
  ASSERT_TRUE(Run("render FILE -o /dev/null")) << err_;
  EXPECT_EQ(out_, "");
  EXPECT_EQ(err_, "");
  ASSERT_TRUE(dir_.MakeFifo("pipe"));
  const int reader = ::open(dir_.File("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(Run("render FILE -o " + dir_.File("pipe").string())) << err_;
  std::string piped;
  char buf[4096];
  for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;)
    piped.append(buf, static_cast<size_t>(n));
  ::close(reader);
  EXPECT_EQ(piped, picture);
  EXPECT_TRUE(fs::is_fifo(dir_.File("pipe")));
#endif
  EXPECT_EQ(ReadBytes(file_), original_);
}

// "cannot write" came without a reason; the message now says why.
TEST_F(Jwc, RenderSaysWhyItCannotWrite) {
  fs::create_directory(dir_.File("sub"));
  std::ofstream(dir_.File("ro.svg")) << "old";
  fs::permissions(dir_.File("ro.svg"), fs::perms::owner_read | fs::perms::group_read);
  const struct {
    const char* name;
    std::string path;
    const char* reason;
  } cases[] = {
      {"missing folder", dir_.File("none/p.svg").string(), "its folder does not exist"},
      {"folder", dir_.File("sub").string(), "it is a folder"},
      {"read-only file", dir_.File("ro.svg").string(), "it is read-only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Run("render FILE -o " + c.path));
    std::erase(err_, '\r');
    EXPECT_EQ(err_, "jwc render: cannot write " + c.path + ": " + c.reason + "\n");
  }
  EXPECT_EQ(ReadBytes(dir_.File("ro.svg")), "old");
  fs::permissions(dir_.File("ro.svg"), fs::perms::owner_write, fs::perm_options::add);
}

#ifdef __linux__
// A file name that is no UTF-8 became U+FFFD: jwc said "no such file" for a file that
// exists, and render -o wrote another name. Names are kept as the bytes they are.
TEST_F(Jwc, KeepsFileNamesThatAreNoUtf8) {
  const std::string folder = dir_.Path().string() + "/caf\xE9\x82\xA0";
  fs::create_directory(folder);
  fs::copy_file(file_, folder + "/JWC_TEMP.TXT");
  ASSERT_TRUE(Run("dump " + folder + "/JWC_TEMP.TXT")) << err_;
  EXPECT_EQ(nlohmann::json::parse(out_)["entities"].size(), 23u);
  ASSERT_TRUE(Run("render FILE -o " + folder + "/pic\xE9.svg")) << err_;
  ASSERT_TRUE(Run("reemit " + folder + "/JWC_TEMP.TXT")) << err_;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"JWC_TEMP.TXT", "pic\xE9.svg"}));
}
#endif

TEST_F(Jwc, HelpSucceedsAndNamesTheSubcommandsAndOptions) {
  ASSERT_TRUE(Run("--help"));
  EXPECT_NE(out_.find("dump"), std::string::npos);
  EXPECT_NE(out_.find("reemit"), std::string::npos);
  ASSERT_TRUE(Run("reemit --help"));
  for (const char* option : {"--polylines", "--layer-group", "--layer", "--color", "--line-type",
                             "--width", "--text-color", "--cc", "--solid-rgb"}) {
    EXPECT_NE(out_.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(err_, "");
  EXPECT_EQ(ReadBytes(file_), original_);
}

// jwc had no --version; it prints the one version of the project, as the CMake project declares
// it.
TEST_F(Jwc, VersionPrintsTheProjectVersion) {
  ASSERT_TRUE(Run("--version"));
  EXPECT_EQ(out_, "jwc " TESURI_VERSION "\n");
  EXPECT_EQ(err_, "");
}

// On Windows the arguments come from the wide command line, so that a Japanese name arrives
// whole (the code page would lose what lies outside it); a path that starts with "/" or "\\"
// names a file, not an option; standard output keeps LF line ends.
TEST_F(Jwc, TakesJapaneseNamesAndRootedPathsAndWritesLfLineEnds) {
  const fs::path japanese = dir_.Path() / fs::path(u"図面 一階.txt");
  fs::copy_file(file_, japanese);
  // The same file as a path from the root of the current drive, with either separator.
  std::string rooted = Utf16ToUtf8(file_.u16string());
  if (rooted.size() > 1 && rooted[1] == ':') rooted.erase(0, 2);
  std::string slashed = rooted;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  RunOptions options;
  options.out = dir_.File("out.txt");
  options.err = dir_.File("err.txt");
  options.cwd = dir_.Path();
  for (const std::string& name : {Utf16ToUtf8(japanese.u16string()), rooted, slashed}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RunProgram(JWC_EXE, {"dump", name}, options), 0) << ReadBytes(options.err);
    const std::string out = ReadBytes(options.out);
    EXPECT_EQ(nlohmann::json::parse(out)["entities"].size(), 23u);
    EXPECT_EQ(out.find('\r'), std::string::npos);
  }
}

TEST_F(Jwc, DumpPrintsEveryEntityInOrderAsJson) {
  ASSERT_TRUE(Run("dump FILE")) << err_;
  EXPECT_EQ(err_, "");
  EXPECT_EQ(ReadBytes(file_), original_);
  const auto j = nlohmann::json::parse(out_);
  EXPECT_EQ(j["header"]["MojiCode"], true);
  EXPECT_EQ(j["header"]["LGrpScale"][0], 100.0);
  EXPECT_EQ(j["header"]["Mojisyu"][2]["col"], 3);
  EXPECT_EQ(j["current"]["CurLGrp"], 1);
  EXPECT_EQ(j["current"]["CurFont"], "ＭＳ 明朝");
  EXPECT_EQ(j["layerGroups"][1]["LGrpName"], "平面図");
  EXPECT_EQ(j["layerGroups"][1]["layers"][3]["LayName"], "通り芯");
  EXPECT_EQ(j["indicatedPoints"]["points"][1]["sta"], 2);
  const auto& e = j["entities"];
  ASSERT_EQ(e.size(), 23u);
  const char* kinds[] = {"line",   "line",   "line",   "line",   "line",   "circle",
                         "arc",    "text",   "text",   "point",  "mark",   "dimension",
                         "block",  "solid2", "solid3", "solid4", "solidC", "solidE",
                         "solidO", "solidG", "line",   "line",   "line"};
  for (size_t k = 0; k < e.size(); ++k) EXPECT_EQ(e[k]["kind"], kinds[k]) << k;
  EXPECT_EQ(e[1]["att"]["Attr"], 5);
  EXPECT_EQ(e[1]["y2"], 100.5);
  EXPECT_EQ(e[2]["CrvNo"], 1);
  EXPECT_EQ(e[6]["att"]["IPNo"], 2);
  EXPECT_EQ(e[8]["st"], "縦書き テキスト");
  EXPECT_EQ(e[11]["txt"]["st"], "100");
  EXPECT_EQ(e[12]["nam"], "block1");
  EXPECT_EQ(e[13]["Color"], 255);
  EXPECT_EQ(e[19]["ri"], 2.5);
}

TEST_F(Jwc, ReemitRewritesTheFileWithTheOverridesInItsOwnEncoding) {
  ASSERT_TRUE(Run("reemit --color 3 --layer 9 FILE")) << err_;
  EXPECT_EQ(err_, "");
  EXPECT_EQ(out_, "");
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(file_.u16string()));
  EXPECT_TRUE(g.MojiCode);
  EXPECT_EQ(g.EntN, 22);  // the block insert is not written back
  EXPECT_EQ(g.EntBlkN, 0);
  for (int32_t k = 0; k < g.EntLineN; ++k) {
    EXPECT_EQ(g.EntLine[static_cast<size_t>(k)].att.Col, 3);
    EXPECT_EQ(g.EntLine[static_cast<size_t>(k)].att.Lay, 9);
    EXPECT_EQ(g.EntLine[static_cast<size_t>(k)].CrvNo, 0);
  }
  EXPECT_EQ(g.EntLine[4].att.LGrp, 1);  // layer groups kept
  EXPECT_EQ(g.EntLine[5].att.LGrp, 2);
  EXPECT_EQ(g.EntSld2[0].att.Col, 3);
  EXPECT_EQ(g.EntText[1].att.Col, 6);  // texts keep their colour without --text-color
}

// A UTF-16 file was written back in CP932, and U+1F600 became "?".
TEST_F(Jwc, ReemitWritesUtf16BackWithItsMarkAndEveryCharacter) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "UTF-16 BE" : "UTF-16 LE");
    const std::u16string text = u"\uFEFFlg0\r\nly0\r\nch 0 0 1 0 \"\U0001F600 顔\r\n";
    std::string bytes;
    for (const char16_t u : text) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_TRUE(Run("reemit FILE")) << err_;
    const std::string back = ReadBytes(file_);
    EXPECT_EQ(back.substr(0, 2), bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    TJGdata g;
    ASSERT_TRUE(g.OpenTempFile(file_.u16string()));
    EXPECT_EQ(g.FileEncoding, bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE);
    ASSERT_EQ(g.EntTextN, 1);
    EXPECT_EQ(g.EntText[0].st, u"\U0001F600 顔");
  }
}

TEST_F(Jwc, ReemitLeavesAReadOnlyFileByteIdentical) {
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(Run("reemit --color 3 FILE"));
  EXPECT_EQ(ReadBytes(file_), original_);
  // Standard error is a text stream: on Windows its line ends in CR LF.
  std::string err = err_;
  std::erase(err, '\r');
  EXPECT_EQ(err, "jwc reemit: " + file_.string() +
                     ": cannot write the file: it is read-only; it is left as it was\n");
  fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);  // removable on Windows
}

TEST_F(Jwc, ReemitWithPolylinesWritesTheCurvesAsBlocks) {
  ASSERT_TRUE(Run("reemit --polylines --solid-rgb 65280 --color 10 FILE")) << err_;
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(file_.u16string()));
  // Single lines first, then curve 1 (three lines) and curve 2 (two lines) as blocks.
  ASSERT_EQ(g.EntLineN, 8);
  const int32_t want[] = {0, 0, 0, 1, 1, 1, 2, 2};
  for (int32_t k = 0; k < 8; ++k) {
    EXPECT_EQ(g.EntLine[static_cast<size_t>(k)].CrvNo, want[k]) << k;
  }
  EXPECT_EQ(g.EntSldC[0].Color, 65280);
  EXPECT_EQ(g.EntSldC[0].att.Col, 10);
}

// A full disk is named as such, and the file stays as it was.
TEST(JwcReemit, SaysTheDiskIsFullAndLeavesTheFile) {
  Platform::MemoryFiles files;
  Platform::MemoryFiles* previous = Platform::SetMemoryFiles(&files);
  const std::string bytes = ReadBytes(fs::path(TEST_DATA_DIR) / "reemit_all_kinds.txt");
  files.Put(u"x.txt", bytes);
  files.writeRoom = 100;
  ReemitRequest req;
  req.file = "x.txt";
  std::ostringstream err;
  EXPECT_EQ(RunReemit(req, err), 1);
  EXPECT_EQ(err.str(),
            "jwc reemit: x.txt: cannot write the file: the disk is full; it is left as "
            "it was\n");
  EXPECT_EQ(*files.Find(u"x.txt"), bytes);
  Platform::SetMemoryFiles(previous);
}

// A file that shrank while it was read was taken as complete, and jwc reemit then
// replaced it with the re-emission of the part it had read. A file that changes while it is read
// (here: in memory, its name given other bytes after the second piece) is left as it was.
TEST(JwcReemit, LeavesAFileThatChangesWhileItIsReadAsItWas) {
  Platform::MemoryFiles files;
  Platform::MemoryFiles* previous = Platform::SetMemoryFiles(&files);
  SetTextFilePieceBytes(64);
  const std::string bytes = ReadBytes(fs::path(TEST_DATA_DIR) / "reemit_all_kinds.txt");
  for (const size_t keep : {size_t{0}, size_t{100}, bytes.size(), bytes.size() + 10}) {
    SCOPED_TRACE(keep);
    const std::string changed = keep <= bytes.size() ? bytes.substr(0, keep) : bytes + "1 2 3 4\n";
    files.Put(u"x.txt", bytes);
    int reads = 0;
    files.onRead = [&](const std::u16string& name) {
      if (++reads == 3) files.Put(name, changed);
    };
    ReemitRequest req;
    req.file = "x.txt";
    std::ostringstream err;
    EXPECT_EQ(RunReemit(req, err), 1);
    EXPECT_EQ(err.str(),
              "jwc reemit: x.txt: changed while it was read (is another program writing it?); "
              "it is not used\n");
    EXPECT_EQ(*files.Find(u"x.txt"), changed);
    files.onRead = nullptr;
  }
  SetTextFilePieceBytes(0);
  Platform::SetMemoryFiles(previous);
}

#ifndef _WIN32
// Memory that ran out while the dump was being made ended jwc through std::terminate
// (exit 134). Under address-space limits from tight to ample, each run of dump, reemit and render
// either does its work or says one line and exits 1, and the file is then as it was.
TEST_F(Jwc, OutOfMemoryIsOneLineAndLeavesTheFile) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit an address-space limit";
#endif
  {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << "\xEF\xBB\xBF";
    for (int k = 0; k < 20000; ++k) out << k << " 1 2 3\r\nch 0 0 1 0 \"テキスト " << k << "\r\n";
  }
  const std::string original = ReadBytes(file_);
  ASSERT_TRUE(Run("dump FILE")) << err_;
  const std::string document = out_;
  ASSERT_TRUE(Run("reemit FILE")) << err_;
  const std::string reply = ReadBytes(file_);
  std::ofstream(file_, std::ios::binary | std::ios::trunc) << original;
  const fs::path picture = dir_.File("picture.svg");
  ASSERT_TRUE(Run("render FILE -o " + picture.string())) << err_;
  const std::string svg = ReadBytes(picture);
  int failed = 0;
  int succeeded = 0;
  for (const int mib : {10, 12, 16, 20, 24, 32, 48, 64, 128, 512}) {
    for (const std::string command : {"dump", "reemit", "render"}) {
      SCOPED_TRACE(command + " within " + std::to_string(mib) + " MiB");
      std::ofstream(file_, std::ios::binary | std::ios::trunc) << original;
      fs::remove(picture);
      RunOptions options;
      options.out = dir_.File("out.txt");
      options.err = dir_.File("err.txt");
      std::vector<std::string> args = {
          "-c", "ulimit -v " + std::to_string(mib * 1024) + " && exec \"$0\" \"$@\"", JWC_EXE,
          command, file_.string()};
      if (command == "render") args.insert(args.end(), {"-o", picture.string()});
      const int status = RunProgram("/bin/sh", args, options);
      ASSERT_TRUE(status == 0 || status == 1) << "status " << status;  // -1: ended by a signal
      const std::string err = ReadBytes(options.err);
      if (status == 1) {
        ++failed;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("jwc", 0), 0u) << err;
        EXPECT_EQ(ReadBytes(file_), original);
        // A file that cannot be read is drawn as an empty view; a picture is never cut short.
        if (fs::exists(picture)) {
          EXPECT_TRUE(ReadBytes(picture).ends_with("</svg>\n"));
        }
        continue;
      }
      ++succeeded;
      EXPECT_EQ(err, "");
      if (command == "reemit") {
        EXPECT_EQ(ReadBytes(file_), reply);
      } else if (command == "render") {
        EXPECT_EQ(ReadBytes(picture), svg);
      } else {
        EXPECT_EQ(ReadBytes(options.out), document);
      }
    }
  }
  EXPECT_GT(failed, 0);  // the tight limits were reached
  EXPECT_GT(succeeded, 0);
}
#endif

}  // namespace
