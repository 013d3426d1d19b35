// A fault injected at each platform call, one at a time, in the main path of
// every menu function that touches a file or the printer: the error screen
// names the failing step, Resume finishes the function with the same files
// and printed bytes as a run without the fault, ESC goes straight back to
// the main menu, and Abort ends the program with no file left open.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/attempt.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "shell/error_screen.h"
#include "shell/main_menu.h"
#include "support/order_fixtures.h"
#include "support/print_fixtures.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::FileOperation;

const std::string menuTitle = std::string(29, ' ') + "***  MAIN MENU  ***";

// Answers the error prompt itself, so the function's own keys stay in the
// order a run without a fault takes them. After ESC it answers the main
// menu with "9" and notes that the menu came first.
class AnsweringConsole : public MemoryConsole {
 public:
  std::optional<Key> answer;
  std::vector<std::string> reports;  // rows 3 and 4 of each error screen
  bool escaped = false;
  bool menuAfterEscape = false;

  Key waitKey() override {
    if (atErrorPrompt()) {
      reports.push_back(row(3) + "|" + row(4));
      if (!answer) throw ConsoleClosed("an error screen in a run without a fault:\n" + dump());
      escaped = *answer == Key::escape;
      return *answer;
    }
    if (escaped) {
      menuAfterEscape = row(8) == menuTitle;
      escaped = false;
      return Key::character('9');
    }
    return MemoryConsole::waitKey();
  }

 private:
  bool atErrorPrompt() const {
    return row(1) == "An Error Has Been Detected!" && row(22) == "(R)esume or (A)bort [R]" &&
           screen().cursorRow() == 22 && screen().cursorColumn() == 22;
  }
};

// A printer that fails its n-th write.
class FailingPrinter : public Printer {
 public:
  int failingWrite = 0;
  int writes = 0;
  std::string printed;

  void write(std::string_view bytes) override {
    if (++writes == failingWrite) throw Failure(errors::printerTimeout, "injected");
    printed += bytes;
  }
  void endRun() override {}
};

struct Outcome {
  std::map<std::string, std::string> files;
  std::string printed;
};

struct SweepRig {
  testing::TempFolder folder;
  PosixFileSystem realFiles{folder.path()};
  testing::FaultyFileSystem files{realFiles};
  AnsweringConsole console;
  FailingPrinter printer;
  testing::ProgramParts parts;
  Context ctx = parts.over(files, {.console = &console, .printer = &printer});
  std::map<std::string, std::string> prepared;  // the folder before the run
};

struct Scenario {
  const char* name;
  std::function<void(const testing::TempFolder&)> prepare;
  std::vector<MemoryConsole::Keystroke> keys;  // from the main menu back to it
  // What the function leaves behind when it has run to its end.
  std::function<bool(const Outcome&)> finished;
};

std::vector<OrderRecord> threeItems() {
  return {testing::orderItem(1), testing::orderItem(2), testing::orderItem(3)};
}

void orderFile(const testing::TempFolder& folder) {
  testing::writeOrderFile(folder, threeItems());
}

void definitionAndOrderFile(const testing::TempFolder& folder) {
  testing::writeRequisitionDefinitionFile(folder, format::autodin);
  orderFile(folder);
}

void fullDefinitionAndOrderFile(const testing::TempFolder& folder) {
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::autodin, testing::standardDefaults(), {}));
  orderFile(folder);
}

void autodinHeader(const testing::TempFolder& folder) {
  testing::writeHeader(folder, testing::shortAutodinHeader());
}

void everythingToPrint(const testing::TempFolder& folder) {
  definitionAndOrderFile(folder);
  autodinHeader(folder);
}

void sf344Order(const testing::TempFolder& folder) {
  testing::writeRequisitionDefinitionFile(folder, format::sf344);
  testing::writeHeader(folder, Sf344Header{});
  orderFile(folder);
}

void salesAgentOrder(const testing::TempFolder& folder) {
  testing::writeRequisitionDefinitionFile(folder, format::salesAgent);
  SalesAgentHeader header;
  header[SalesAgentHeader::from1] = "AGENT";
  header[SalesAgentHeader::purchaseOrderNo] = "A7";
  testing::writeHeader(folder, header);
  orderFile(folder);
}

void everythingToSetUp(const testing::TempFolder& folder) {
  fullDefinitionAndOrderFile(folder);
  autodinHeader(folder);
}

std::vector<MemoryConsole::Keystroke> enters(int times) {
  return std::vector<MemoryConsole::Keystroke>(times, Key::enter);
}

