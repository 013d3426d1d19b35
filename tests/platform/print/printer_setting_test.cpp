/*
 * Drives file and command printers through real files, named pipes and child processes in a
 * temporary folder, and checks what arrives there, which error number a fault gives and what the
 * error screen shows. Most tests print through a PrinterChannel, with scripted key presses
 * answering the error screen; the rest call the sink directly to pin a failure to one call. The
 * scripts take their behaviour from marker files, so removing or creating a file between fault and
 * answer is what mends the printer. Current directory, environment and file size limit belong to
 * the whole process, so tests that change them put them back.
 */
#include "platform/print/printer_setting.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "platform/commands/command_setting.h"
#include "shell/error_screen.h"
#include "support/failure_of.h"
#include "support/linked_documents.h"
#include "support/printer_runs.h"
#include "support/rig.h"
#include "ui/output_channel.h"

namespace quillon {
namespace {

using testing::MendedPrinter;
using testing::Rig;
using testing::ScopedEnvironment;

// Prints two lines in one run through the printer channel on a real printer,
// answering Resume to every error screen.
struct RealPrinterRun {
  Rig rig;
  // Replaced by each call of print, so after several runs it holds the faults of the last one.
  std::vector<int> faults;

  void print(
      Printer& sink, std::function<void()> mend = [] {}) {
    // The wrapper stands between channel and sink: it notes each fault's number and runs mend, so
    // the cause is gone before the screen's Resume tries again.
    MendedPrinter printer(sink, std::move(mend));
    Context ctx = rig.with({.printer = &printer});
    // Queued before printing because nobody types during the run; a run without faults leaves them
    // unused.
    rig.console.press({"R", "R", "R"});
    PrinterChannel channel(ctx);
    channel.write("Order File MAP8142.ORD");
    channel.endLine();
    channel.write("\x0C");
    channel.finish();
    faults = printer.faults;
  }
  std::string path(const std::string& name) const { return (rig.folder.path() / name).string(); }
  // The body goes without its "#!/bin/sh" line, which is put in front here. The execute bit is
  // needed because the scripts are started as programs.
  void writeScript(const std::string& name, const std::string& body) const {
    rig.folder.write(name, "#!/bin/sh\n" + body);
    ::chmod(path(name).c_str(), 0755);
  }
};

// What one call of print must deliver: endLine adds the CR LF, and the form feed follows with no
// line end of its own.
const std::string printedRun = "Order File MAP8142.ORD\r\n\x0C";

TEST(PrinterSetting, UnsetPrintsToLpt1InTheCurrentDirectory) {
  RealPrinterRun run;
  const auto home = std::filesystem::current_path();
  // LPT1.PRN is a relative name, so the test moves into its own folder, where the file can be read
  // back and is removed with the rig.
  std::filesystem::current_path(run.rig.folder.path());
  {
    const auto sink = printerFor(std::nullopt, testing::linkedPdfPrinter());
    run.print(*sink);
    // An empty setting counts as unset: it appends to the same LPT1.PRN, which is why two runs are
    // expected below.
    run.print(*printerFor(std::string(), testing::linkedPdfPrinter()));
  }
  std::filesystem::current_path(home);
  EXPECT_EQ(run.rig.folder.read("LPT1.PRN"), printedRun + printedRun);
}

TEST(PrinterSetting, APathIsAppendedTo) {
  RealPrinterRun run;
  run.rig.folder.write("printer.out", "before\r\n");
  const auto sink = printerFor(run.path("printer.out"), testing::linkedPdfPrinter());
  run.print(*sink);
  run.print(*sink);
  EXPECT_EQ(run.rig.folder.read("printer.out"), "before\r\n" + printedRun + printedRun);
  EXPECT_TRUE(run.faults.empty());
}

TEST(PrinterSetting, APathThatCannotBeOpenedIsUnavailableUntilMended) {
  RealPrinterRun run;
  // The folder "spool" does not exist yet, so the file cannot be created until mend makes the
  // folder.
  const auto sink = printerFor(run.path("spool/printer.out"), testing::linkedPdfPrinter());
  run.print(*sink, [&] { std::filesystem::create_directory(run.rig.folder.path() / "spool"); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::deviceUnavailable});
  EXPECT_EQ(run.rig.console.row(3), "Device Unavailable");
  EXPECT_EQ(run.rig.folder.read("spool/printer.out"), printedRun);
}

TEST(PrinterSetting, AFullDiskIsError61) {
  // Writes to this Linux device fail with "no space left", which gives a full disk without filling
  // one; other systems may lack it.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FilePrinter sink("/dev/full");
  try {
    sink.write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::diskFull);
  }
}

TEST(PrinterSetting, ANamedPipeWithoutAReaderIsUnavailable) {
  Rig rig;
  const auto fifo = rig.folder.path() / "printer.fifo";
  // An ordinary blocking open for writing would wait here until a reader came, so the test also
  // shows that the sink does not hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FilePrinter sink(fifo.string());
  try {
    sink.write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::deviceUnavailable);
  }
}

