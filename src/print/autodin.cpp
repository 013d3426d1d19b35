#include "print/autodin.h"

#include <array>
#include <string>
#include <string_view>

#include "core/agency_settings.h"
#include "core/order_record.h"
#include "files/header_files.h"
#include "files/requisition_definition.h"
#include "print/date_time_group.h"
#include "print/date_time_screen.h"
#include "print/page_end.h"
#include "print/print_run.h"
#include "print/sheet_lines.h"
#include "ui/console.h"
#include "ui/filled_line.h"

namespace quillon {

namespace {

using Header = AutodinHeader;

// The message address of the TO line, chosen by the routing identifier of the
// order's first record; any other identifier goes to the theater map depot.
struct Route {
  std::string_view routingId;
  std::string AgencySettings::*messageAddress;
};
constexpr std::array<Route, 3> routingTable{{
    {"RT1", &AgencySettings::firstSupplyOfficeAddress},
    {"RT3", &AgencySettings::europeanOfficeAddress},
    {"RT2", &AgencySettings::pacificOfficeAddress},
}};

constexpr std::string_view classificationLine =
    "                                        UNCLASSIFIED";
constexpr std::string_view headingLine =
    "\\\\  \\\\  \\     \\  \\ \\  ##  \\\\  \\\\  UUUU         \\\\  IHFJ  \\          \\";
constexpr std::string_view bookLine = "\\ \\";
constexpr std::string_view addressLine =
    "             \\                                         \\";
constexpr std::string_view distributionLine =
    "\\                                                               \\";
constexpr std::string_view drafterLine =
    "\\                               \\  \\                               \\";
constexpr std::string_view releaserLine = "  \\                             \\";
constexpr std::string_view bottomLine =
    "                                   UNCLASSIFIED       \\      \\ \\ \\ ##";

const std::string& messageAddressOf(const AgencySettings& agency, const std::string& routingId) {
  for (const auto& route : routingTable) {
    if (route.routingId == routingId) return agency.*route.messageAddress;
  }
  return agency.theaterMapDepotAddress;
}

// What the counting pass learns from the order file.
struct OrderCount {
  int lines = 0;  // buffer slots the items take
  std::string firstRoutingId;
};

// Opens the order file for the page loop and counts the slots its items
// take: the pages print the items counted.
OrderCount countItemLines(PrintRun& run) {
  OrderCount count;
  const std::string& milstrip = run.ctx.state.autodinHeader[Header::milstrip];
  bool first = true;
  run.countRecords([&](const std::string& record) {
    if (first) count.firstRoutingId = field(record, Field::routingId);
    first = false;
    count.lines += takesTwoLines(milstrip, record) ? 2 : 1;
  });
  return count;
}

bool hasContact(const Header& header) {
  const std::string& contact = header[Header::pocAndPhone];
  return !contact.empty() && contact.front() != ' ';
}

// One AUTODIN message being printed: the values every page shares.
class AutodinMessage {
 public:
  AutodinMessage(PrintRun& run, int totalPages, DateTimeGroup group, std::string messageAddress)
      : run_(run),
        header_(run.ctx.state.autodinHeader),
        totalPages_(totalPages),
        group_(std::move(group)),
        messageAddress_(std::move(messageAddress)) {}

  void printPage(int page) {
    printTop(page);
    if (page == 1) printAddresses();
    printItemSlots(page);
    blankLines(out(), 1);
    if (page == 1) {
      printDistributionAndDrafter();
    } else {
      blankLines(out(), 9);
    }
    printBottom();
  }

 private:
  PrinterChannel& out() { return run_.printer; }
  void line(std::string_view text) {
    out().write(text);
    out().endLine();
  }

  // The classification line unless the header skips it, the heading with the
  // page numbers and the date-time group, and the book line.
  void printTop(int page) {
    if (header_[Header::skipTopLine] != "Y") {
      blankLines(out(), 2);
      line(classificationLine);
      blankLines(out(), 2);
    }
    printHeading(page);
    blankLines(out(), 1);
    printFields(out(), bookLine, {header_[Header::book]});
    blankLines(out(), 1);
  }

