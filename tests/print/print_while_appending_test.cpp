// Option 5 while another copy of the program saves to or rewrites the order
// file: the items printed are the items counted, so the sheets and their
// page numbers agree with what is on them. Items saved after the count wait
// for the next print.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "files/order_file.h"
#include "print/print_order.h"
#include "support/print_fixtures.h"
#include "support/rig.h"

namespace quillon::testing {
namespace {

const std::string orderFile = "MAP8142.ORD";

// A console whose first wait for a key with a given text on the screen
// lets "another copy" change the order file first.
class ChangingConsole : public MemoryConsole {
 public:
  ChangingConsole(std::string shown, std::function<void()> otherCopy)
      : shown_(std::move(shown)), otherCopy_(std::move(otherCopy)) {}
  Key waitKey() override {
    if (otherCopy_ && dump().find(shown_) != std::string::npos)
      std::exchange(otherCopy_, nullptr)();
    return MemoryConsole::waitKey();
  }

 private:
  std::string shown_;
  std::function<void()> otherCopy_;
};

std::string linesOf(const std::vector<OrderRecord>& items) {
  std::string bytes;
  for (const auto& item : items) bytes += orderFileLine(recordText(item));
  return bytes;
}

std::vector<OrderRecord> itemsFrom(int first, int count) {
  std::vector<OrderRecord> items;
  for (int serial = first; serial < first + count; ++serial) items.push_back(orderItem(serial));
  return items;
}

void appendTo(const TempFolder& folder, const std::vector<OrderRecord>& items) {
  std::ofstream(folder.path() / orderFile, std::ios::binary | std::ios::app) << linesOf(items);
}

// Another copy's rewrite: a new file in the old one's place.
void replaceWith(const TempFolder& folder, const std::vector<OrderRecord>& items) {
  folder.write("MAP8142.TMP", linesOf(items));
  std::filesystem::rename(folder.path() / "MAP8142.TMP", folder.path() / orderFile);
}

void writeSettings(const TempFolder& folder, int outputFormat) {
  writeRequisitionDefinitionFile(folder, outputFormat);
  writeHeader(folder, sampleAutodinHeader());
  writeHeader(folder, Sf344Header{});
  SalesAgentHeader agent;
  agent[SalesAgentHeader::purchaseOrderNo] = "A7";
  writeHeader(folder, agent);
}

// The keys of a print run up to its first sheet, then RETURN at every
// page prompt.
void pressPrintKeys(MemoryConsole& console, int outputFormat, int sheets) {
  console.press({"MAP8142"});
  if (outputFormat == format::autodin) console.press({Key::enter, Key::enter});
  console.press({"C"});
  for (int sheet = 0; sheet < sheets; ++sheet) console.press(Key::enter);
}

// What the run prints, on a folder of its own, from a file that holds
// `items`, with no other copy at work.
std::string printedAlone(int outputFormat, const std::vector<OrderRecord>& items, int sheets) {
  Rig rig;
  writeSettings(rig.folder, outputFormat);
  writeOrderFile(rig.folder, items);
  pressPrintKeys(rig.console, outputFormat, sheets);
  printOrder(rig.ctx);
  return rig.printer.printed;
}

const std::string pagePrompt = "Press R to Redo Page, [ESC] to abort, any other key to continue";
const std::string dateTimeScreen = "DATE/TIME BLOCK [";

// The file that the other copy leaves: the items before with `appended`
// items after them, or, when `keptFrom` is not 0, a rewrite that keeps
// only the items from that one on.
struct Meanwhile {
  const char* name;
  int outputFormat;
  int items;                 // in the file when the print starts
  const std::string& shown;  // the screen at which the other copy changes the file
  int appended;
  int keptFrom;
  bool printsTheChange;  // the change came before the count
  int sheets;
};

const Meanwhile meanwhile[] = {
    {"AUTODIN: items appended after page 1", format::autodin, 20, pagePrompt, 30, 0, false, 2},
    {"SF 344: items appended after sheet 1", format::sf344, 20, pagePrompt, 30, 0, false, 2},
    {"sales agent: items appended after sheet 1", format::salesAgent, 40, pagePrompt, 30, 0, false,
     2},
    {"AUTODIN: the file rewritten after page 1", format::autodin, 40, pagePrompt, 0, 26, false, 3},
    {"SF 344: the file rewritten after sheet 1", format::sf344, 40, pagePrompt, 0, 31, false, 3},
    // The operator's screens come before the count: what is saved while
    // they wait is counted and printed.
    {"AUTODIN: items appended while the date-time screen waits", format::autodin, 10,
     dateTimeScreen, 30, 0, true, 3},
    {"AUTODIN: the file rewritten while the date-time screen waits", format::autodin, 40,
     dateTimeScreen, 0, 26, true, 1},
};

TEST(PrintWhileAnotherCopySaves, TheSheetsHoldTheItemsCounted) {
  for (const auto& m : meanwhile) {
    SCOPED_TRACE(m.name);
    const std::vector<OrderRecord> before = itemsFrom(1, m.items);
    std::vector<OrderRecord> after =
        m.keptFrom == 0 ? before : itemsFrom(m.keptFrom, m.items - m.keptFrom + 1);
    for (const auto& item : itemsFrom(100, m.appended)) after.push_back(item);

    TempFolder folder;
    ChangingConsole console(m.shown, [&] {
      if (m.keptFrom == 0) {
        appendTo(folder, itemsFrom(100, m.appended));
      } else {
        replaceWith(folder, after);
      }
    });
    CopyOnFolder copy(folder.path());
    Context ctx = copy.with({.console = &console});
    writeSettings(folder, m.outputFormat);
    writeOrderFile(folder, before);
    // More keys than sheets: a sheet too many would take one.
    pressPrintKeys(console, m.outputFormat, m.sheets + 5);
    printOrder(ctx);

    EXPECT_EQ(console.keysLeft(), 5u);
    EXPECT_EQ(sheetsOf(copy.printer.printed).size(), static_cast<std::size_t>(m.sheets));
    EXPECT_EQ(copy.printer.printed,
              printedAlone(m.outputFormat, m.printsTheChange ? after : before, m.sheets));
  }
}

// An operator who takes a moment to feed each sheet.
class SheetFeedingConsole : public MemoryConsole {
 public:
  Key waitKey() override {
    if (row(23).find(pagePrompt) != std::string::npos) ::usleep(20000);
    return MemoryConsole::waitKey();
  }
};

// Two processes: another copy saves items as fast as it can, one after the
// other, while this one prints the order. Whenever the count falls, every
// sheet carries its own number and the true total, and the items on the
// sheets are the file's first items, as many as that total has room for.
TEST(PrintWhileAnotherCopySaves, SheetsAgreeWithTheirNumbersWhileItemsAreSaved) {
  TempFolder folder;
  writeSettings(folder, format::autodin);
  writeOrderFile(folder, itemsFrom(1, 10));
  constexpr int saved = 300;
  const pid_t child = ::fork();
  if (child == 0) {
    CopyOnFolder other(folder.path());
    std::optional<std::string> lastKnown = recordText(orderItem(10));
    int status = 0;
    try {
      for (int n = 11; n < 11 + saved; ++n) {
        OrderRecord item = orderItem(n);
        appendNewItem(other.ctx, orderFile, item, lastKnown);
      }
    } catch (...) {
      status = 1;
    }
    ::_exit(status);
  }
  // The print starts while the other copy is at work.
  while (std::filesystem::file_size(folder.path() / orderFile) < 30 * 76) ::usleep(1000);
  SheetFeedingConsole console;
  CopyOnFolder copy(folder.path());
  Context ctx = copy.with({.console = &console});
  pressPrintKeys(console, format::autodin, 1000);
  printOrder(ctx);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::vector<std::string> sheets = sheetsOf(copy.printer.printed);
  const std::regex heading("^([0-9]{2})  ([0-9]{2})  ");
  std::vector<std::string> itemsPrinted;
  for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
    SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
    std::istringstream lines(sheets[sheet]);
    std::string line;
    int headings = 0;
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::smatch numbers;
      if (std::regex_search(line, numbers, heading)) {
        ++headings;
        EXPECT_EQ(std::stoul(numbers[1]), sheet + 1);
        EXPECT_EQ(std::stoul(numbers[2]), sheets.size());
      }
      if (line.rfind("A0DRT1", 0) == 0) itemsPrinted.push_back(line);
    }
    EXPECT_EQ(headings, 1);
  }
  const int counted = static_cast<int>(itemsPrinted.size());
  EXPECT_GE(counted, 30);
  // Page 1 holds 16 items, every later page 20; the point of contact one.
  EXPECT_EQ(sheets.size(), static_cast<std::size_t>(1 + (counted + 4) / 20));
  std::vector<std::string> firstItems;
  int n = 0;
  readOrderRecords(ctx, orderFile, [&](const std::string& text) {
    if (n++ < counted) firstItems.push_back(text);
  });
  EXPECT_EQ(itemsPrinted, firstItems);
  EXPECT_EQ(n, 10 + saved);
}

}  // namespace
}  // namespace quillon::testing