TEST(PrinterSetting, ACommandTakesEachRunOnItsInput) {
  RealPrinterRun run;
  // The marker line is written once the input ends, so counting markers counts command starts: one
  // for each run, not one for each write.
  run.writeScript("copy.sh", "cat >> \"$1\"\necho \"run ended\" >> \"$1\"\n");
  // The leading "|" chooses a command instead of a file. The three blanks must count as one
  // separator, or "$1" would not be the path of "jobs".
  const auto sink =
      printerFor("|" + run.path("copy.sh") + "   " + run.path("jobs"), testing::linkedPdfPrinter());
  run.print(*sink);
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun + "run ended\n");
  run.print(*sink);
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun + "run ended\n" + printedRun + "run ended\n");
  EXPECT_TRUE(run.faults.empty());
}

TEST(PrinterSetting, ACommandIsFoundInThePathAndGetsItsWordsWithoutAShell) {
  RealPrinterRun run;
  // Without a shell the ";" and the "$HOME" are plain words for tee.
  const auto sink = printerFor("|tee " + run.path("copy;$HOME"), testing::linkedPdfPrinter());
  run.print(*sink);
  EXPECT_EQ(run.rig.folder.read("copy;$HOME"), printedRun);
}

TEST(PrinterSetting, ACommandThatFailsIsAnIoErrorAndResumeHandsOverTheWholeRun) {
  RealPrinterRun run;
  // While "offline" exists the script reads everything before it fails, so the error comes from
  // its exit status and not from a closed pipe.
  run.writeScript("spool.sh",
                  "if [ -e \"$2\" ]; then cat > /dev/null; exit 1; fi\ncat >> \"$1\"\n");
  run.rig.folder.write("offline", "");
  const auto sink =
      printerFor("|" + run.path("spool.sh") + " " + run.path("jobs") + " " + run.path("offline"),
                 testing::linkedPdfPrinter());
  run.print(*sink, [&] { std::filesystem::remove(run.rig.folder.path() / "offline"); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::deviceIoError});
  EXPECT_EQ(run.rig.console.row(3), "Device I/O Error");
  // The first start swallowed the bytes, so one complete copy here means that Resume gave the
  // whole run to a new process.
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun);
}

TEST(PrinterSetting, ACommandThatStopsReadingIsAnIoError) {
  RealPrinterRun run;
  run.writeScript("quits.sh", "exit 0\n");
  // The script exits with 0, so the exit status alone would look like success; the error has to
  // come from the bytes nobody took.
  CommandPrinter sink({run.path("quits.sh")});
  try {
    // More than a pipe holds, so the write meets the closed pipe.
    for (int i = 0; i < 64; ++i) sink.write(std::string(16384, 'x'));
    sink.endRun();
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::deviceIoError);
  }
}

TEST(PrinterSetting, ACommandThatCannotBeStartedIsUnavailableUntilMended) {
  RealPrinterRun run;
  const auto sink =
      printerFor("|" + run.path("later.sh") + " " + run.path("jobs"), testing::linkedPdfPrinter());
  // The script is first written by mend, so the first start finds no file and the second one
  // succeeds.
  run.print(*sink, [&] { run.writeScript("later.sh", "cat >> \"$1\"\n"); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::deviceUnavailable});
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun);
}

TEST(PrinterSetting, AnEmptyCommandIsUnavailable) {
  CommandPrinter sink(commandWords("  "));
  try {
    // The failure has to come from the first write, since endRun is never called.
    sink.write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::deviceUnavailable);
  }
}

