#include "print/sf344.h"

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

using Header = Sf344Header;

constexpr int itemsPerSheet = 16;
constexpr int remarksLines = 16;
// The form splits the stock number into its supply class, the first four
// characters, and the item number after them.
constexpr std::size_t stockClassLength = 4;

constexpr std::string_view signatureLine =
    "                                                                   "
    "\\                            \\";
constexpr std::string_view headingLine =
    " \\ \\  \\ \\  !  \\    \\    #### !               \\\\            \\\\  \\ \\ "
    "\\                            \\";
constexpr std::string_view itemLine =
    "\\  \\  \\         \\       \\\\ \\   \\  \\  \\  \\    \\    !        \\ \\ \\\\  "
    "\\                            \\";

// The fields common to the whole order, from its first record.
struct OrderHeading {
  std::string docId;
  std::string routingId;
  std::string mediaStatus;
  std::string requisitioner;
  std::string demandCode;
  std::string fundCode;
  std::string priority;
  std::string requiredDeliveryDate;
};

OrderHeading headingOf(const std::string& record) {
  return {field(record, Field::docId),       field(record, Field::routingId),
          field(record, Field::mediaStatus), field(record, Field::requisitioner),
          field(record, Field::demandCode),  field(record, Field::fundCode),
          field(record, Field::priority),    field(record, Field::requiredDeliveryDate)};
}

class Sf344Sheets : public WideForm {
 public:
  Sf344Sheets(PrintRun& run, int julianNumber)
      : run_(run), header_(run.ctx.state.sf344Header), julianNumber_(julianNumber) {}

  void capture(const std::string& record) override { heading_ = headingOf(record); }

  void printSheet() override {
    PrinterChannel& out = run_.printer;
    blankLines(out, 3);
    printFields(out, signatureLine, {header_[Header::signature1]});
    printFields(out, signatureLine, {header_[Header::signature2]});
    printHeading();
    blankLines(out, 6);
    for (int slot = 1; slot <= itemsPerSheet; ++slot) {
      printItem(run_.buffer[slot], header_[Header::remarks1 + slot - 1]);
      out.endLine();
    }
  }

  // The remarks block belongs to the first sheet only: the loaded header's
  // remarks are cleared for the rest of the run.
  void sheetDone(int sheet) override {
    if (sheet != 1) return;
    for (int i = 0; i < remarksLines; ++i) header_[Header::remarks1 + i].clear();
  }

 private:
  void printHeading() {
    printFields(run_.printer, headingLine,
                {heading_.docId, heading_.routingId, heading_.mediaStatus, heading_.requisitioner,
                 julianNumber_, heading_.demandCode, heading_.fundCode, heading_.priority,
                 heading_.requiredDeliveryDate, header_[Header::signature3]});
  }
  // An empty slot gives a line of blanks that still carries its remarks.
  void printItem(const std::string& record, const std::string& remarks) {
    const std::string stock = field(record, Field::stockNumber);
    printFields(run_.printer, itemLine,
                {stock.substr(0, stockClassLength), stock.substr(stockClassLength),
                 field(record, Field::unitOfIssue), field(record, Field::quantity),
                 field(record, Field::serial), field(record, Field::supplementaryAddress),
                 field(record, Field::signalCode), field(record, Field::projectCode),
                 field(record, Field::adviceCode), remarks});
  }

  PrintRun& run_;
  Header& header_;
  int julianNumber_;
  OrderHeading heading_;
};

}  // namespace

void printSf344(PrintRun& run) {
  Context& ctx = run.ctx;
  checkPrinter(run);
  const int records = run.countRecords();
  const int julianNumber = julianToday(ctx.clock).number;
  if (records == 0) {
    run.closeOrderFile();
    return;
  }

  Sf344Sheets sheets(run, julianNumber);
  printWideSheets(run, records, itemsPerSheet, sheets);
}

}  // namespace quillon
