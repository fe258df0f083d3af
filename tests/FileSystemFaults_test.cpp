// Failing file systems, table-driven: every operation that writes a user's file (the
// drawing run's reply, the dialog's save of the settings, jwc reemit, jwc render) meets every
// fault: a read-only file, a read-only folder, a full disk, a folder, a FIFO, a dangling symbolic
// link, and a file that disappears while the operation runs. For each: no hang, no crash, no
// temporary file left, and the file whole and old or whole and new, never partial; gone only
// where the drawing run's reply is deleted after a failed write, as documented. A picture that
// jwc render is pointed to write into a FIFO goes into the pipe, whole.
#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/mount.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DialogModel.h"
#include "Form.h"
#include "ReemitCommand.h"
#include "Render.h"
#include "TestUtil.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const char* name) { return ReadBytes(fs::path(TEST_DATA_DIR) / name); }

// ---- Operations ---------------------------------------------------------------------------------

/// What an operation reported: true success, false failure, nullopt when it reports nothing.
using Outcome = std::optional<bool>;

/// An operation on a folder laid out by Layout, and the one file of it that the fault hits.
struct Operation {
  const char* id;
  const char* subject;
  Outcome (*run)(const fs::path& dir);
  bool replyMayGo;      ///< the drawing run's reply, deleted when its write fails
  bool replacesWhole;   ///< writes through a temporary file and a rename, or not at all
  bool createsMissing;  ///< writes the subject even when it was missing
  bool writesPipes;     ///< writes into a named pipe that stands where its file would
};

void PrintTo(const Operation& op, std::ostream* os) { *os << op.id; }

/// The executable's path as start-up takes it: tesuri in the folder, tesuri.dat beside it.
std::u16string ExeIn(const fs::path& dir) { return (dir / "tesuri").u16string(); }

Outcome DrawingRun(const fs::path& dir) {
  TForm1 form;
  form.StartUp(ExeIn(dir));
  form.RunGaibuProc(2);
  return std::nullopt;
}

Outcome DialogSave(const fs::path& dir) {
  TForm1 form;
  form.StartUp(ExeIn(dir));
  TForm1Dialog dialog(form);
  dialog.DialogShow();
  // The fixture's width 30001 on the shown set would keep OK from saving: one in range instead.
  dialog.Ctl.Frame2[2].CB3.Text = u"-1";
  // A new window position: the saved file differs from the old one. The dialog stays open when
  // the save fails, and says so.
  return dialog.Button1Click(120, 80) == TOkResult::Closed;
}

Outcome Reemit(const fs::path& dir) {
  ReemitRequest req;
  req.file = (dir / "REEMIT.TXT").string();
  req.color = 3;
  std::ostringstream err;
  return RunReemit(req, err) == 0;
}

Outcome RenderPicture(const fs::path& dir) {
  std::ostringstream out, err;
  const RenderRequest req{(dir / "input.txt").u16string(), u"", u"",
                          (dir / "picture.svg").u16string()};
  return RunRender(req, out, err) == 0;
}

Outcome RenderFromInput(const fs::path& dir) {
  std::ostringstream out, err;
  const RenderRequest req{(dir / "input.txt").u16string(), u"", u"",
                          (dir / "other.svg").u16string()};
  return RunRender(req, out, err) == 0;
}

// jwc render refused a named pipe that its user pointed it at; it now writes into one, as a
// shell's redirection does, while the files it reads and every other operation refuse one.
const Operation kOperations[] = {
    {"DrawingRun", "JWC_TEMP.TXT", DrawingRun, true, false, true, false},
    {"DialogSave", "tesuri.dat", DialogSave, false, true, true, false},
    {"JwcReemit", "REEMIT.TXT", Reemit, false, true, false, false},
    {"JwcRenderPicture", "picture.svg", RenderPicture, false, true, true, true},
    {"JwcRenderInput", "input.txt", RenderFromInput, false, false, false, false},
};