  // Page 1: from and to, the classification and the subject.
  void printAddresses() {
    printFields(out(), addressLine, {header_[Header::from]});
    blankLines(out(), 1);
    printFields(out(), addressLine, {messageAddress_});
    blankLines(out(), 1);
    line("UNCLAS");
    blankLines(out(), 1);
    line(header_[Header::milstrip] == "N" ? "SUBJ:  ZEB REQUISITION"
                                          : "SUBJ:  MILSTRIP REQUISITION");
    blankLines(out(), 1);
  }

  void printItemSlots(int page) {
    const int slots = slotsPerPage(format::autodin, page);
    for (int slot = 1; slot <= slots; ++slot) {
      std::string& text = run_.buffer[slot];
      // The point of contact takes the first empty slot of the whole message.
      if (run_.placeContact && text.empty()) {
        text = header_[Header::pocAndPhone];
        run_.placeContact = false;
      }
      line(text);
      blankLines(out(), 1);
    }
  }

  // Page 1: the distribution block, the drafter beside the special
  // instructions, and the releaser.
  void printDistributionAndDrafter() {
    printFields(out(), distributionLine, {header_[Header::distr1]});
    printFields(out(), distributionLine, {header_[Header::distr2]});
    blankLines(out(), 1);
    for (int i = 0; i < 3; ++i) {
      printFields(out(), drafterLine,
                  {header_[Header::drafter1 + i], header_[Header::specialInstructions1 + i]});
    }
    blankLines(out(), 1);
    printFields(out(), releaserLine, {header_[Header::releaser]});
    blankLines(out(), 1);
  }

  void printHeading(int page) {
    printFields(out(), headingLine,
                {twoDigits(page), twoDigits(totalPages_), group_.text, group_.month, group_.year2,
                 header_[Header::act], header_[Header::info], header_[Header::lmf],
                 header_[Header::origMsgIdent]});
  }
  // The last line of a sheet has no line end; the form feed follows it.
  void printBottom() { writeFields(out(), bottomLine, {group_.text, group_.month, group_.year2}); }

  PrintRun& run_;
  Header& header_;
  int totalPages_;
  DateTimeGroup group_;
  std::string messageAddress_;
};

}  // namespace

void printAutodinMessage(PrintRun& run) {
  Context& ctx = run.ctx;
  Header& header = ctx.state.autodinHeader;
  const DateTime now = ctx.clock.now();
  DateTimeGroup group = dateTimeGroupOf(now, header[Header::offset], header[Header::hoursFromGmt]);
  if (run.dateTimeGroup) group.text = *run.dateTimeGroup;
  if (run.attended) {
    editDateTimeScreen(ctx.console, group.text, header[Header::origMsgIdent],
                       zoneNote(now, header[Header::hoursFromGmt]));
  }
  checkPrinter(run);
  ctx.console.clearScreen();

  // Counted once the operator's screens are done, from the open file that
  // the pages are then printed from: no file is open while the operator
  // types, and the pages hold exactly the items counted.
  const OrderCount count = countItemLines(run);
  if (count.lines == 0) {
    run.closeOrderFile();
    return;
  }
  // Page 1 holds 16 slots and every later page 20; the point of contact
  // takes one slot.
  const int totalPages = 1 + (count.lines + (hasContact(header) ? 4 : 3)) / 20;

  run.milstrip = {};
  run.placeContact = true;
  AutodinMessage message(run, totalPages, std::move(group),
                         messageAddressOf(ctx.state.agency, count.firstRoutingId));
  for (int page = 1; page <= totalPages; ++page) {
    fillPageBuffer(run, page);
    // The originator's identifier is printed on page 1 only.
    if (page == 2) header[Header::origMsgIdent].assign(1, ' ');
    do {
      message.printPage(page);
    } while (endPage(run, page, totalPages) == PageChoice::redo);
  }
  run.closeOrderFile();
}

}  // namespace quillon
