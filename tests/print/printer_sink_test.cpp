#include "print/printer_sink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>

#include "core/failure.h"
#include "support/rig.h"
#include "ui/output_channel.h"

namespace quillon {
namespace {

using testing::Rig;

// Stands between the program and a real printer sink: the first fault that
// passes is noted and its cause removed, as the operator would before
// choosing Resume on the error screen.
class MendedPrinter : public Printer {
 public:
  MendedPrinter(Printer& sink, std::function<void()> mend) : sink_(sink), mend_(std::move(mend)) {}
  void write(std::string_view bytes) override {
    pass([&] { sink_.write(bytes); });
  }
  void endRun() override {
    pass([&] { sink_.endRun(); });
  }

  std::vector<int> faults;

 private:
  void pass(const std::function<void()>& step) {
    try {
      step();
    } catch (const Failure& failure) {
      faults.push_back(failure.number());
      if (faults.size() == 1) mend_();
      throw;
    }
  }
  Printer& sink_;
  std::function<void()> mend_;
};

// Prints two lines in one run through the printer channel on a real sink,
// answering Resume to every error screen.
struct SinkRun {
  Rig rig;
  std::vector<int> faults;

  void print(
      Printer& sink, std::function<void()> mend = [] {}) {
    MendedPrinter printer(sink, std::move(mend));
    Context ctx{rig.console, rig.files, printer, rig.clock, rig.state, rig.errorScreen};
    rig.console.press({"R", "R", "R"});
    PrinterChannel channel(ctx);
    channel.write("Order File MAP8142.ORD");
    channel.endLine();
    channel.write("\x0C");
    channel.finish();
    faults = printer.faults;
  }
  std::string path(const std::string& name) const { return (rig.folder.path() / name).string(); }
  void writeScript(const std::string& name, const std::string& body) const {
    rig.folder.write(name, "#!/bin/sh\n" + body);
    ::chmod(path(name).c_str(), 0755);
  }
};

const std::string printedRun = "Order File MAP8142.ORD\r\n\x0C";

TEST(PrinterSink, UnsetPrintsToLpt1InTheCurrentDirectory) {
  SinkRun run;
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(run.rig.folder.path());
  {
    const auto sink = printerSinkFor(std::nullopt);
    run.print(*sink);
    run.print(*printerSinkFor(std::string()));
  }
  std::filesystem::current_path(home);
  EXPECT_EQ(run.rig.folder.read("LPT1.PRN"), printedRun + printedRun);
}

TEST(PrinterSink, APathIsAppendedTo) {
  SinkRun run;
  run.rig.folder.write("printer.out", "before\r\n");
  const auto sink = printerSinkFor(run.path("printer.out"));
  run.print(*sink);
  run.print(*sink);
  EXPECT_EQ(run.rig.folder.read("printer.out"), "before\r\n" + printedRun + printedRun);
  EXPECT_TRUE(run.faults.empty());
}

TEST(PrinterSink, APathThatCannotBeOpenedIsUnavailableUntilMended) {
  SinkRun run;
  const auto sink = printerSinkFor(run.path("spool/printer.out"));
  run.print(*sink, [&] { std::filesystem::create_directory(run.rig.folder.path() / "spool"); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::deviceUnavailable});
  EXPECT_EQ(run.rig.console.row(3), "Device Unavailable");
  EXPECT_EQ(run.rig.folder.read("spool/printer.out"), printedRun);
}

TEST(PrinterSink, AFullDiskIsError61) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FilePrinter sink("/dev/full");
  try {
    sink.write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::diskFull);
  }
}

TEST(PrinterSink, ANamedPipeWithoutAReaderIsUnavailable) {
  Rig rig;
  const auto fifo = rig.folder.path() / "printer.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FilePrinter sink(fifo.string());
  try {
    sink.write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::deviceUnavailable);
  }
}

TEST(PrinterSink, ACommandTakesEachRunOnItsInput) {
  SinkRun run;
  run.writeScript("copy.sh", "cat >> \"$1\"\necho \"run ended\" >> \"$1\"\n");
  const auto sink = printerSinkFor("|" + run.path("copy.sh") + "   " + run.path("jobs"));
  run.print(*sink);
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun + "run ended\n");
  run.print(*sink);
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun + "run ended\n" + printedRun + "run ended\n");
  EXPECT_TRUE(run.faults.empty());
}

TEST(PrinterSink, ACommandIsFoundInThePathAndGetsItsWordsWithoutAShell) {
  SinkRun run;
  // Without a shell the ";" and the "$HOME" are plain words for cp.
  const auto sink = printerSinkFor("|cp /dev/stdin " + run.path("copy;$HOME"));
  run.print(*sink);
  EXPECT_EQ(run.rig.folder.read("copy;$HOME"), printedRun);
}

TEST(PrinterSink, ACommandThatFailsIsAnIoErrorAndResumeHandsOverTheWholeRun) {
  SinkRun run;
  run.writeScript("spool.sh",
                  "if [ -e \"$2\" ]; then cat > /dev/null; exit 1; fi\ncat >> \"$1\"\n");
  run.rig.folder.write("offline", "");
  const auto sink = printerSinkFor("|" + run.path("spool.sh") + " " + run.path("jobs") + " " +
                                   run.path("offline"));
  run.print(*sink, [&] { std::filesystem::remove(run.rig.folder.path() / "offline"); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::deviceIoError});
  EXPECT_EQ(run.rig.console.row(3), "Device I/O Error");
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun);
}

TEST(PrinterSink, ACommandThatStopsReadingIsAnIoError) {
  SinkRun run;
  run.writeScript("quits.sh", "exit 0\n");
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

TEST(PrinterSink, ACommandThatCannotBeStartedIsUnavailableUntilMended) {
  SinkRun run;
  const auto sink = printerSinkFor("|" + run.path("later.sh") + " " + run.path("jobs"));
  run.print(*sink, [&] { run.writeScript("later.sh", "cat >> \"$1\"\n"); });
  EXPECT_EQ(run.faults, std::vector<int>{errors::deviceUnavailable});
  EXPECT_EQ(run.rig.folder.read("jobs"), printedRun);
}

TEST(PrinterSink, AnEmptyCommandIsUnavailable) {
  CommandPrinter sink(commandWords("  "));
  try {
    sink.write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::deviceUnavailable);
  }
}

TEST(PrinterSink, ARunGivenUpAfterAFailedCommandIsNotPrintedLater) {
  SinkRun run;
  run.writeScript("spool.sh",
                  "if [ -e \"$2\" ]; then cat > /dev/null; exit 1; fi\ncat >> \"$1\"\n");
  run.rig.folder.write("offline", "");
  CommandPrinter sink({run.path("spool.sh"), run.path("jobs"), run.path("offline")});
  sink.write("lost run");
  EXPECT_THROW(sink.endRun(), Failure);
  std::filesystem::remove(run.rig.folder.path() / "offline");
  sink.write("next run");
  sink.endRun();
  EXPECT_EQ(run.rig.folder.read("jobs"), "next run");
}

TEST(PrinterSink, CommandWordsAreSplitAtBlanks) {
  EXPECT_EQ(commandWords(" lp  -d\toffice "), (std::vector<std::string>{"lp", "-d", "office"}));
  EXPECT_TRUE(commandWords("").empty());
}

}  // namespace
}  // namespace quillon
