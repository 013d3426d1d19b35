#include "print/sales_agent.h"

#include <string>
#include <string_view>

#include "core/order_record.h"
#include "files/header_files.h"
#include "files/julian_date.h"
#include "print/print_run.h"
#include "print/sheet_lines.h"
#include "print/wide_form.h"
#include "ui/filled_line.h"

namespace quillon {

namespace {

using Header = SalesAgentHeader;

constexpr int itemsPerSheet = 36;
constexpr int rowsPerSheet = 18;

constexpr std::string_view fromLine = "      \\                                 \\";
constexpr std::string_view headingLine =
    "              \\  \\                         \\\\/\\\\/\\\\    \\      \\         ! !";
constexpr std::string_view shipToLine =
    "                                           \\                                      \\";
constexpr std::string_view instructionLine = "  \\                                     \\";
constexpr std::string_view dataLine =
    "          !      \\  \\    \\  \\    \\    \\  !        \\\\     \\ \\         M";
constexpr std::string_view itemRow =
    "   \\  \\   \\             \\     \\   \\          \\  \\   \\             \\    \\   \\";

// The fields common to the whole order, from its first record.
struct OrderHeading {
  std::string requisitionerEnd;  // the last four characters
  std::string mediaStatus;
  std::string julianDate;
  std::string supplementaryAddress;
  std::string signalCode;
  std::string requiredDeliveryDate;
};

std::string lastFour(const std::string& text) {
  return text.substr(text.size() - 4);
}

OrderHeading headingOf(const std::string& record) {
  return {lastFour(field(record, Field::requisitioner)),
          field(record, Field::mediaStatus),
          field(record, Field::julianDate),
          field(record, Field::supplementaryAddress),
          field(record, Field::signalCode),
          field(record, Field::requiredDeliveryDate)};
}

class SalesAgentSheets : public WideForm {
 public:
  SalesAgentSheets(PrintRun& run, const JulianToday& today)
      : run_(run), header_(run.ctx.state.salesAgentHeader), today_(today) {}

  void capture(const std::string& record) override { heading_ = headingOf(record); }

  void printSheet() override {
    PrinterChannel& out = run_.printer;
    blankLines(out, 3);
    printFields(out, fromLine, {header_[Header::from1]});
    printFields(out, fromLine, {header_[Header::from2]});
    printHeading();
    blankLines(out, 1);
    for (int i = 0; i < 4; ++i) printFields(out, shipToLine, {header_[Header::shipTo1 + i]});
    blankLines(out, 1);
    for (int i = 0; i < 3; ++i) {
      printFields(out, instructionLine, {header_[Header::specialInstructions1 + i]});
    }
    blankLines(out, 5);
    printData();
    blankLines(out, 7);
    for (int row = 1; row <= rowsPerSheet; ++row) {
      printItemRow(run_.buffer[row], run_.buffer[row + rowsPerSheet]);
      blankLines(out, 1);
    }
  }

 private:
  void printHeading() {
    const std::string& orderNumber = header_[Header::purchaseOrderNo];
    printFields(run_.printer, headingLine,
                {heading_.requisitionerEnd, twoDigits(today_.month), twoDigits(today_.day),
                 twoDigits(today_.year2), header_[Header::dateRequired], orderNumber.substr(0, 1),
                 orderNumber.empty() ? "" : orderNumber.substr(orderNumber.size() - 1)});
  }
  void printData() {
    printFields(run_.printer, dataLine,
                {heading_.mediaStatus, heading_.requisitionerEnd, heading_.julianDate,
                 heading_.supplementaryAddress, heading_.signalCode,
                 header_[Header::purchaseOrderNo], heading_.requiredDeliveryDate});
  }
  // Empty slots print as blanks.
  void printItemRow(const std::string& left, const std::string& right) {
    printFields(run_.printer, itemRow,
                {field(left, Field::serial), field(left, Field::stockNumber),
                 field(left, Field::quantity), field(right, Field::serial),
                 field(right, Field::stockNumber), field(right, Field::quantity)});
  }

  PrintRun& run_;
  Header& header_;
  JulianToday today_;
  OrderHeading heading_;
};

}  // namespace

void printSalesAgentOrder(PrintRun& run) {
  Context& ctx = run.ctx;
  checkPrinter(run);
  const int records = run.countRecords();
  const JulianToday today = julianToday(ctx.clock);
  if (records == 0) {
    run.closeOrderFile();
    return;
  }

  SalesAgentSheets sheets(run, today);
  printWideSheets(run, records, itemsPerSheet, sheets);
}

}  // namespace quillon
