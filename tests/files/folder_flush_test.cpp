// What the operator was shown survives a power loss: every change of the
// folder's entries (a file created, renamed over another, removed) is on
// the disk before the program next waits for a key. The folder is compared,
// at every wait for a key, with what its last flush left on the disk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "shell/main_menu.h"
#include "support/flush_watch.h"
#include "support/order_fixtures.h"
#include "support/print_fixtures.h"
#include "support/rig.h"
#include "support/temp_folder.h"

namespace quillon::testing {
namespace {

const Key enter = Key::enter;
using Keys = std::vector<MemoryConsole::Keystroke>;

struct FlushRig {
  TempFolder folder;
  FlushWatchingFileSystem files{folder.path()};
  FlushCheckingConsole console{files, folder.path()};
  ProgramParts parts;
  Context ctx = parts.over(files, {.console = &console});
};

Keys joined(std::initializer_list<Keys> parts) {
  Keys all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Keys enters(int times) {
  return Keys(static_cast<std::size_t>(times), enter);
}

void press(MemoryConsole& console, const Keys& keys) {
  for (const auto& key : keys) console.press({key});
}

// One item typed on the order screen from its first field, saved.
Keys anItem(const char* stock) {
  return joined({enters(4), {stock, enter, enter, "00010"}, enters(11)});
}

void definition(const TempFolder& folder) {
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::autodin, standardDefaults(), {}));
}

void definitionAndOrder(const TempFolder& folder, int items) {
  definition(folder);
  writeOrderFile(folder, orderItems(items));
}

struct Change {
  const char* name;
  std::function<void(const TempFolder&)> prepare;
  Keys keys;  // from the main menu back to it
  // The folder afterwards, but for the lock file.
  const char* names;
};

const Change changes[] = {
    {"the day's order file created by its first item", definition,
     joined({{"1"}, anItem("NEWSTOCK1"), {Key::escape}}), "MAP8142.ORD REQDEF.DAT"},
    {"overwrite: the old file removed, the new one created",
     [](const TempFolder& f) { definitionAndOrder(f, 3); },
     joined({{"1", "O"}, anItem("NEWSTOCK1"), {Key::escape}}), "MAP8142.ORD REQDEF.DAT"},
    {"overwrite, then nothing saved",
     [](const TempFolder& f) { definitionAndOrder(f, 3); },
     {"1", "O", Key::escape},
     "REQDEF.DAT"},
    {"items appended to the day's file", [](const TempFolder& f) { definitionAndOrder(f, 3); },
     joined({{"1", enter}, anItem("NEWSTOCK1"), anItem("NEWSTOCK2"), {Key::escape}}),
     "MAP8142.ORD REQDEF.DAT"},
    {"an item edited", [](const TempFolder& f) { definitionAndOrder(f, 3); },
     joined({{"3", enter, "2", enter, "MAP8142", enter},
             enters(6),
             {"00033"},
             enters(11),
             {Key::escape}}),
     "MAP8142.ORD REQDEF.DAT"},
    {"one of several items deleted",
     [](const TempFolder& f) { definitionAndOrder(f, 3); },
     {"3", enter, "2", enter, "MAP8142", "Y", Key::escape},
     "MAP8142.ORD REQDEF.DAT"},
    {"the only item deleted: the temporary and the order file removed",
     [](const TempFolder& f) { definitionAndOrder(f, 1); },
     {"3", enter, "1", enter, "MAP8142", "Y", Key::escape},
     "REQDEF.DAT"},
    {"order files erased",
     [](const TempFolder& f) {
       definitionAndOrder(f, 2);
       writeOrderFile(f, orderItems(1), "MAP8100.ORD");
     },
     {"7", "ALL", enter},
     "REQDEF.DAT"},
    {"the defaults saved", definition, joined({{"4", "4"}, enters(29)}), "REQDEF.DAT"},
};

TEST(FolderFlush, EveryChangeOfTheFolderIsOnTheDiskBeforeTheNextKey) {
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    FlushRig rig;
    change.prepare(rig.folder);
    rig.files.folderAsFound();
    press(rig.console, change.keys);
    rig.console.press({"9"});
    ASSERT_NO_THROW(runMainLoop(rig.ctx)) << rig.console.dump();
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    EXPECT_EQ(rig.folder.names(), change.names);
    EXPECT_EQ(rig.console.unflushed, std::vector<std::string>{});
  }
}

struct FailedFlush {
  const char* name;
  std::function<void(const TempFolder&)> prepare;
  int failingFlush;  // counted from the start of the run
  Keys keys;         // Resume at the error screen included
  const char* names;
};

// The lock file is there already, so the flushes counted are the change's
// own.
const FailedFlush failedFlushes[] = {
    {"the created order file", definition, 1,
     joined({{"1"}, anItem("NEWSTOCK1"), {"R", Key::escape}}), "MAP8142.ORD REQDEF.DAT"},
    {"the rename of an edit", [](const TempFolder& f) { definitionAndOrder(f, 3); }, 2,
     joined({{"3", enter, "2", enter, "MAP8142", enter},
             enters(6),
             {"00033"},
             enters(11),
             {"R", Key::escape}}),
     "MAP8142.ORD REQDEF.DAT"},
    {"the removal of the only item's file",
     [](const TempFolder& f) { definitionAndOrder(f, 1); },
     4,
     {"3", enter, "1", enter, "MAP8142", "Y", "R", Key::escape},
     "REQDEF.DAT"},
    {"an erased file",
     [](const TempFolder& f) { definitionAndOrder(f, 1); },
     1,
     {"7", "ALL", enter, "R"},
     "REQDEF.DAT"},
};

// A flush that fails goes to the error screen; Resume flushes the folder
// before the program waits for its next key.
TEST(FolderFlush, AFailedFlushIsMadeGoodByResume) {
  for (const auto& failed : failedFlushes) {
    SCOPED_TRACE(failed.name);
    FlushRig rig;
    failed.prepare(rig.folder);
    rig.folder.write(folderLockFileName, "");
    rig.files.folderAsFound();
    rig.files.failFlush(failed.failingFlush, EIO);
    press(rig.console, failed.keys);
    rig.console.press({"9"});
    ASSERT_NO_THROW(runMainLoop(rig.ctx)) << rig.console.dump();
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    EXPECT_EQ(rig.folder.names(), failed.names);
    // Unflushed only while the error screen waits for its answer.
    for (const auto& wait : rig.console.unflushed) {
      EXPECT_NE(wait.find("(R)esume or (A)bort"), std::string::npos) << wait;
    }
    EXPECT_EQ(entriesOf(rig.folder.path()), rig.files.flushed());
  }
}

}  // namespace
}  // namespace quillon::testing
