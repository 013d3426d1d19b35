/*
 * Shows two sets of help screens: a run of five pages on using the program, and a single page on
 * how to reach the agency. The fixed wording stands in constant tables of row, column and text,
 * while whatever depends on the agency settings is left out of them and written into rows the
 * tables leave blank. Each screen is built in the same order: clear, write the table, add the
 * settings values if the page has any, then wait for a key. The settings are only read from the
 * shared state, so nothing done here affects the other screens' data.
 */
#include "maintain/information_pages.h"

#include <span>
#include <string_view>

#include "core/agency_settings.h"
#include "ui/field_editor.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

// The paragraphs are kept as the rows they are shown on, broken at word
// boundaries within 80 columns, so what is read here is what the screen shows.
constexpr ScreenText page1[] = {
    {1, 25, "*** Information on Program ***"},
    {3, 1, "This program will generate standard orders for maps, charts and digital products"},
    {4, 1, "distributed by ZEB.  Orders can be made in four formats:"},
    {6, 10, "*   AUTODIN (Joint Message Form, DD Form 173)"},
    {7, 10, "*   Multiuse Standard Requisitioning/Issue Document (SF 344)"},
    {8, 10, "*   Sales Agent Purchase Order (ZEBDEP Form 4417-2)"},
    {9, 10, "*   Electronic Mail Box (Requires Modem)"},
    {11, 1, "To use this program you must have an Activity Address Code assigned by DoD or"},
    {12, 1, "ZEB.  To order in the AUTODIN format you also need a printer with a letter"},
    {13, 1, "quality OCR font."},
    {15, 1, "The electronic mail box format is the fastest way to order a map, provided you"},
    {16, 1, "have a modem and a connection to the Defense Data Network (DDN).  If you have a"},
    {17, 1, "modem but no access to DDN, you must first obtain a Terminal Access Code (TAC)"},
    {18, 1, "from your own organization.  For users who have access to the AUTODIN network,"},
    {19, 1, "an AUTODIN order is the next best choice.  When the message is complete, it must"},
    {20, 1, "be delivered to your message center, which will then send it on to ZEB over the"},
    {21, 1, "AUTODIN network."},
};

// Rows 6 to 9 hold the postal address from column 20.
constexpr ScreenText page2[] = {
    {1, 20, "*** Information on Program (Page Two) ***"},
    {3, 1, "If you have neither DDN nor AUTODIN, choose the SF344 format and mail the"},
    {4, 1, "completed form(s) to ZEB at the following address:"},
    {11, 1, "The Sales Agent format should be used by sales agents only.  Mail those forms"},
    {12, 1, "to the same address."},
    {14, 1, "Before you generate any order, you should first complete option 4 of the main"},
    {15, 1, "menu (Set the program's defaults).  There you declare the output format you will"},
    {16, 1, "use, set the defaults for the order items, and create the standard headers and"},
    {17, 1, "footers for your orders.  Fields that hold the same value in every order can be"},
    {18, 1, "marked to be skipped; this markedly cuts down the time it takes you to create"},
    {19, 1, "an order."},
};
// The table above has no text on rows 5 to 10. An address that starts on row 6 therefore has room
// for five lines; a sixth would be written over the sentence on row 11.
constexpr int page2AddressRow = 6;
constexpr int page2AddressColumn = 20;