/// Every file the operations use, each with its content before the operation.
void Layout(const fs::path& dir) {
  const auto put = [&dir](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  put("tesuri.dat", Fixture("e2e_tesuri.dat"));
  put("JWC_TEMP.TXT", Fixture("e2e_input_utf8.txt"));
  put("REEMIT.TXT", Fixture("reemit_all_kinds.txt"));
  put("input.txt", Fixture("render_all_kinds.txt"));
  put("picture.svg", "<svg>an old picture</svg>\n");
}

/// Runs op; a hang ends the test program as failed, since a hung thread cannot be stopped.
Outcome RunGuarded(const Operation& op, const fs::path& dir) {
  auto task = std::async(std::launch::async, [&op, &dir] { return op.run(dir); });
  if (task.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    std::fprintf(stderr, "FAILED: %s hangs\n", op.id);
    std::fflush(stderr);
    std::_Exit(1);
  }
  return task.get();
}

// ---- Scenes -------------------------------------------------------------------------------------

/// A folder laid out for the operations; optionally on a small file system of its own, which
/// is unmounted at the end. Permissions taken away are given back before the folder goes.
class Scene {
 public:
  explicit Scene(bool ownDisk = false) : dir_(temp_.Path()) {
    if (ownDisk) MountSmallDisk();
    Layout(dir_);
  }
  ~Scene() {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
#ifdef __linux__
    if (mounted_) ::umount(dir_.c_str());
#endif
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const fs::path& Dir() const { return dir_; }
  bool Mounted() const { return mounted_; }
  /// Fills the disk until a write fails.
  void FillDisk() const {
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
  }

 private:
  void MountSmallDisk() {
#ifdef __linux__
    dir_ = temp_.File("disk");
    fs::create_directory(dir_);
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") == 0;
#endif
  }

  TempDir temp_{"tesuri-faults"};
  fs::path dir_;
  bool mounted_ = false;
};

/// The subject's bytes when it is a regular file (links followed), else nullopt.
std::optional<std::string> Bytes(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return ReadBytes(p);
}

/// What the subject may hold afterwards: its old bytes, or what the operation writes in a
/// clean folder with the subject present or missing.
std::set<std::string> WholeContents(const Operation& op) {
  std::set<std::string> whole;
  for (bool present : {true, false}) {
    Scene s;
    if (!present) fs::remove(s.Dir() / op.subject);
    if (present) whole.insert(ReadBytes(s.Dir() / op.subject));
    RunGuarded(op, s.Dir());
    if (auto b = Bytes(s.Dir() / op.subject)) whole.insert(*b);
  }
  return whole;
}

std::vector<std::string> TemporaryFiles(const fs::path& dir) {
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp") != std::string::npos) left.push_back(name);
  }
  return left;
}

/// Checks a regular subject (or the file its link leads to) after the operation.
void ExpectWholeOrGone(const Operation& op, const fs::path& file, const Outcome& outcome,
                       const std::set<std::string>& whole, const std::string& old, bool mayGo) {
  const std::optional<std::string> after = Bytes(file);
  if (!after) {
    EXPECT_TRUE(mayGo) << file.filename() << " is gone";
    return;
  }
  EXPECT_TRUE(whole.count(*after) > 0)
      << file.filename() << " is partial: " << after->size() << " bytes";
  // A reported success must have written the file.
  if (outcome.has_value() && *outcome && op.subject != std::string("input.txt")) {
    EXPECT_NE(*after, old) << "success reported, but the file was not written";
  }
}

/// The reading end of a named pipe, opened without waiting so that a writer finds a reader at
/// once; Take gives what the writer wrote (the pipe holds it until then). Nothing for an empty
/// path.
class PipeReader {
 public:
  explicit PipeReader(const fs::path& pipe) {
#ifndef _WIN32
    if (!pipe.empty()) fd_ = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
#else
    static_cast<void>(pipe);
#endif
  }
  ~PipeReader() {
#ifndef _WIN32
    if (fd_ >= 0) ::close(fd_);
#endif
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  std::string Take() {
    std::string bytes;
#ifndef _WIN32
    char buf[4096];
    for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buf, sizeof buf)) > 0;) bytes.append(buf, n);
#endif
    return bytes;
  }

 private:
  int fd_ = -1;
};

// ---- Faults -------------------------------------------------------------------------------------

struct Fault {
  const char* id;
  bool ownDisk;
  bool refusesWrite;  ///< no new file can be written: a whole replace must fail and keep the old
  /// Makes the fault in the scene; a non-empty return names why this system cannot.
  std::string (*apply)(const Scene& s, const fs::path& subject);
};