TEST(PrinterSetting, ARunGivenUpAfterAFailedCommandIsNotPrintedLater) {
  RealPrinterRun run;
  run.writeScript("spool.sh",
                  "if [ -e \"$2\" ]; then cat > /dev/null; exit 1; fi\ncat >> \"$1\"\n");
  run.rig.folder.write("offline", "");
  CommandPrinter sink({run.path("spool.sh"), run.path("jobs"), run.path("offline")});
  sink.write("lost run");
  // The script drained "lost run" and exited with 1. The sink still holds the run for a Resume,
  // which abandonRun then drops.
  EXPECT_THROW(sink.endRun(), Failure);
  sink.abandonRun();  // as the printer channel does when the operator gives up
  std::filesystem::remove(run.rig.folder.path() / "offline");
  sink.write("next run");
  sink.endRun();
  EXPECT_EQ(run.rig.folder.read("jobs"), "next run");
}

// A spooler that fails while the file "offline" exists (it takes the job and
// drops it) and otherwise appends the job to "jobs"; every start is noted in
// "starts".
struct OfflineSpooler {
  explicit OfflineSpooler(const RealPrinterRun& run) : run_(run) {
    run.writeScript("spool.sh",
                    "echo started >> \"$3\"\n"
                    "if [ -e \"$2\" ]; then /bin/cat > /dev/null; exit 1; fi\n"
                    "/bin/cat >> \"$1\"\n");
    run.rig.folder.write("offline", "");
  }
  // The order matters: the script reads these as "$1" for jobs, "$2" for offline and "$3" for
  // starts.
  std::vector<std::string> words() const {
    return {run_.path("spool.sh"), run_.path("jobs"), run_.path("offline"), run_.path("starts")};
  }
  void mend() const { std::filesystem::remove(run_.rig.folder.path() / "offline"); }
  // The file is created by the first job that succeeds, so a missing file means that nothing was
  // printed.
  std::string jobs() const {
    return run_.rig.folder.exists("jobs") ? run_.rig.folder.read("jobs") : "";
  }

 private:
  // Not owned: the run must outlive the spooler, so tests declare it first.
  const RealPrinterRun& run_;
};

// Prints a run through the channel whose printer fault the operator answers
// with the key; ESC and Abort leave the run.
void printAnswering(Rig& rig, Printer& printer, Key answer,
                    const std::function<void(PrinterChannel&)>& lines) {
  Context ctx = rig.with({.printer = &printer});
  // One key answers one error screen, so callers must expect a single fault.
  rig.console.press(answer);
  // Leaving the run ends here, after the channel has been destroyed, so the caller can go on to
  // check the sink and the files. Other exceptions reach the test.
  try {
    PrinterChannel channel(ctx);
    lines(channel);
    channel.finish();
  } catch (const ReturnToMainMenu&) {
  } catch (const ProgramAbort&) {
  }
}

struct GiveUp {
  const char* name;
  Key answer;
};

const GiveUp givingUp[] = {{"escape", Key::escape}, {"abort", Key::character('A')}};

TEST(PrinterSetting, ARunGivenUpAtTheErrorScreenReachesNoLaterCommand) {
  for (const GiveUp& way : givingUp) {
    SCOPED_TRACE(way.name);
    RealPrinterRun run;
    const OfflineSpooler spooler(run);
    CommandPrinter sink(spooler.words());
    printAnswering(run.rig, sink, way.answer, [](PrinterChannel& channel) {
      channel.write("lost run");
      channel.endLine();
    });
    EXPECT_EQ(run.rig.console.row(3), "Device I/O Error");
    spooler.mend();
    // The same sink is used again, so a run left behind in it would show up in "jobs" ahead of the
    // new one.
    run.print(sink);
    EXPECT_EQ(spooler.jobs(), printedRun);
    // The failing job and the next run's: no command took the run given up.
    EXPECT_EQ(run.rig.folder.read("starts"), "started\nstarted\n");
  }
}