// The option numbers and the file name example are plain text, so they must be kept in step with
// the menu by hand. The example has to agree in three places: August 31 is day 243 of 1987, so
// September 2 is day 245, and with the 7 of 1987 in front this gives MAP7245.
constexpr ScreenText page3[] = {
    {1, 19, "*** Information on Program (Page Three) ***"},
    {3, 1, "Then use option 1 of the main menu to create an order.  Option 2 lets you review"},
    {4, 1, "an order, either on the screen or on the printer, so that you can make sure that"},
    {5, 1, "it is accurate and complete before you send it.  If an item is in error,"},
    {6, 1, "option 3 lets you correct that item in the existing order."},
    {8, 1, "Option 5 prints an order on the printer.  You will have to find the right margin"},
    {9, 1, "for the form on your printer by trying it out.  Use your printer's TOF"},
    {10, 1, "(Top of Form) button to set the top of each sheet instead of adjusting the print"},
    {11, 1, "head by hand for every page: it is much faster, and it also lets the top line of"},
    {12, 1, "the form print on the AUTODIN format."},
    {14, 1, "An order file is named in the format MAPJJJJ.ORD, where JJJJ is the Julian date"},
    {15, 1, "on which the order was created.  For example, the file MAP7245.ORD holds an"},
    {16, 1, "order that was created on September 2, 1987, day 245 of the year 1987.  Order"},
    {17, 1, "files stay on the disk until you delete them; at some point you will want to do"},
    {18, 1, "so with option 7, which erases some or all of your order files."},
};

// This page takes nothing from the settings. The field names in it are literals, so a label
// renamed on another screen has to be renamed here as well.
constexpr ScreenText page4[] = {
    {1, 20, "*** Information on Program (Page Four) ***"},
    {3, 1, "The printer is assumed to be connected to LPT1 (the same as PRN).  For AUTODIN"},
    {4, 1, "output the printer needs a letter quality OCR font that is acceptable to your"},
    {5, 1, "message center, which reads the form by machine.  All forms are printed on"},
    {6, 1, "single sheets, so sheet-fed paper is assumed; if your printer has no sheet"},
    {7, 1, "feeder, standard 11 inch paper is assumed.  This program generates UNCLASSIFIED"},
    {8, 1, "orders only."},
    {10, 1, "With the SF 344 format the fields Requisitioner, DOC-ID, Routing ID, Media St,"},
    {11, 1, "Demand Cd, Fund Cd and Req Deliv Date should not change during an order: they"},
    {12, 1, "apply to the whole order and are printed only once, in the header of the form."},
    {13, 1, "It is suggested that you make these fields auto filled and auto skipped with"},
    {14, 1, "option 4 of the main menu, so that you need not type them for every item."},
    {16, 1, "The same holds for the Sales Agent format with the fields Requisitioner,"},
    {17, 1, "Media St, Suppl Address, Signal Cd, Fund Cd and Req Deliv Date: they should not"},
    {18, 1, "change during an order, because they apply to the whole order and are printed"},
    {19, 1, "only once, in the header.  Here, too, it is suggested that you make them auto"},
    {20, 1, "filled and auto skipped with option 4."},
};

// Row 13 names the office that programming errors are reported to; it is
// written with the office symbol from the agency settings.
constexpr ScreenText page5[] = {
    {1, 20, "*** Information on Program (Page Five) ***"},
    {3, 1, "In the AUTODIN format, every item whose stock is requested folded is converted"},
    {4, 1, "automatically to a MILSTRIP line, because a Joint Message Form has only 69"},
    {5, 1, "columns and the folded item does not fit on one line of it.  The resulting"},
    {6, 1, "mixture of AUTODIN and MILSTRIP lines in one message may look strange to you,"},
    {7, 1, "but it is processed properly when it reaches ZEB."},
    {9, 1, "This program is a supplement to the ZEB Catalog (XREF0042), which the help lines"},
    {10, 1, "cite.  Consult the catalog for further questions about ordering ZEB products."},
    {12, 1, "This program has been tested extensively, but programming errors may remain."},
    {14, 1, "at the address shown by option 8 of the main menu."},
    {16, 1, "ZEB is always looking for better ways to serve its customers.  Please call or"},
    {17, 1, "write the ZEB Customer Assistance Office with your comments; option 8 of the"},
    {18, 1, "main menu gives more information."},
};
// Row 13 lies between the sentence that ends on row 12 and its continuation on row 14, so the
// three rows have to read as one passage.
constexpr int page5ReportRow = 13;
// The blank at the end separates the text from the office name, which is written directly after
// it. The text fills columns 1 to 54, so an office name of up to 25 characters still leaves column
// 80 for the comma.
constexpr std::string_view reportBefore = "If you find one, please report it to the attention of ";
constexpr std::string_view reportAfter = ",";