std::string ReadOnlyFile(const Scene&, const fs::path& subject) {
  fs::permissions(subject, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  return {};
}

std::string ReadOnlyFolder(const Scene& s, const fs::path&) {
  fs::permissions(s.Dir(), fs::perms::owner_read | fs::perms::owner_exec);
  return {};
}

std::string FullDisk(const Scene& s, const fs::path&) {
  if (!s.Mounted()) return "a full disk needs root and a tmpfs mount";
  s.FillDisk();
  return {};
}

std::string Folder(const Scene&, const fs::path& subject) {
  fs::remove(subject);
  fs::create_directory(subject);
  std::ofstream(subject / "inside.txt") << "kept";
  return {};
}

std::string Fifo(const Scene&, const fs::path& subject) {
  fs::remove(subject);
#ifdef _WIN32
  return "no named pipes here";
#else
  return ::mkfifo(subject.c_str(), 0600) == 0 ? "" : "no named pipes here";
#endif
}

std::string DanglingLink(const Scene&, const fs::path& subject) {
  fs::remove(subject);
  std::error_code ec;
  fs::create_symlink("gone.txt", subject, ec);
  return ec ? "no symbolic links here" : "";
}

void PrintTo(const Fault& f, std::ostream* os) { *os << f.id; }

const Fault kFaults[] = {
    // A read-only file is refused on its permission bits, so even for root; root may still
    // write into a read-only folder, so that row only checks that the file is whole.
    {"ReadOnlyFile", false, true, ReadOnlyFile},
    {"ReadOnlyFolder", false, false, ReadOnlyFolder},
    {"FullDisk", true, true, FullDisk},
    {"Folder", false, false, Folder},
    {"Fifo", false, false, Fifo},
    {"DanglingLink", false, false, DanglingLink},
};

class FileSystemFault : public ::testing::TestWithParam<std::tuple<Operation, Fault>> {};

TEST_P(FileSystemFault, LeavesTheFileWholeAndOldOrWholeAndNew) {
  const auto& [op, fault] = GetParam();
  const std::set<std::string> whole = WholeContents(op);
  Scene s(fault.ownDisk);
  const fs::path subject = s.Dir() / op.subject;
  const std::string old = ReadBytes(subject);
  const std::string why = fault.apply(s, subject);
  if (!why.empty()) GTEST_SKIP() << why << ": skipped";
  const fs::file_status before = fs::symlink_status(subject);

  // A pipe that the operation writes into gets a reader, which takes what arrives afterwards.
  PipeReader reader(before.type() == fs::file_type::fifo && op.writesPipes ? subject : fs::path());
  const Outcome outcome = RunGuarded(op, s.Dir());

  EXPECT_EQ(TemporaryFiles(s.Dir()), std::vector<std::string>{});
  const fs::file_status after = fs::symlink_status(subject);
  switch (before.type()) {
    case fs::file_type::directory:
      EXPECT_TRUE(fs::is_directory(after));
      EXPECT_EQ(ReadBytes(subject / "inside.txt"), "kept");
      EXPECT_NE(outcome, Outcome(true)) << "a folder was reported as written";
      break;
    case fs::file_type::fifo:
      EXPECT_TRUE(fs::is_fifo(after) || (op.replyMayGo && !fs::exists(after)));
      if (op.writesPipes) {
        EXPECT_EQ(outcome, Outcome(true)) << "writing into the pipe was reported as failed";
        EXPECT_TRUE(whole.count(reader.Take()) > 0) << "the pipe got no whole picture";
      } else {
        EXPECT_NE(outcome, Outcome(true)) << "a FIFO was reported as written";
      }
      break;
    case fs::file_type::symlink:
      EXPECT_TRUE(fs::is_symlink(after)) << "the link was replaced";
      ExpectWholeOrGone(op, s.Dir() / "gone.txt", outcome, whole, old, !op.createsMissing);
      break;
    default:
      ExpectWholeOrGone(op, subject, outcome, whole, old, op.replyMayGo);
      if (op.replacesWhole && fault.refusesWrite) {
        EXPECT_EQ(Bytes(subject), old) << "the old file was not kept";
        EXPECT_NE(outcome, Outcome(true)) << "a failed write was reported as success";
      }
      break;
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Operation, Fault>>& info) {
  return std::string(std::get<0>(info.param).id) + "_" + std::get<1>(info.param).id;
}

INSTANTIATE_TEST_SUITE_P(AllOperations, FileSystemFault,
                         ::testing::Combine(::testing::ValuesIn(kOperations),
                                            ::testing::ValuesIn(kFaults)),
                         CaseName);

// ---- A file that disappears ---------------------------------------------------------------------

class DisappearingFile : public ::testing::TestWithParam<Operation> {};

// The subject vanishes while the operation runs, at several moments between its check for the
// file and its write: whatever the moment, it is afterwards missing or whole, never partial.
TEST_P(DisappearingFile, LeavesTheFileMissingOrWhole) {
  const Operation& op = GetParam();
  const std::set<std::string> whole = WholeContents(op);
  for (int delayUs : {0, 50, 150, 400, 1000, 3000}) {
    SCOPED_TRACE("gone after " + std::to_string(delayUs) + " us");
    Scene s;
    const fs::path subject = s.Dir() / op.subject;
    std::thread remover([&subject, delayUs] {
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
      std::error_code ec;
      fs::remove(subject, ec);
    });
    RunGuarded(op, s.Dir());
    remover.join();
    EXPECT_EQ(TemporaryFiles(s.Dir()), std::vector<std::string>{});
    const std::optional<std::string> b = Bytes(subject);
    EXPECT_TRUE(!b || whole.count(*b) > 0) << "partial file";
  }
}

INSTANTIATE_TEST_SUITE_P(AllOperations, DisappearingFile, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                           return std::string(info.param.id);
                         });

}  // namespace