TEST(PrinterSetting, ASpoolerRunIsKeptOnDiskSentWholeOnResumeAndGoneOnEveryWayOut) {
  struct WayOut {
    const char* name;
    Key answer;
    bool printed;
  };
  const WayOut waysOut[] = {{"done", Key::character('R'), true},
                            {"escape", Key::escape, false},
                            {"abort", Key::character('A'), false}};
  constexpr int lines = 3000;  // more than a block and more than a pipe holds
  for (const WayOut& way : waysOut) {
    SCOPED_TRACE(way.name);
    RealPrinterRun run;
    const auto spoolFolder = run.rig.folder.path() / "tmp";
    std::filesystem::create_directory(spoolFolder);
    // Sends the sink's temporary files to an empty folder of the test's own, where whatever is
    // found must be the kept run.
    const ScopedEnvironment tmpdir("TMPDIR", spoolFolder.string());
    const OfflineSpooler spooler(run);
    CommandPrinter sink(spooler.words());
    std::vector<std::uintmax_t> keptAtTheFault;
    MendedPrinter printer(sink, [&] {
      // Measured at the moment of the fault, before the answer can resend or drop the run.
      keptAtTheFault = testing::openFileSizesIn(spoolFolder);
      spooler.mend();
    });
    printAnswering(run.rig, printer, way.answer,
                   [&](PrinterChannel& channel) { testing::printNumberedLines(channel, lines); });
    EXPECT_EQ(printer.faults, std::vector<int>{errors::deviceIoError});
    EXPECT_EQ(keptAtTheFault, std::vector<std::uintmax_t>{testing::numberedLines(lines).size()});
    // The spooler is mended whatever the answer, so an empty result for escape and abort means
    // that the run was dropped, not that it failed again.
    EXPECT_EQ(spooler.jobs(), way.printed ? testing::numberedLines(lines) : "");
    // The sink is still alive here, so the kept file must have been closed by the end of the run
    // and not by the destructor.
    EXPECT_TRUE(testing::openFileSizesIn(spoolFolder).empty());
    EXPECT_TRUE(std::filesystem::is_empty(spoolFolder));
  }
}

