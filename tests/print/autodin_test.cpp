/*
 * Runs printOrder from start to finish against a Rig, whose folder, console, printer and clock
 * stand in for the real ones, and checks what reaches the printer and the screen. A test first
 * writes the settings and the order file into the rig's folder and queues the keystrokes, because
 * printOrder takes its input from there during a single call. The expected sheets are built by
 * autodinPage from a Message and a list of slot texts, then compared with the printed text as a
 * whole, form feeds included. Where the queued keys end early, printOrder leaves with
 * ConsoleClosed and the screen can be examined as it stood at that prompt.
 */
#include "print/autodin.h"

#include <gtest/gtest.h>

#include "core/agency_settings.h"
#include "core/return_to_main_menu.h"
#include "print/print_order.h"
#include "support/print_fixtures.h"
#include "support/rig.h"

namespace quillon {
namespace {

// The values supplied with the program.
const AgencySettings agency;

using testing::autodinPage;
using testing::columns;
using Message = testing::AutodinSheetValues;
using testing::crlf;
using testing::formFeed;
using testing::orderItems;
using testing::Rig;
using testing::sheetsOf;

// Baseline header that the tests copy and alter. A few texts, such as the second distribution
// line, are left unset, so the ordinary pages also cover empty header fields.
AutodinHeader messageHeader() {
  AutodinHeader header;
  header[AutodinHeader::book] = "YES";
  header[AutodinHeader::act] = "RR";
  header[AutodinHeader::info] = "RR";
  header[AutodinHeader::lmf] = "TC";
  header[AutodinHeader::origMsgIdent] = "MSG0001";
  header[AutodinHeader::skipTopLine] = "N";
  header[AutodinHeader::milstrip] = "N";
  header[AutodinHeader::from] = "ZEBCUST FORT EXAMPLE//MAPS//";
  header[AutodinHeader::distr1] = "DISTR ONE";
  header[AutodinHeader::drafter1] = "J DOE";
  header[AutodinHeader::drafter2] = "CODE 12";
  header[AutodinHeader::specialInstructions1] = "RUSH";
  header[AutodinHeader::specialInstructions3] = "NO SUBSTITUTES";
  header[AutodinHeader::releaser] = "R ROE 555-0100";
  header[AutodinHeader::offset] = "0";
  // Hours west of Greenwich are negative and are subtracted from the local time: 10:30 minus -5
  // hours gives 15:30.
  header[AutodinHeader::hoursFromGmt] = "-5";
  header[AutodinHeader::pocAndPhone] = "POC J DOE 555-0101";
  return header;
}

// The clock of the rig stands at 21 May 1988 10:30; five hours west of
// Greenwich that is 15:30 Zulu.
Message message() {
  // The header is both input and expectation, while group, month, year and address are
  // expectations only. A test that changes the clock, the time fields of the header or the first
  // item's routing has to set these by hand to match.
  Message m;
  m.header = messageHeader();
  m.group = "211530Z";
  m.month = "MAY";
  m.year = "88";
  // The items from orderItems carry the routing RT1, which selects this address.
  m.address = std::string(agency.firstSupplyOfficeAddress);
  return m;
}

void writeSettings(const Rig& rig, const AutodinHeader& header) {
  testing::writeRequisitionDefinitionFile(rig.folder, format::autodin);
  testing::writeHeader(rig.folder, header);
}

// Gives one slot text per item, so it describes a page only while no item is folded over two
// slots; tests with folded items replace or build the texts themselves.
std::vector<std::string> textsOf(const std::vector<OrderRecord>& items) {
  std::vector<std::string> texts;
  for (const auto& item : items) texts.push_back(recordText(item));
  return texts;
}

// The file prompt, both fields of the date-time screen kept, the checklist.
void pressUpToThePages(Rig& rig) {
  // The file name needs no Enter after it: its seventh character completes the entry. The two
  // Enters therefore belong to the group and the identifier, and C answers the checklist.
  rig.console.press({"MAP8142", Key::enter, Key::enter, "C"});
}

// Writes the settings and the order file and prints the message, with
// `pageKeys` pressed at the page prompts.
void printMessage(Rig& rig, const AutodinHeader& header, const std::vector<OrderRecord>& items,
                  std::initializer_list<MemoryConsole::Keystroke> pageKeys) {
  writeSettings(rig, header);
  testing::writeOrderFile(rig.folder, items);
  pressUpToThePages(rig);
  // The page keys must follow the keys for the earlier screens, since the console hands them out
  // in the order they were queued. One key is needed for each page printed, redone pages included.
  rig.console.press(pageKeys);
  printOrder(rig.ctx);
}

TEST(AutodinMessage, ThreeItemsOneFoldedWithContactOnOnePage) {
  Rig rig;
  Message m = message();
  std::vector<OrderRecord> items = orderItems(3);
  // A management code makes the item too long for one slot, so it is folded in two. The number in
  // front counts folded items, not positions in the order: the second item is numbered 1.
  items[1].managementCode = "F";
  printMessage(rig, m.header, items, {Key::enter});

  const std::vector<std::string> slots{
      recordText(items[0]),
      "1.  A0D/RT1/0/7654ABC123/EA/00012/W12ABC/8142/0002/R/Y12345/A/",
      "NS/BLNK/P01/15/999/2B/BLNK/F.",
      recordText(items[2]),
      "POC J DOE 555-0101",
  };
  // Five slots are used: one for the first item, two for the folded one, one for the third and one
  // for the contact.
  EXPECT_EQ(rig.printer.printed, autodinPage(m, 1, 1, slots) + formFeed);
  EXPECT_EQ(testing::printedLines(sheetsOf(rig.printer.printed).at(0)), 60);
  EXPECT_EQ(rig.printer.runs, 1);
  EXPECT_EQ(rig.console.row(22),
            std::string(16, ' ') + "Page 1 is completed.     This is the Last Page!");
  EXPECT_EQ(
      rig.console.row(23),
      std::string(7, ' ') + "Press R to Redo Page, [ESC] to abort, any other key to continue");
}

// The last character of most of these texts differs from the rest, so losing even one character at
// the end of a field would change the page.
TEST(AutodinMessage, HeaderTextsOfFullWidthFillTheirFields) {
  Rig rig;
  Message m = message();
  // A reference, so that the changes below reach both the header file and the expected page built
  // from m.
  AutodinHeader& h = m.header;
  h[AutodinHeader::origMsgIdent] = "ABCDEFGHIJKL";
  // The sender's address is wider than its field: 43 of its 55 characters
  // are printed.
  h[AutodinHeader::from] = std::string(43, 'F') + std::string(12, 'X');
  h[AutodinHeader::distr1] = std::string(64, 'D') + "E";
  h[AutodinHeader::distr2] = std::string(64, 'G') + "H";
  for (int i = 0; i < 3; ++i) {
    // Stepping by i relies on the three drafter indexes, and likewise the three special
    // instruction indexes, being consecutive.
    h[AutodinHeader::drafter1 + i] = std::string(32, 'R') + std::to_string(i + 1);
    h[AutodinHeader::specialInstructions1 + i] = std::string(32, 'S') + std::to_string(i + 1);
  }
  h[AutodinHeader::releaser] = std::string(30, 'L') + "M";
  h[AutodinHeader::pocAndPhone] = std::string(49, 'P') + "Q";
  const auto items = orderItems(1);
  printMessage(rig, h, items, {Key::enter});
  EXPECT_EQ(rig.printer.printed,
            autodinPage(m, 1, 1, {recordText(items[0]), h[AutodinHeader::pocAndPhone]}) + formFeed);
  const std::string sheet = sheetsOf(rig.printer.printed).at(0);
  // Looks for the line ends on both sides of the 43 F's, which proves that none of the X's was
  // printed and that nothing wrapped onto the next line.
  EXPECT_NE(sheet.find("\r\n" + std::string(13, ' ') + std::string(43, 'F') + "\r\n"),
            std::string::npos);
}

// Page 1 has 16 slots. The items fill them, so the contact, as the seventeenth entry, gets a page
// to itself.
TEST(AutodinMessage, SixteenItemsAndAContactTakeTwoPages) {
  Rig rig;
  Message m = message();
  const auto items = orderItems(16);
  printMessage(rig, m.header, items, {Key::enter, Key::enter});

  EXPECT_EQ(rig.printer.printed, autodinPage(m, 1, 2, textsOf(items)) + formFeed +
                                     autodinPage(m, 2, 2, {"POC J DOE 555-0101"}) + formFeed);
  // The second sheet has a single slot in use and is still filled out to the full 60 lines.
  EXPECT_EQ(testing::printedLines(sheetsOf(rig.printer.printed).at(1)), 60);
  // The identifier is printed on page 1 only.
  EXPECT_EQ(rig.state.autodinHeader[AutodinHeader::origMsgIdent], " ");
}

// The other side of the page limit: an empty contact takes no slot, so 16 entries stay on one page
// and one key is enough.
TEST(AutodinMessage, WithoutContactSixteenItemsFitOnePage) {
  Rig rig;
  Message m = message();
  m.header[AutodinHeader::pocAndPhone] = "";
  const auto items = orderItems(16);
  printMessage(rig, m.header, items, {Key::enter});
  EXPECT_EQ(rig.printer.printed, autodinPage(m, 1, 1, textsOf(items)) + formFeed);
}

// A folded item may be split between pages. Items 1 to 15 take a slot each, the first half of item
// 16 takes the last slot, and its second half opens page 2.
TEST(AutodinMessage, TwoLineItemInTheLastSlotContinuesOnTheNextPage) {
  Rig rig;
  Message m = message();
  m.header[AutodinHeader::pocAndPhone] = "";
  std::vector<OrderRecord> items = orderItems(16);
  items[15].managementCode = "F";
  printMessage(rig, m.header, items, {Key::enter, Key::enter});

  std::vector<std::string> page1 = textsOf(items);
  // The quantity is 10 plus the item's place, here 26, and the serial is the place itself, 0016.
  // The leading number is 1 because no earlier item was folded.
  page1.back() = "1.  A0D/RT1/0/7654ABC123/EA/00026/W12ABC/8142/0016/R/Y12345/A/";
  EXPECT_EQ(rig.printer.printed, autodinPage(m, 1, 2, page1) + formFeed +
                                     autodinPage(m, 2, 2, {"NS/BLNK/P01/15/999/2B/BLNK/F."}) +
                                     formFeed);
}

TEST(AutodinMessage, MilstripForAllItemsNumbersThemAcrossPages) {
  Rig rig;
  Message m = message();
  m.header[AutodinHeader::milstrip] = "Y";
  m.header[AutodinHeader::pocAndPhone] = "";
  std::vector<OrderRecord> items = orderItems(9);
  // With the code cleared, the folding can only come from the milstrip setting. The second line
  // then ends after 2B, without the two parts that follow it when a code is present.
  for (auto& item : items) item.managementCode = "";
  printMessage(rig, m.header, items, {Key::enter, Key::enter});

  // Every item takes two slots, so page 1 holds eight items; both pages
  // even, so an item never starts in the last slot.
  std::vector<std::string> page1;
  for (int n = 1; n <= 8; ++n) {
    // The fixed zeros give the right width only for one-digit n: for 8 the serial is 0008 and the
    // quantity 00018.
    const std::string serial = "000" + std::to_string(n);
    page1.push_back(std::to_string(n) + ".  A0D/RT1/0/7654ABC123/EA/000" + std::to_string(10 + n) +
                    "/W12ABC/8142/" + serial + "/R/Y12345/A/");
    page1.push_back("NS/BLNK/P01/15/999/2B.");
  }
  // Nine items need 18 slots, so the ninth goes to page 2, where the numbering carries on instead
  // of starting again at 1.
  const std::vector<std::string> page2{
      "9.  A0D/RT1/0/7654ABC123/EA/00019/W12ABC/8142/0009/R/Y12345/A/", "NS/BLNK/P01/15/999/2B."};
  EXPECT_EQ(rig.printer.printed,
            autodinPage(m, 1, 2, page1) + formFeed + autodinPage(m, 2, 2, page2) + formFeed);
}

TEST(AutodinMessage, SkipTopLineStartsEveryPageWithTheHeading) {
  Rig rig;
  Message m = message();
  m.header[AutodinHeader::skipTopLine] = "Y";
  const auto items = orderItems(2);
  printMessage(rig, m.header, items, {Key::enter});

  std::vector<std::string> slots = textsOf(items);
  slots.push_back("POC J DOE 555-0101");
  EXPECT_EQ(rig.printer.printed, autodinPage(m, 1, 1, slots) + formFeed);
  const std::string sheet = sheetsOf(rig.printer.printed).at(0);
  // Leaving out the top makes the sheet five lines shorter than the usual 60.
  EXPECT_EQ(testing::printedLines(sheet), 55);
  // The heading must begin at the very first character, with no blank line or line end before it.
  EXPECT_EQ(sheet.substr(0, 8), "01  01  ");
}

// The clock time and the two header texts are what a case feeds in; group, month and year are what
// the page must show.
struct Rollover {
  DateTime now;
  const char* offset;
  const char* hoursFromGmt;
  const char* group;
  const char* month;
  const char* year;
};

TEST(AutodinMessage, DateTimeGroupFromTheClockRollsOverDates) {
  // In the first case 22:30 on 31 December plus 5 hours is 03:30 on 1 January 1989, and the offset
  // of 5 adds up to 08:30. In the second, 05:10 on 1 March minus 12 hours is 17:10 the day before,
  // which is 29 February because 1988 is a leap year.
  const Rollover cases[] = {
      {{1988, 12, 31, 22, 30}, "05", "-5", "010830Z", "JAN", "89"},
      {{1988, 3, 1, 5, 10}, "00", "12", "291710Z", "FEB", "88"},
  };
  for (const auto& c : cases) {
    // A new rig for each case keeps the printed text and the header state of one case out of the
    // next.
    Rig rig;
    Message m = message();
    m.header[AutodinHeader::offset] = c.offset;
    m.header[AutodinHeader::hoursFromGmt] = c.hoursFromGmt;
    m.group = c.group;
    m.month = c.month;
    m.year = c.year;
    rig.clock.time = c.now;
    writeSettings(rig, m.header);
    const auto items = orderItems(1);
    testing::writeOrderFile(rig.folder, items);
    pressUpToThePages(rig);
    rig.console.press({Key::enter});
    printOrder(rig.ctx);
    EXPECT_EQ(rig.printer.printed,
              autodinPage(m, 1, 1, {recordText(items[0]), "POC J DOE 555-0101"}) + formFeed)
        << c.group;
  }
}

TEST(AutodinMessage, DateTimeScreenShowsTheGroupAndTheIdentifier) {
  Rig rig;
  writeSettings(rig, messageHeader());
  testing::writeOrderFile(rig.folder, orderItems(1));
  rig.console.press({"MAP8142"});
  // The keys run out in the group field, so the screen stays as it was first drawn.
  EXPECT_THROW(printOrder(rig.ctx), ConsoleClosed);
  const auto& c = rig.console;
  EXPECT_EQ(c.row(1),
            "You may change the values of the Date/Time block or the Orig/Msg Ident block");
  EXPECT_EQ(c.row(2),
            "below, if desired.  The value in the Date/Time block is the value from your");
  EXPECT_EQ(c.row(3).substr(0, 40), "computer's clock, with the hour offset c");
  EXPECT_EQ(c.row(4),
            "based on your time zone.  The value in the Orig/Msg Ident block comes from the");
  EXPECT_EQ(c.row(5), "defaults you already specified.  No changes are recorded to disk.");
  EXPECT_EQ(c.row(8), "If no changes are desired, press [Return] through these fields.");
  EXPECT_EQ(c.row(10), std::string(16, ' ') + "DATE/TIME BLOCK [211530Z]");
  // The identifier is padded with blanks to the 12 characters of its field.
  EXPECT_EQ(c.row(12), std::string(16, ' ') + "ORIG/MSG IDENT  [MSG0001     ]");
  EXPECT_EQ(c.row(19),
            std::string(13, ' ') + "Press [RETURN] to Copy Field, [-->] to Copy Character");
  EXPECT_EQ(c.row(20), std::string(18, ' ') + "Press [F1] to Back Window, [ESC] when Done");
  EXPECT_EQ(c.row(21), std::string(80, '='));
  EXPECT_EQ(c.row(22), "This field must end in Z, format: DDHHMMZ");
  EXPECT_EQ(c.screen().cursorRow(), 10);
  // Columns count from 1: 16 blanks and the 17 characters of the label with its bracket put the
  // first character of the field in column 34.
  EXPECT_EQ(c.screen().cursorColumn(), 34);
}

// Row 24 notes a header whose HRS FROM GMT is not the clock's own offset
// from UTC, under both fields; the group keeps the header's arithmetic.
TEST(AutodinMessage, DateTimeScreenNotesAHeaderAtOddsWithTheClocksZone) {
  // The clock's offset is in minutes and the header's in hours, so -300 agrees with "-5". An empty
  // note means that row 24 must stay blank.
  struct Case {
    int clockOffsetMinutes;
    const char* hoursFromGmt;
    const char* group;
    std::string note;
  };
  // The group follows the header alone: the three cases at five hours west give 15:30 whatever the
  // clock's zone. The half hour of 330 minutes is enough for a note, and a lone minus sign counts
  // as zero hours.
  const Case cases[] = {
      {0, "-5", "211530Z", "Note: this computer is at UTC+00, the header says HRS FROM GMT -05"},
      {-300, "-5", "211530Z", ""},
      {-240, "-05", "211530Z",
       "Note: this computer is at UTC-04, the header says HRS FROM GMT -05"},
      {330, "5", "210530Z",
       "Note: this computer is at UTC+05:30, the header says HRS FROM GMT +05"},
      {0, "0", "211030Z", ""},
      {120, "-", "211030Z", "Note: this computer is at UTC+02, the header says HRS FROM GMT +00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoursFromGmt + std::string(" at ") + std::to_string(c.clockOffsetMinutes));
    AutodinHeader header = messageHeader();
    header[AutodinHeader::hoursFromGmt] = c.hoursFromGmt;
    // The keys end in the group field, then in the identifier's.
    for (const bool inTheIdentifier : {false, true}) {
      Rig rig;
      rig.clock.time.utcOffsetMinutes = c.clockOffsetMinutes;
      writeSettings(rig, header);
      testing::writeOrderFile(rig.folder, orderItems(1));
      rig.console.press({"MAP8142"});
      // Enter keeps the group and moves on to the identifier; the hint in row 22 changes with the
      // field, but the note has to remain.
      if (inTheIdentifier) rig.console.press({Key::enter});
      EXPECT_THROW(printOrder(rig.ctx), ConsoleClosed);
      EXPECT_EQ(rig.console.row(22), inTheIdentifier ? "Optional Entry, Variable Length"
                                                     : "This field must end in Z, format: DDHHMMZ");
      EXPECT_EQ(rig.console.row(24), c.note);
      EXPECT_EQ(rig.console.textAt(10, 34, 7), c.group);
    }
  }
}

TEST(AutodinMessage, DateTimeFieldAcceptsOnlySixDigitsAndZ) {
  Rig rig;
  Message m = message();
  m.header[AutodinHeader::pocAndPhone] = "";
  writeSettings(rig, m.header);
  const auto items = orderItems(1);
  testing::writeOrderFile(rig.folder, items);
  // Each entry is seven characters long and so is judged without Enter. The first lacks the Z and
  // the second has a letter among the digits, hence two bells; 999999Z passes because only the
  // form is checked, not whether such a day or hour exists.
  rig.console.press({"MAP8142", "1234567", "12345AZ", "999999Z"});
  // A changed identifier is used for this message.
  rig.console.press({"NEW IDENT", Key::enter, "C", Key::enter});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 2);
  // Only the group is replaced by the typed value; month and year still come from the clock.
  m.group = "999999Z";
  m.header[AutodinHeader::origMsgIdent] = "NEW IDENT";
  EXPECT_EQ(rig.printer.printed, autodinPage(m, 1, 1, {recordText(items[0])}) + formFeed);
  // Nothing is written back to the header file.
  EXPECT_NE(rig.folder.read("HEADMILS.DAT").find("\"MSG0001\""), std::string::npos);
}

TEST(AutodinMessage, AKeepAfterARefusedGroupShowsTheGroupThatIsPrinted) {
  Rig rig;
  const Message m = message();
  writeSettings(rig, m.header);
  testing::writeOrderFile(rig.folder, orderItems(1));
  // Enter after the refusal keeps the computed group, and Escape in the identifier then ends the
  // order while the screen is still showing.
  rig.console.press({"MAP8142", "12345AZ", Key::enter, Key::escape});
  EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.bells(), 1);
  // The 25 characters are the label, its bracket, the seven of the group and the closing bracket,
  // so remains of the refused entry would show.
  EXPECT_EQ(rig.console.textAt(10, 17, 25), "DATE/TIME BLOCK [" + m.group + "]");
}

TEST(AutodinMessage, BackWindowFromTheIdentifierReturnsToTheGroup) {
  Rig rig;
  Message m = message();
  m.header[AutodinHeader::pocAndPhone] = "";
  writeSettings(rig, m.header);
  const auto items = orderItems(1);
  testing::writeOrderFile(rig.folder, items);
  // F1 in the group field is RETURN; F1 in the identifier goes back and
  // drops what was typed there.
  rig.console.press({"MAP8142", Key::f1, "XYZ", Key::f1, "010203Z", Key::enter, "C", Key::enter});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.console.bells(), 0);
  m.group = "010203Z";
  // The header in m still has its first identifier, so the page matches only if the dropped XYZ
  // left no trace.
  EXPECT_EQ(rig.printer.printed, autodinPage(m, 1, 1, {recordText(items[0])}) + formFeed);
}

