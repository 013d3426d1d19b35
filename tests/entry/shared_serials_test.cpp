// Option 1 while another copy of the program saves items to the same day's
// order file: every item keeps a document number of its own. An item saved
// after another copy's item takes the serial after it, and numbering goes
// on from there; with one copy the serials run on as before.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/return_to_main_menu.h"
#include "entry/create_order.h"
#include "support/order_fixtures.h"
#include "support/shared_folder.h"

namespace quillon::testing {
namespace {

std::string item(const std::string& stock, const std::string& serial) {
  return standardItem(stock, "00010", serial);
}

// The other copy's item, appended as its save would.
std::function<void()> otherAppends(const Rig& rig, const std::string& serial) {
  return [&rig, serial] {
    const std::string before = rig.folder.exists(todaysFile) ? rig.folder.read(todaysFile) : "";
    rig.folder.write(todaysFile, before + lineOf(item("OTHER" + serial, serial)));
  };
}

std::function<void()> otherErases(const Rig& rig) {
  return [&rig] { std::filesystem::remove(rig.folder.path() / todaysFile); };
}

struct Sharing {
  const char* name;
  std::vector<std::string> fileBefore;  // serials of the file's items; none: no file
  const char* answer;                   // to the overwrite question, if asked
  int items;                            // saved by this copy
  // Before which lock of this copy the other copy does what, by serial
  // ("-" erases the file).
  std::map<int, std::string> otherCopy;
  std::vector<std::string> fileAfter;  // stock numbers and serials, in file order
  const char* shownAfter;              // the serial on the screen at the end
};

const Sharing sharings[] = {
    {"one copy: the serials run on", {}, "", 3, {}, {"A 0001", "B 0002", "C 0003"}, "0004"},
    {"one copy appending: the serials run on",
     {"0005"},
     "A",
     2,
     {},
     {"OTHER0005 0005", "A 0006", "B 0007"},
     "0008"},
    {"the other copy's item before the first save of a new file",
     {},
     "",
     2,
     {{1, "0001"}},
     {"OTHER0001 0001", "A 0002", "B 0003"},
     "0004"},
    {"the other copy's item after the question",
     {"0005"},
     "A",
     2,
     {{1, "0006"}},
     {"OTHER0005 0005", "OTHER0006 0006", "A 0007", "B 0008"},
     "0009"},
    {"the other copy's item between two saves",
     {},
     "",
     3,
     {{2, "0002"}},
     {"A 0001", "OTHER0002 0002", "B 0003", "C 0004"},
     "0005"},
    {"the other copy's items before every save",
     {},
     "",
     2,
     {{1, "0001"}, {2, "0003"}},
     {"OTHER0001 0001", "A 0002", "OTHER0003 0003", "B 0004"},
     "0005"},
    {"overwrite, then the other copy's item",
     {"0005"},
     "O",
     2,
     {{2, "0001"}},
     {"OTHER0001 0001", "A 0002", "B 0003"},
     "0004"},
    // No item of another copy to collide with: the serials of an erased
    // file may have been sent already, so numbering goes on.
    {"the file erased meanwhile", {"0005"}, "A", 2, {{1, "-"}}, {"A 0006", "B 0007"}, "0008"},
};

// The stock number and the serial of every item of the file.
std::vector<std::string> itemsOf(const Rig& rig) {
  std::vector<std::string> items;
  if (!rig.folder.exists(todaysFile)) return items;
  const std::string bytes = rig.folder.read(todaysFile);
  for (std::size_t at = 0; at + 76 <= bytes.size(); at += 76) {
    const std::string text = bytes.substr(at + 1, 72);
    std::string stock = field(text, Field::stockNumber);
    stock.erase(stock.find_last_not_of(' ') + 1);
    items.push_back(stock + " " + field(text, Field::serial));
  }
  return items;
}

TEST(SharedSerials, EveryItemSavedTakesASerialNoOtherItemOfTheFileHas) {
  for (const auto& sharing : sharings) {
    SCOPED_TRACE(sharing.name);
    Rig rig;
    writeDefinition(rig, standardDefaults());
    std::string before;
    for (const auto& serial : sharing.fileBefore) before += lineOf(item("OTHER" + serial, serial));
    if (!sharing.fileBefore.empty()) rig.folder.write(todaysFile, before);

    std::map<int, std::function<void()>> otherCopy;
    for (const auto& [lock, change] : sharing.otherCopy) {
      otherCopy[lock] = change == "-" ? otherErases(rig) : otherAppends(rig, change);
    }
    SharedFolder shared(rig.files, otherCopy);
    Context ctx = rig.with({.files = &shared});

    if (*sharing.answer != '\0') rig.console.press({sharing.answer});
    for (int n = 0; n < sharing.items; ++n) {
      typeItem(rig.console, std::string(1, static_cast<char>('A' + n)) + "STOCK", "00010", n == 0);
    }
    rig.console.press(Key::escape);
    EXPECT_THROW(createOrder(ctx), ReturnToMainMenu) << rig.console.dump();
    EXPECT_EQ(rig.console.keysLeft(), 0u);

    std::vector<std::string> expected;
    for (std::string entry : sharing.fileAfter) {
      // This copy's items are typed "ASTOCK", "BSTOCK" and so on.
      if (entry.find("OTHER") != 0) entry.insert(1, "STOCK");
      expected.push_back(entry);
    }
    EXPECT_EQ(itemsOf(rig), expected);
    EXPECT_EQ(rig.console.textAt(11, 39, 4), sharing.shownAfter);
  }
}

}  // namespace
}  // namespace quillon::testing
