// Option 3 while another copy of the program changes the same order file:
// the item found is changed where it stands when the change is saved, and
// an item that is gone by then is reported as not found.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/return_to_main_menu.h"
#include "maintain/edit_or_delete.h"
#include "support/order_fixtures.h"
#include "support/shared_folder.h"

namespace quillon::testing {
namespace {

const Key enter = Key::enter;
const Key escape = Key::escape;
const std::string fileName = "MAP8100.ORD";

std::string fileItem(const std::string& stock, const std::string& quantity = "00001") {
  return standardItem(stock, quantity, "0001");
}

std::string fileOf(const std::vector<std::string>& recordTexts) {
  std::string bytes;
  for (const auto& text : recordTexts) bytes += lineOf(text);
  return bytes;
}

const std::string a = fileItem("AAAAA11111"), b = fileItem("BBBBB22222"),
                  c = fileItem("CCCCC33333");
const std::string d = fileItem("DDDDD44444");
const std::string bEdited = fileItem("BBBBB22222", "00099");
const std::string bChanged = fileItem("BBBBB22222", "00055");

struct ChangeMeanwhile {
  const char* name;
  std::vector<MemoryConsole::Keystroke> search;  // stock number, record number
  bool deleteIt;
  std::vector<std::string> otherCopyLeaves;  // the file after the other copy's change
  std::vector<std::string> after;
  const char* message;  // row 22 afterwards
};

const ChangeMeanwhile changes[] = {
    {"edit; an item before it deleted", {enter, "2", enter}, false, {b, c}, {bEdited, c}, ""},
    {"edit; an item appended", {enter, "2", enter}, false, {a, b, c, d}, {a, bEdited, c, d}, ""},
    {"edit; the item moved down",
     {"BBBBB22222", enter, enter},
     false,
     {d, a, b, c},
     {d, a, bEdited, c},
     ""},
    {"edit; the item changed",
     {enter, "2", enter},
     false,
     {a, bChanged, c},
     {a, bChanged, c},
     "There is no Item Number 2"},
    {"edit; the item deleted",
     {"BBBBB22222", enter, enter},
     false,
     {a, c},
     {a, c},
     "Stock Number not in MAP8100.ORD"},
    {"delete; an item before it deleted", {enter, "2", enter}, true, {b, c}, {c}, ""},
    {"delete; the item changed",
     {"BBBBB22222", enter, enter},
     true,
     {a, bChanged, c},
     {a, bChanged, c},
     "Stock Number not in MAP8100.ORD"},
};

TEST(EditAfterChange, TheItemFoundIsChangedWhereItStandsOrReportedGone) {
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    Rig rig;
    rig.folder.write(fileName, fileOf({a, b, c}));
    // The other copy changes the file just before this copy first takes the
    // folder lock, that is when it saves.
    SharedFolder files(rig.files,
                       {{1, [&] { rig.folder.write(fileName, fileOf(change.otherCopyLeaves)); }}});
    Context ctx = rig.with({.files = &files});
    for (const auto& key : change.search) rig.console.press({key});
    rig.console.press({"MAP8100", change.deleteIt ? "Y" : "N"});
    if (!change.deleteIt) {
      pressTimes(rig.console, enter, 6);
      rig.console.press({"00099"});
      pressTimes(rig.console, enter, 11);
    }
    rig.console.press(escape);
    EXPECT_THROW(editOrDeleteItem(ctx), ReturnToMainMenu) << rig.console.dump();
    EXPECT_EQ(rig.folder.read(fileName), fileOf(change.after));
    EXPECT_EQ(rig.console.row(1), std::string(27, ' ') + "EDIT OR DELETE ITEM SCREEN");
    EXPECT_EQ(rig.console.row(22), change.message);
    EXPECT_EQ(rig.console.bells(), *change.message == '\0' ? 0 : 1);
  }
}

}  // namespace
}  // namespace quillon::testing