TEST(AutodinMessage, RoutingIdentifierOfTheFirstRecordChoosesTheAddress) {
  const std::pair<const char*, std::string_view> routes[] = {
      {"RT1", agency.firstSupplyOfficeAddress}, {"RT2", agency.pacificOfficeAddress},
      {"RT3", agency.europeanOfficeAddress},    {"RT4", agency.theaterMapDepotAddress},
      {"", agency.theaterMapDepotAddress},
  };
  for (const auto& [routing, address] : routes) {
    Rig rig;
    Message m = message();
    m.address = std::string(address);
    writeSettings(rig, m.header);
    std::vector<OrderRecord> items = orderItems(2);
    // Only the first item is changed. The second keeps RT1, so the other routes also show that
    // later records have no say in the address. A blank routing goes to the same address as RT4.
    items[0].routingId = routing;
    testing::writeOrderFile(rig.folder, items);
    pressUpToThePages(rig);
    rig.console.press({Key::enter});
    printOrder(rig.ctx);
    EXPECT_EQ(
        rig.printer.printed,
        autodinPage(m, 1, 1, {recordText(items[0]), recordText(items[1]), "POC J DOE 555-0101"}) +
            formFeed)
        << routing;
  }
}

TEST(AutodinMessage, RedoAfterPageTwoPrintsPageTwoAgain) {
  Rig rig;
  Message m = message();
  m.header[AutodinHeader::pocAndPhone] = "";
  writeSettings(rig, m.header);
  const auto items = orderItems(45);  // 16 + 20 + 9: three pages
  testing::writeOrderFile(rig.folder, items);
  pressUpToThePages(rig);
  // Enter accepts page 1, R and r each repeat page 2, and the last two Enters accept pages 2 and
  // 3. Page 2 is therefore printed three times, and either case of the letter works.
  rig.console.press({Key::enter, "R", "r", Key::enter, Key::enter});
  printOrder(rig.ctx);

  const std::vector<std::string> texts = textsOf(items);
  // The braces hold a pair of iterators, which build a vector from that range: items 17 to 36, the
  // 20 that a page after the first can hold.
  const std::string page2 =
      autodinPage(m, 2, 3, {texts.begin() + 16, texts.begin() + 36}) + formFeed;
  EXPECT_EQ(rig.printer.printed,
            autodinPage(m, 1, 3, {texts.begin(), texts.begin() + 16}) + formFeed + page2 + page2 +
                page2 + autodinPage(m, 3, 3, {texts.begin() + 36, texts.end()}) + formFeed);
  EXPECT_EQ(rig.console.row(22),
            std::string(16, ' ') + "Page 3 is completed.     This is the Last Page!");
}

