#include "maintain/order_file_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <regex>
#include <vector>

#include "shell/error_screen.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::Rig;

const std::string heading = "These are the current Order (.ORD) files on your disk:";

TEST(OrderFileListing, AnEntryIsTheNameTheDotAndTheExtensionFilled) {
  EXPECT_EQ(listingEntry("MAP8142.ORD"), "MAP8142 .ORD      ");
  EXPECT_EQ(listingEntry("MAP.ORD"), "MAP     .ORD      ");
  EXPECT_EQ(listingEntry("MAP8142.ORD").size(), 18u);
}

TEST(OrderFileListing, ALongerNameIsCutToItsPlace) {
  EXPECT_EQ(listingEntry("MAP1000XYZW.ORD"), "MAP1000~.ORD      ");
  EXPECT_EQ(listingEntry("MAP12345.ORDER"), "MAP12345.OR~      ");
}

TEST(OrderFileListing, LongNamesNeverScrollTheHeadingAway) {
  Rig rig;
  for (int n = 0; n < 72; ++n) rig.folder.write("MAP1000" + std::to_string(1000 + n) + ".ORD", "");
  listOrderFiles(rig.ctx);
  EXPECT_EQ(rig.console.row(1), heading) << rig.console.dump();
  EXPECT_EQ(rig.console.row(2), "");
  for (int row = 3; row <= 20; ++row) {
    for (int column = 1; column <= 55; column += 18) {
      EXPECT_EQ(rig.console.textAt(row, column, 18), "MAP1000~.ORD      ")
          << row << "," << column << "\n"
          << rig.console.dump();
    }
  }
  EXPECT_TRUE(std::regex_match(rig.console.row(21), std::regex("[0-9]+ Bytes free")))
      << rig.console.dump();
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(rig.console.row(row), "") << row;
}

TEST(OrderFileListing, FourEntriesToARowThenTheFreeSpace) {
  Rig rig;
  const std::vector<std::string> orderFiles{"MAP8141.ORD", "MAP8142.ORD", "MAP8143.ORD",
                                            "MAP8144.ORD", "MAPABCD.ORD"};
  for (const auto& name : orderFiles) rig.folder.write(name, "");
  for (const std::string other : {"MAP8141.TMP", "REQDEF.DAT", "map8145.ord", "XMAP1.ORD"}) {
    rig.folder.write(other, "");
  }
  listOrderFiles(rig.ctx);
  EXPECT_EQ(rig.console.row(1), heading);
  EXPECT_EQ(rig.console.row(2), "");
  std::vector<std::string> listed;
  for (int column = 1; column <= 55; column += 18)
    listed.push_back(rig.console.textAt(3, column, 18));
  listed.push_back(rig.console.textAt(4, 1, 18));
  std::vector<std::string> expected;
  for (const auto& name : orderFiles) expected.push_back(listingEntry(name));
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, expected) << rig.console.dump();
  EXPECT_EQ(rig.console.textAt(3, 73, 8), std::string(8, ' '));
  EXPECT_EQ(rig.console.textAt(4, 19, 62), std::string(62, ' '));
  EXPECT_TRUE(std::regex_match(rig.console.row(5), std::regex("[0-9]+ Bytes free")))
      << rig.console.row(5);
  for (int row = 6; row <= 24; ++row) EXPECT_EQ(rig.console.row(row), "") << row;
}

TEST(OrderFileListing, ManyFilesNeverReachThePromptRows) {
  Rig rig;
  for (int n = 1000; n < 1100; ++n) rig.folder.write("MAP" + std::to_string(n) + ".ORD", "");
  listOrderFiles(rig.ctx);
  EXPECT_EQ(rig.console.row(1), heading);
  for (int row = 3; row <= 20; ++row) {
    EXPECT_EQ(rig.console.textAt(row, 1, 4), "MAP1") << rig.console.dump();
  }
  EXPECT_EQ(rig.console.textAt(20, 55, 18), "+29 more" + std::string(10, ' '));
  EXPECT_TRUE(std::regex_match(rig.console.row(21), std::regex("[0-9]+ Bytes free")))
      << rig.console.dump();
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(rig.console.row(row), "") << row;
}

TEST(OrderFileListing, NoOrderFileWritesNothingAtAll) {
  Rig rig;
  rig.folder.write("MAP8142.TMP", "");
  rig.console.writeAt(5, 1, "left over");
  listOrderFiles(rig.ctx);
  EXPECT_EQ(rig.console.row(1), heading);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(rig.console.row(row), "") << row;
}

// A folder whose entries cannot be read part way is a fault like any other:
// never a shorter listing.
TEST(OrderFileListing, AFolderThatFailsPartWayShowsTheErrorScreen) {
  Rig rig;
  for (const std::string name : {"MAP8141.ORD", "MAP8142.ORD", "MAP8143.ORD"}) {
    rig.folder.write(name, "");
  }
  rig.folderCalls.failRead(4, EIO);
  rig.console.press({"A"});
  EXPECT_THROW(listOrderFiles(rig.ctx), ProgramAbort);
  EXPECT_EQ(rig.console.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(rig.console.row(3), "Device I/O Error");
}

// Resume lists again from the start, after the error screen, which stays
// until the listing is written over it.
TEST(OrderFileListing, ResumeAfterAFailedReadListsEveryFile) {
  Rig rig;
  const std::vector<std::string> orderFiles{"MAP8141.ORD", "MAP8142.ORD", "MAP8143.ORD"};
  for (const auto& name : orderFiles) rig.folder.write(name, "");
  rig.folderCalls.failRead(4, EIO);
  rig.console.press({"R"});
  listOrderFiles(rig.ctx);
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  const std::string screen = rig.console.dump();
  for (const auto& name : orderFiles) {
    std::string entry = listingEntry(name);
    entry.erase(entry.find_last_not_of(' ') + 1);  // the last on its row ends the row
    EXPECT_NE(screen.find(entry), std::string::npos) << name << "\n" << screen;
  }
}

}  // namespace
}  // namespace quillon