// Rows 8 to 10 take the telephone numbers from column 43, rows 14 to 17 the
// postal address and row 21 the message address from column 25.
constexpr ScreenText contactsPage[] = {
    {1, 26, "*** How ZEB can help YOU ***"},
    {3, 1, "The Zebcor has a Customer Assistance Office which you can call"},
    {4, 1, "for help on mapping, charting and geodetic products produced or handled by ZEB."},
    {5, 1, "We are also happy to answer specific questions about ordering products from ZEB."},
    {6, 1, "Office hours are 0630 - 1900 ET.  A machine will answer after hours."},
    {8, 25, "CONUS Toll Free:"},
    {9, 25, "AUTOVON:"},
    {10, 25, "Commercial:"},
    {12, 35, "To Write Us:"},
    {19, 32, "Our Message Address:"},
};
// The longest label, "CONUS Toll Free:", runs from column 25 to column 40, so column 43 leaves two
// blanks after it and lines up the three numbers.
constexpr int phoneColumn = 43;
// The heading of the message address stands on row 19, so a postal address that starts here has
// five rows, 14 to 18, before it would overwrite that heading.
constexpr int contactsAddressRow = 14;
constexpr int contactsAddressColumn = 25;
constexpr int messageAddressRow = 21;

// The agency's postal address, one line a row.
void writeAddress(Console& console, int firstRow, int column, const AgencySettings& agency) {
  // Rows are counted up from the first one without a limit, so the caller must pick a place with
  // enough blank rows below it. With firstRow 6, the first line goes to row 6 and the second to
  // row 7. An empty address writes nothing.
  int row = firstRow;
  for (const std::string& line : agency.postalAddress) console.writeAt(row++, column, line);
}

// The screen is cleared first because a table covers only its own rows. Page 2 ends on row 19, for
// example, so the last two rows of page 1 would otherwise remain below it. For the same reason,
// values from the settings must be written after this call.
void drawPage(Console& console, std::span<const ScreenText> texts) {
  console.clearScreen();
  writeTexts(console, texts);
}

}  // namespace

// The pages follow one another in a straight line, and no result of a pause is tested. When ESC is
// pressed at one of the first four pages, control leaves through the pause call itself and the
// statements after it do not run.
void showProgramInformation(Context& ctx) {
  Console& console = ctx.console;
  drawPage(console, page1);
  pauseOrEscape(console);

  drawPage(console, page2);
  // Written before the pause, so that the address is on the screen while the operator reads the
  // page.
  writeAddress(console, page2AddressRow, page2AddressColumn, ctx.state.agency);
  pauseOrEscape(console);

  drawPage(console, page3);
  pauseOrEscape(console);

  drawPage(console, page4);
  pauseOrEscape(console);

  drawPage(console, page5);
  // Only this first part is given a position. The office name and the comma continue from where
  // the cursor was left, so these three writes must stay together and in this order.
  console.writeAt(page5ReportRow, 1, reportBefore);
  console.write(ctx.state.agency.errorReportOffice);
  console.write(reportAfter);
  // The last page has its own prompt in place of the pause used before, since no page follows it
  // and the key leads back to the menu.
  console.writeAt(23, 22, "Press any key to return to Main Menu");
  console.endLine();
  waitKeyOrEscape(console);
}

void showAgencyContacts(Context& ctx) {
  Console& console = ctx.console;
  drawPage(console, contactsPage);
  // The rows 8, 9 and 10 repeat those of the three labels in the table; a label that is moved
  // there needs its number moved here too.
  console.writeAt(8, phoneColumn, ctx.state.agency.tollFreePhone);
  console.writeAt(9, phoneColumn, ctx.state.agency.autovonPhone);
  console.writeAt(10, phoneColumn, ctx.state.agency.commercialPhone);
  writeAddress(console, contactsAddressRow, contactsAddressColumn, ctx.state.agency);
  console.writeAt(messageAddressRow, contactsAddressColumn, ctx.state.agency.messageAddress);
  // Any key, ESC included, leads back to the main menu.
  console.waitKey();
}

}  // namespace quillon