// A file that may grow only to a limit, as on a disk that fills up: a write
// past it writes what fits and the next one fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignoring it first turns
    // the overrun into an ordinary write error.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    // Lowers the soft limit alone; the hard limit stays, so lift can raise it again without
    // privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes before the handler, so no write can meet the limit with the signal's default
  // action back in place. Lifting a second time after a mend changes nothing.
  ~FileSizeLimit() {
    lift();
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy's destructor would lift the limit while the original still relied on it.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  void lift() { ::setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

TEST(PrinterSetting, ABlockAFullDiskCutsShortIsCutBackAndResumeLeavesEveryByteOnce) {
  RealPrinterRun run;
  run.rig.folder.write("printer.out", "before\r\n");
  constexpr int lines = 4000;  // four blocks and more
  std::vector<int> faults;
  {
    // The disk fills up in the middle of the third block.
    FileSizeLimit limit(8 + 2 * PrinterChannel::blockSize + PrinterChannel::blockSize / 2);
    FilePrinter sink(run.path("printer.out"));
    MendedPrinter printer(sink, [&] { limit.lift(); });
    printAnswering(run.rig, printer, Key::character('R'),
                   [&](PrinterChannel& channel) { testing::printNumberedLines(channel, lines); });
    faults = printer.faults;
  }
  EXPECT_EQ(faults, std::vector<int>{errors::diskFull});
  EXPECT_EQ(run.rig.console.row(3), "Disk is Full");
  EXPECT_EQ(run.rig.folder.read("printer.out"), "before\r\n" + testing::numberedLines(lines));
}

// A spooler that refuses the job says why on its standard error; its last
// line stands on the report's location line after the command's name.
TEST(PrinterSetting, TheSpoolersComplaintIsShownAfterItsName) {
  struct Case {
    const char* name;
    const char* lp;
    int lines;
  };
  // The long run meets a pipe closed by the script's exit, the short one fits into it. The third
  // case complains twice and ends with CR LF and a blank line, so the last line with text must be
  // found and its CR dropped.
  const Case cases[] = {
      {"refused before reading", "echo 'lp: The printer or class does not exist.' >&2\nexit 1\n",
       2},
      {"refused before reading a long run",
       "echo 'lp: The printer or class does not exist.' >&2\nexit 1\n", 3000},
      {"refused after reading",
       "/bin/cat > /dev/null\necho 'lp: scheduler starting' >&2\n"
       "printf 'lp: The printer or class does not exist.\\r\\n\\n' >&2\nexit 1\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RealPrinterRun run;
    const auto bin = run.rig.folder.path() / "bin";
    std::filesystem::create_directory(bin);
    testing::writeScript(bin / "lp", c.lp);
    // The test's folder is the whole PATH, so an installed lp cannot be started; this is also why
    // the script calls cat by its full path.
    const ScopedEnvironment path("PATH", bin.string());
    CommandPrinter sink(commandWords("lp -d nosuch"));
    printAnswering(run.rig, sink, Key::escape,
                   [&](PrinterChannel& channel) { testing::printNumberedLines(channel, c.lines); });
    EXPECT_EQ(run.rig.console.row(3), "Device I/O Error");
    // The whole row must match, so neither the earlier "scheduler starting" nor stray characters
    // may stand on it.
    EXPECT_TRUE(std::regex_match(
        run.rig.console.row(4),
        std::regex("Occurred on Line  [0-9]+ printing through lp: The printer or class does not "
                   "exist\\.")))
        << run.rig.console.dump();
  }
}

// A command that writes far more to its standard error than a pipe holds is
// never left blocked on it while the program waits for it.
TEST(PrinterSetting, ACommandsErrorOutputNeverBlocksIt) {
  RealPrinterRun run;
  // 20000 lines of 12 bytes make 240,000 bytes of complaints, all written before the script reads
  // any input.
  run.writeScript("chatty.sh",
                  "/usr/bin/yes 'lp: warning' | /usr/bin/head -n 20000 >&2\n"
                  "/bin/cat >> \"$1\"\n");
  // The short time-out turns a blocked command into an error number instead of a long wait.
  CommandPrinter sink({run.path("chatty.sh"), run.path("jobs")}, std::chrono::seconds(2));
  EXPECT_EQ(testing::errorOf([&] {
              sink.write(printedRun);
              sink.endRun();
            }),
            0);
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun);
}

// A planted "lp" in the current folder (the order folder) and the real one
// in an absolute folder of PATH.
TEST(PrinterSetting, TheSpoolerIsLookedUpOnlyInAbsoluteFoldersOfThePath) {
  RealPrinterRun run;
  const auto bin = run.rig.folder.path() / "bin";
  std::filesystem::create_directory(bin);
  testing::writeScript(bin / "lp", "/bin/cat > /dev/null\necho real >> \"$1\"\n");
  run.writeScript("lp", "/bin/cat > /dev/null\necho planted >> \"$1\"\n");
  struct Case {
    std::string path;
    int error;
    const char* printed;
  };
  // An empty entry in PATH, as before a leading colon, traditionally means the current folder,
  // just like ".". Both must be passed over: ":." leaves no folder to search, so the planted lp is
  // not run and the printer is unavailable.
  const Case cases[] = {
      {":.:" + bin.string(), 0, "real\n"},  {".::" + bin.string() + ":", 0, "real\n"},
      {"bin:" + bin.string(), 0, "real\n"}, {":.", errors::deviceUnavailable, ""},
      {"", errors::deviceUnavailable, ""},
  };
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(run.rig.folder.path());
  for (const Case& c : cases) {
    SCOPED_TRACE("PATH=" + c.path);
    const ScopedEnvironment path("PATH", c.path);
    // Both scripts append, so the previous case's output has to go first; removing a file that is
    // not there is no error.
    std::filesystem::remove(run.rig.folder.path() / "out");
    CommandPrinter sink(commandWords("lp " + run.path("out")));
    EXPECT_EQ(testing::errorOf([&] {
                sink.write("x");
                sink.endRun();
              }),
              c.error);
    EXPECT_EQ(run.rig.folder.exists("out") ? run.rig.folder.read("out") : "", c.printed);
  }
  std::filesystem::current_path(home);
}

TEST(PrinterSetting, ACommandWordWithASlashIsUsedAsItStands) {
  RealPrinterRun run;
  run.writeScript("lp", "/bin/cat >> \"$1\"\n");
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(run.rig.folder.path());
  {
    // No lookup through this PATH can succeed, so the output proves that "./lp" was taken relative
    // to the current folder.
    const ScopedEnvironment path("PATH", "/nonexistent");
    CommandPrinter sink(commandWords("./lp " + run.path("out")));
    sink.write("x");
    sink.endRun();
  }
  std::filesystem::current_path(home);
  EXPECT_EQ(run.rig.folder.read("out"), "x");
}

}  // namespace
}  // namespace quillon
