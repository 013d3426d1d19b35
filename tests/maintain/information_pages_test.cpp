#include "maintain/information_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/agency_settings.h"
#include "core/return_to_main_menu.h"
#include "files/julian_date.h"
#include "files/order_file.h"
#include "shell/main_menu.h"
#include "support/rig.h"

namespace quillon {
namespace {

// The values supplied with the program.
const AgencySettings agency;

using testing::Rig;

std::string at(int column, std::string_view text) {
  return std::string(column - 1, ' ') + std::string(text);
}

// Option 6 after `pauses` keys: the page that waits for the next key.
std::string pageAfter(Rig& rig, int pauses) {
  for (int i = 0; i < pauses; ++i) rig.console.press({" "});
  EXPECT_THROW(showProgramInformation(rig.ctx), ConsoleClosed);
  return rig.console.dump();
}

struct RowRange {
  int first;
  int last;
  int column;
};

struct PageLayout {
  int pauses;  // keys before the page shows; -1 is the option 8 page
  std::vector<RowRange> rows;
  std::set<int> fullRows;  // rows whose text reaches column 80
};

// Which rows hold text and from which column; every other row is empty.
const std::vector<PageLayout> layouts{
    {0, {{1, 1, 25}, {3, 4, 1}, {6, 9, 10}, {11, 13, 1}, {15, 21, 1}, {23, 23, 9}}, {3, 19}},
    {1, {{1, 1, 20}, {3, 4, 1}, {6, 9, 20}, {11, 12, 1}, {14, 19, 1}, {23, 23, 9}}, {15}},
    {2, {{1, 1, 19}, {3, 6, 1}, {8, 12, 1}, {14, 18, 1}, {23, 23, 9}}, {3, 4, 8, 10, 11}},
    {3, {{1, 1, 20}, {3, 8, 1}, {10, 14, 1}, {16, 20, 1}, {23, 23, 9}}, {}},
    {4, {{1, 1, 20}, {3, 7, 1}, {9, 10, 1}, {12, 14, 1}, {16, 18, 1}, {23, 23, 22}}, {9}},
    {-1,
     {{1, 1, 26}, {3, 6, 1}, {8, 10, 25}, {12, 12, 35}, {14, 17, 25}, {19, 19, 32}, {21, 21, 25}},
     {5}},
};

TEST(InformationPages, EveryRowAsLaidOut) {
  for (const auto& layout : layouts) {
    Rig rig;
    if (layout.pauses < 0) {
      EXPECT_THROW(showAgencyContacts(rig.ctx), ConsoleClosed);
    } else {
      pageAfter(rig, layout.pauses);
    }
    SCOPED_TRACE("page after " + std::to_string(layout.pauses) + " keys:\n" + rig.console.dump());
    std::set<int> filled;
    for (const auto& range : layout.rows) {
      for (int r = range.first; r <= range.last; ++r) {
        filled.insert(r);
        const std::string row = rig.console.row(r);
        ASSERT_GE(row.size(), static_cast<std::size_t>(range.column)) << "row " << r;
        EXPECT_EQ(row.find_first_not_of(' '), static_cast<std::size_t>(range.column - 1))
            << "row " << r;
      }
    }
    for (int r = 1; r <= ScreenModel::rows; ++r) {
      if (!filled.contains(r)) {
        EXPECT_EQ(rig.console.row(r), "") << "row " << r;
      }
      // A text longer than its row would run on into the next one and
      // leave its own row full.
      EXPECT_EQ(rig.console.row(r).size() == 80, layout.fullRows.contains(r)) << "row " << r;
    }
  }
}

TEST(InformationPages, FirstPageTexts) {
  Rig rig;
  pageAfter(rig, 0);
  EXPECT_EQ(rig.console.row(1), at(25, "*** Information on Program ***"));
  EXPECT_EQ(rig.console.row(3),
            "This program will generate standard orders for maps, charts and digital products");
  EXPECT_EQ(rig.console.row(3).size(), 80u);
  EXPECT_EQ(rig.console.row(4), "distributed by ZEB.  Orders can be made in four formats:");
  EXPECT_EQ(rig.console.row(6), at(10, "*   AUTODIN (Joint Message Form, DD Form 173)"));
  EXPECT_EQ(rig.console.row(7),
            at(10, "*   Multiuse Standard Requisitioning/Issue Document (SF 344)"));
  EXPECT_EQ(rig.console.row(8), at(10, "*   Sales Agent Purchase Order (ZEBDEP Form 4417-2)"));
  EXPECT_EQ(rig.console.row(9), at(10, "*   Electronic Mail Box (Requires Modem)"));
  EXPECT_EQ(rig.console.row(23),
            at(9, "Press [ESC] to return to Main Menu, any other key to continue..."));
}

TEST(InformationPages, PageTitles) {
  const std::vector<std::string> titles{
      at(20, "*** Information on Program (Page Two) ***"),
      at(19, "*** Information on Program (Page Three) ***"),
      at(20, "*** Information on Program (Page Four) ***"),
      at(20, "*** Information on Program (Page Five) ***"),
  };
  for (int pauses = 1; pauses <= 4; ++pauses) {
    Rig rig;
    pageAfter(rig, pauses);
    EXPECT_EQ(rig.console.row(1), titles[pauses - 1]);
  }
}

TEST(InformationPages, SecondPageShowsThePostalAddress) {
  Rig rig;
  pageAfter(rig, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.console.row(6 + i), at(20, agency.postalAddress[i]));
}

TEST(InformationPages, FifthPageNamesTheErrorReportOffice) {
  Rig rig;
  pageAfter(rig, 4);
  EXPECT_NE(rig.console.row(13).find(agency.errorReportOffice), std::string::npos);
  EXPECT_EQ(rig.console.row(23), at(22, "Press any key to return to Main Menu"));
  EXPECT_EQ(rig.console.screen().cursorRow(), 24);
  EXPECT_EQ(rig.console.screen().cursorColumn(), 1);
}

TEST(InformationPages, ThirdPageExampleNameMatchesItsDate) {
  Rig rig;
  const std::string page = pageAfter(rig, 2);
  const std::string name = orderFileName(julianDateOf(DateTime{1987, 9, 2, 0, 0}).text);
  EXPECT_NE(page.find("the file " + name + " holds"), std::string::npos) << name;
  EXPECT_NE(page.find("September 2, 1987, day 245 of the year 1987"), std::string::npos);
}

TEST(InformationPages, EscapeAtThePauseOfPageTwoShowsNoFurtherPage) {
  Rig rig;
  rig.console.press({" ", Key::escape, "9"});
  runMainLoop(rig.ctx);
  EXPECT_EQ(rig.console.keysLeft(), 0u);

  Rig direct;
  direct.console.press({" ", Key::escape});
  EXPECT_THROW(showProgramInformation(direct.ctx), ReturnToMainMenu);
  EXPECT_EQ(direct.console.row(1), at(20, "*** Information on Program (Page Two) ***"));
}

TEST(InformationPages, AnyKeyOnPageFiveReturnsToTheMainMenu) {
  for (const Key last : {Key::character('X'), Key::enter, Key::f1, Key::escape}) {
    Rig rig;
    rig.console.press({"6", " ", "A", Key::right, Key::enter, last});
    EXPECT_THROW(runMainLoop(rig.ctx), ConsoleClosed) << last;
    EXPECT_EQ(rig.console.row(8), at(30, "***  MAIN MENU  ***")) << last;
  }
}

TEST(AgencyContacts, PageTexts) {
  Rig rig;
  EXPECT_THROW(showAgencyContacts(rig.ctx), ConsoleClosed);
  const auto& console = rig.console;
  EXPECT_EQ(console.row(1), at(26, "*** How ZEB can help YOU ***"));
  EXPECT_EQ(console.row(3), "The Zebcor has a Customer Assistance Office which you can call");
  EXPECT_EQ(console.row(4),
            "for help on mapping, charting and geodetic products produced or handled by ZEB.");
  EXPECT_EQ(console.row(5),
            "We are also happy to answer specific questions about ordering products from ZEB.");
  EXPECT_EQ(console.row(5).size(), 80u);
  EXPECT_EQ(console.row(6), "Office hours are 0630 - 1900 ET.  A machine will answer after hours.");
  EXPECT_EQ(console.textAt(8, 25, 18), "CONUS Toll Free:  ");
  EXPECT_EQ(console.row(8).substr(42), agency.tollFreePhone);
  EXPECT_EQ(console.textAt(9, 25, 18), "AUTOVON:          ");
  EXPECT_EQ(console.row(9).substr(42), agency.autovonPhone);
  EXPECT_EQ(console.textAt(10, 25, 18), "Commercial:       ");
  EXPECT_EQ(console.row(10).substr(42), agency.commercialPhone);
  EXPECT_EQ(console.row(12), at(35, "To Write Us:"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(console.row(14 + i), at(25, agency.postalAddress[i]));
  EXPECT_EQ(console.row(19), at(32, "Our Message Address:"));
  EXPECT_EQ(console.row(21), at(25, agency.messageAddress));
}

TEST(AgencyContacts, AnyKeyReturnsEscapeIncluded) {
  for (const Key key : {Key::escape, Key::character('Q'), Key::enter, Key::left}) {
    Rig rig;
    rig.console.press(key);
    EXPECT_NO_THROW(showAgencyContacts(rig.ctx)) << key;
    EXPECT_EQ(rig.console.keysLeft(), 0u);
  }
}

// Each value of the agency's settings file may be as wide as its row
// leaves it: at full width it ends at column 80 and wraps into nothing.
TEST(AgencySettings, ValuesOfFullWidthFillTheirRowsOnThePages) {
  AgencySettings full;
  for (const AgencyValue& value : agencyValues) {
    char letter = 'A';
    for (std::string& text : value.of(full)) text = std::string(value.width, letter++);
  }
  {
    Rig rig;
    rig.state.agency = full;
    rig.console.press({"x"});
    showAgencyContacts(rig.ctx);
    EXPECT_EQ(rig.console.row(8),
              std::string(24, ' ') + "CONUS Toll Free:" + std::string(2, ' ') + full.tollFreePhone);
    EXPECT_EQ(rig.console.row(8).size(), 80u);
    EXPECT_EQ(rig.console.row(10).size(), 80u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(rig.console.row(14 + i), std::string(24, ' ') + full.postalAddress[i]);
      EXPECT_EQ(rig.console.row(14 + i).size(), 80u);
    }
    EXPECT_EQ(rig.console.row(18), "");
    EXPECT_EQ(rig.console.row(21), std::string(24, ' ') + full.messageAddress);
    EXPECT_EQ(rig.console.row(22), "");
  }
  {
    Rig rig;
    rig.state.agency = full;
    rig.console.press({"x", "x", "x", "x", "x"});
    showProgramInformation(rig.ctx);
    EXPECT_EQ(rig.console.row(13).size(), 80u);
    EXPECT_TRUE(rig.console.row(13).ends_with(full.errorReportOffice + ",")) << rig.console.row(13);
    EXPECT_EQ(rig.console.row(14), "at the address shown by option 8 of the main menu.");
  }
}

// A settings file's values stand where the supplied ones stood.
TEST(AgencySettings, ThePagesShowTheSettingsOfTheRun) {
  Rig rig;
  rig.state.agency.postalAddress = {"Map Office", "1 Main Street", "", ""};
  rig.state.agency.tollFreePhone = "1-800-555-0100";
  rig.console.press({"x"});
  showAgencyContacts(rig.ctx);
  EXPECT_EQ(rig.console.row(8).substr(42), "1-800-555-0100");
  EXPECT_EQ(rig.console.row(14), std::string(24, ' ') + "Map Office");
  EXPECT_EQ(rig.console.row(15), std::string(24, ' ') + "1 Main Street");
  EXPECT_EQ(rig.console.row(16), "");
}

}  // namespace
}  // namespace quillon