std::vector<MemoryConsole::Keystroke> joined(
    std::initializer_list<std::vector<MemoryConsole::Keystroke>> parts) {
  std::vector<MemoryConsole::Keystroke> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Key enter = Key::enter;

const std::vector<Scenario> scenarios{
    {"create an order", fullDefinitionAndOrderFile,
     joined({{"1", enter},
             enters(4),
             {"NEWSTOCK1", enter, enter, "00010"},
             enters(11),
             {Key::escape}}),
     [](const Outcome& o) {
       return o.files.at("MAP8142.ORD").find("NEWSTOCK1") == 3 * 76 + 1 + 7;
     }},
    {"review on the screen",
     orderFile,
     {"2", "MAP8142", enter, enter, "x"},
     [](const Outcome& o) { return o.files.size() == 1 && o.printed.empty(); }},
    {"review on the printer",
     orderFile,
     {"2", "MAP8142", "Y", enter, "x"},
     [](const Outcome& o) { return o.printed.ends_with("Total Quantity =    36\r\n"); }},
    {"edit an item", definitionAndOrderFile,
     joined({{"3", enter, "2", enter, "MAP8142", enter},
             enters(6),
             {"00033"},
             enters(11),
             {Key::escape}}),
     [](const Outcome& o) { return o.files.at("MAP8142.ORD").find("00033") == 76 + 1 + 24; }},
    {"defaults: electronic mail and requisition values", fullDefinitionAndOrderFile,
     joined({{"4", "4"}, enters(29)}),
     [](const Outcome& o) { return o.files.at("REQDEF.DAT").starts_with("4\r\n\"W12ABC\",0"); }},
    {"defaults: AUTODIN header and requisition values", everythingToSetUp,
     joined({{"4", "1"}, enters(20), enters(29)}),
     [](const Outcome& o) {
       return o.files.at("HEADMILS.DAT").find("\"Y\"\r\n\"N\"\r\n") != std::string::npos &&
              o.files.at("REQDEF.DAT").starts_with("1\r\n");
     }},
    {"print an order",
     everythingToPrint,
     {"5", "MAP8142", "010203Z", enter, "c", "x"},
     [](const Outcome& o) { return o.printed.ends_with(testing::formFeed); }},
    {"print an SF 344",
     sf344Order,
     {"5", "MAP8142", "C", enter},
     [](const Outcome& o) { return o.printed.ends_with(testing::formFeed); }},
    {"print a sales agent order",
     salesAgentOrder,
     {"5", "MAP8142", "C", enter},
     [](const Outcome& o) { return o.printed.ends_with(testing::formFeed); }},
    {"delete an item",
     definitionAndOrderFile,
     {"3", enter, "2", enter, "MAP8142", "Y", Key::escape},
     [](const Outcome& o) {
       return o.files.at("MAP8142.ORD").size() == 2 * 76 &&
              o.files.at("MAP8142.ORD").find("00012") == std::string::npos;
     }},
    {"erase order files",
     orderFile,
     {"7", "MAP8142"},
     [](const Outcome& o) { return o.files.empty(); }},
};

Outcome outcomeOf(const SweepRig& rig) {
  Outcome outcome{{}, rig.printer.printed};
  for (const auto& entry : std::filesystem::directory_iterator(rig.folder.path())) {
    const std::string name = entry.path().filename().string();
    // The lock file holds nothing; every change of a file leaves it.
    if (name != folderLockFileName) outcome.files[name] = rig.folder.read(name);
  }
  return outcome;
}

int openFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

void start(SweepRig& rig, const Scenario& scenario) {
  scenario.prepare(rig.folder);
  rig.prepared = outcomeOf(rig).files;
  for (const auto& key : scenario.keys) rig.console.press({key});
  rig.console.press({"9"});
}

struct CleanRun {
  Outcome outcome;
  std::map<FileOperation, int> calls;
  int printerWrites;
};

const FileOperation operations[] = {
    FileOperation::openForReading, FileOperation::openForWriting, FileOperation::openForAppending,
    FileOperation::read,           FileOperation::write,          FileOperation::sync,
    FileOperation::truncate,       FileOperation::close,          FileOperation::remove,
    FileOperation::rename,         FileOperation::list,           FileOperation::freeBytes,
    FileOperation::lockFolder,
};

CleanRun cleanRun(const Scenario& scenario) {
  SweepRig rig;
  start(rig, scenario);
  runMainLoop(rig.ctx);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  CleanRun run{outcomeOf(rig), {}, rig.printer.writes};
  for (const auto operation : operations) run.calls[operation] = rig.files.calls(operation);
  return run;
}

// One fault: the n-th call of a file operation, or the n-th printer write.
struct Fault {
  std::optional<FileOperation> operation;
  int call;
};

// A failing file write first writes part of its bytes, as a full disk does.
void inject(SweepRig& rig, const Fault& fault) {
  if (fault.operation) {
    rig.files.writePartially(30);
    rig.files.failAt(*fault.operation, errors::otherSystemError, fault.call);
  } else {
    rig.printer.failingWrite = fault.call;
  }
}

std::vector<Fault> faultsOf(const CleanRun& run) {
  std::vector<Fault> faults;
  for (const auto& [operation, calls] : run.calls) {
    for (int call = 1; call <= calls; ++call) faults.push_back({operation, call});
  }
  for (int call = 1; call <= run.printerWrites; ++call) faults.push_back({std::nullopt, call});
  return faults;
}

std::string describe(const Scenario& scenario, const Fault& fault) {
  return std::string(scenario.name) + ": " +
         (fault.operation ? "file operation " + std::to_string(static_cast<int>(*fault.operation))
                          : std::string("printer write")) +
         ", call " + std::to_string(fault.call);
}

// The generic lines (or the text of a number shown with its location) name
// the number and a step's line; line 0 would mean the fault escaped every
// step and only the main loop caught it. A fault of a file operation also
// names what the step was doing and to which file.
void expectReportOfAStep(const SweepRig& rig, int number, bool namesItsFile) {
  ASSERT_EQ(rig.console.reports.size(), 1u) << ::testing::PrintToString(rig.console.reports);
  const std::string& report = rig.console.reports.front();
  const auto text = errorText(number);
  const std::string lines = (text ? std::string(*text)
                                  : "Error Number " + std::to_string(number) +
                                        " has occurred -- probably a Programming Error") +
                            "|Occurred on Line  ";
  EXPECT_EQ(report.rfind(lines, 0), 0u) << report;
  EXPECT_EQ(report.find("Occurred on Line  0"), std::string::npos) << report;
  if (namesItsFile) {
    const std::regex namedStep("[0-9]+ [a-z ]+ [A-Z0-9*?]+\\.[A-Z*?]+");
    EXPECT_TRUE(std::regex_match(report.substr(std::min(lines.size(), report.size())), namedStep))
        << report;
  }
}

// Each file left is as it was before the run or as the run without the
// fault leaves it, never half of either; the temporary file of a rewrite
// or of a settings file may stay behind.
void expectEveryFileWhole(const SweepRig& rig, const CleanRun& clean) {
  for (const auto& [name, bytes] : outcomeOf(rig).files) {
    if (name.ends_with(".TMP") || name.ends_with(".NEW")) continue;
    const auto before = rig.prepared.find(name);
    const auto after = clean.outcome.files.find(name);
    const bool asBefore = before != rig.prepared.end() && before->second == bytes;
    const bool asAfter = after != clean.outcome.files.end() && after->second == bytes;
    EXPECT_TRUE(asBefore || asAfter) << name << ":\n" << bytes;
  }
}

// Runs every scenario once for each of its faults, on a fresh rig whose
// console answers the error prompt with `answer`, and hands the run to
// `check` before the rig goes away.
void forEveryFault(
    Key answer,
    const std::function<void(SweepRig&, const CleanRun&, const Fault&, int filesBefore)>& check) {
  for (const auto& scenario : scenarios) {
    const CleanRun clean = cleanRun(scenario);
    for (const auto& fault : faultsOf(clean)) {
      SCOPED_TRACE(describe(scenario, fault));
      SweepRig rig;
      start(rig, scenario);
      inject(rig, fault);
      rig.console.answer = answer;
      check(rig, clean, fault, openFiles());
    }
  }
}

TEST(FailuresInEveryStep, ResumeFinishesTheFunctionAsWithoutTheFault) {
  forEveryFault(Key::character('R'), [](SweepRig& rig, const CleanRun& clean, const Fault& fault,
                                        int) {
    ASSERT_NO_THROW(runMainLoop(rig.ctx)) << rig.console.dump();
    expectReportOfAStep(rig, fault.operation ? errors::otherSystemError : errors::printerTimeout,
                        fault.operation && *fault.operation != FileOperation::freeBytes);
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    const Outcome outcome = outcomeOf(rig);
    EXPECT_EQ(outcome.files, clean.outcome.files);
    EXPECT_EQ(outcome.printed, clean.outcome.printed);
  });
}

TEST(FailuresInEveryStep, EscapeAtTheErrorPromptGoesStraightToTheMainMenu) {
  forEveryFault(Key::escape, [](SweepRig& rig, const CleanRun&, const Fault&, int filesBefore) {
    ASSERT_NO_THROW(runMainLoop(rig.ctx)) << rig.console.dump();
    EXPECT_EQ(rig.console.reports.size(), 1u);
    EXPECT_TRUE(rig.console.menuAfterEscape);
    EXPECT_EQ(openFiles(), filesBefore);
  });
}

TEST(FailuresInEveryStep, AbortEndsTheProgramWithNoFileOpenAndEveryFileWhole) {
  forEveryFault(Key::character('A'),
                [](SweepRig& rig, const CleanRun& clean, const Fault&, int filesBefore) {
                  EXPECT_THROW(runMainLoop(rig.ctx), ProgramAbort) << rig.console.dump();
                  EXPECT_EQ(rig.console.reports.size(), 1u);
                  EXPECT_EQ(openFiles(), filesBefore);
                  expectEveryFileWhole(rig, clean);
                });
}

TEST(FailuresInEveryStep, EveryScenarioRunsToItsEndAndTouchesFilesOrThePrinter) {
  for (const auto& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    const CleanRun clean = cleanRun(scenario);
    EXPECT_TRUE(scenario.finished(clean.outcome)) << ::testing::PrintToString(clean.outcome.files);
    EXPECT_FALSE(faultsOf(clean).empty());
  }
}

}  // namespace
}  // namespace quillon