TEST(AutodinMessage, RedoKeepsTheContactLine) {
  Rig rig;
  Message m = message();
  const auto items = orderItems(1);
  // R at the last page prints it again before the message ends, and the contact must be placed
  // anew although it was already printed once.
  printMessage(rig, m.header, items, {"R", Key::enter});
  const std::string page =
      autodinPage(m, 1, 1, {recordText(items[0]), "POC J DOE 555-0101"}) + formFeed;
  EXPECT_EQ(rig.printer.printed, page + page);
}

TEST(AutodinMessage, EmptyOrderShowsBothScreensAndPrintsNothing) {
  Rig rig;
  writeSettings(rig, messageHeader());
  rig.folder.write("MAP8142.ORD", "");
  pressUpToThePages(rig);
  printOrder(rig.ctx);
  EXPECT_EQ(rig.printer.printed, "");
  // No key left over shows that both screens were passed through, and the normal return shows that
  // no page prompt asked for another.
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  EXPECT_EQ(rig.console.row(1), "");  // the checklist was cleared away
}

TEST(AutodinMessage, EscapeOnTheDateTimeScreenPrintsNothing) {
  Rig rig;
  writeSettings(rig, messageHeader());
  testing::writeOrderFile(rig.folder, orderItems(2));
  rig.console.press({"MAP8142", Key::enter, Key::escape});
  // Escape is pressed in the identifier field and leaves printOrder as an exception, before the
  // checklist is reached.
  EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.printer.printed, "");
  // The run is counted even though nothing was printed in it.
  EXPECT_EQ(rig.printer.runs, 1);
}

}  // namespace
}  // namespace quillon
