#include "maintain/review_order.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/attempt.h"
#include "core/order_record.h"
#include "core/return_to_main_menu.h"
#include "files/order_file.h"
#include "maintain/order_file_listing.h"
#include "ui/field_editor.h"
#include "ui/filled_line.h"
#include "ui/output_channel.h"
#include "ui/printer_checklist.h"
#include "ui/written_document.h"

namespace quillon {

namespace {

constexpr std::string_view namePrompt =
    "Map File to Review (.ORD) [MAP    ]          (Press [ESC] to Escape)";
constexpr std::string_view outputQuestions =
    "Output to Printer (Y/N) [N]                  Checklist or Raw Format (C/R) [C]";
constexpr std::string_view pausePrompt = "(Press Any Key to Continue)";

constexpr std::string_view checklistHeading = "No.   ZEB Stock Number       Unit       Quantity";
constexpr std::string_view rawHeading =
    "No.  DOCridM<stock  number>UIquantREQNERdateSERLdSUPPLMsFC   PROprRDDac     M";

constexpr std::string_view checklistLine = "###   \\              \\        \\\\          #####";
// The record between the backslashes: 74 characters on the screen, 73 on the
// printer.
const std::string rawScreenLine = "###  \\" + std::string(72, ' ') + "\\";
const std::string rawPrinterLine = "###  \\" + std::string(71, ' ') + "\\";
constexpr std::string_view totalLine = "<End of File>            Total Quantity = #####";

constexpr int recordsPerPage = 17;

// One of the two output questions on row 23: an empty entry or `no` gives
// false, `yes` true; anything else sounds the bell and is asked again.
bool askOutputChoice(Context& ctx, int column, char yes, char no) {
  for (;;) {
    const FieldResult answer =
        editField(ctx.console, FieldInput{23, column, 1, 0, ctx.state.fileFound});
    const std::string& text = answer.fieldText;
    if (text.empty() || text == std::string(1, no)) return false;
    if (text == std::string(1, yes)) return true;
    ctx.console.beep();
    // The field shows again what RETURN takes.
    ctx.console.writeAt(23, column, std::string(1, no));
  }
}

void writeRecordLine(OutputChannel& channel, long long number, const std::string& record,
                     bool rawFormat, std::string_view rawLine) {
  if (rawFormat) {
    printFields(channel, rawLine, {number, record});
  } else {
    printFields(channel, checklistLine,
                {number, field(record, Field::stockNumber), field(record, Field::unitOfIssue),
                 quantityOf(record)});
  }
}

void writeTotalLine(OutputChannel& channel, long long total) {
  printFields(channel, totalLine, {total});
}

void writeScreenHeading(Console& console, const std::string& fileName, int page, bool rawFormat) {
  console.clearScreen();
  console.write("Order File " + fileName);
  console.tabTo(71);
  console.write("Page ");
  console.writeNumber(page);
  console.endLine();
  console.writeAt(3, 1, rawFormat ? rawHeading : checklistHeading);
  console.endLine();
  console.endLine();
}

// ESC returns to the main menu; the order file is closed by its owner on
// the way out.
void waitAtPause(Console& console) {
  console.writeAt(24, 1, pausePrompt);
  waitKeyOrEscape(console);
}

void pauseBetweenPages(Console& console) {
  waitAtPause(console);
  clearMessageArea(console);
}

// The listing's lines: every record numbered, then the total of the
// quantities. `beforeRecord` gets the number of records listed so far
// before each record is listed; the screen turns its pages there. Returns
// the records listed and the first one's requisitioner.
RunDescription writeListing(OutputChannel& channel, OrderRecordReader& reader, bool rawFormat,
                            std::string_view rawLine,
                            const std::function<void(long long listed)>& beforeRecord) {
  RunDescription listed;
  long long total = 0;
  while (const auto record = reader.next()) {
    beforeRecord(listed.items);
    if (listed.items == 0) listed.requisitioner = field(*record, Field::requisitioner);
    ++listed.items;
    total += quantityOf(*record);
    writeRecordLine(channel, listed.items, *record, rawFormat, rawLine);
  }
  channel.endLine();
  writeTotalLine(channel, total);
  reader.close();
  return listed;
}

void listOnScreen(Context& ctx, const std::string& fileName, OrderRecordReader& reader,
                  bool rawFormat) {
  ScreenChannel screen(ctx.console);
  int page = 1;
  writeScreenHeading(ctx.console, fileName, page, rawFormat);
  writeListing(screen, reader, rawFormat, rawScreenLine, [&](long long listed) {
    if (listed > 0 && listed % recordsPerPage == 0) {
      pauseBetweenPages(ctx.console);
      writeScreenHeading(ctx.console, fileName, ++page, rawFormat);
    }
  });
  // Any key but ESC ends the review as well; the main menu comes next.
  waitAtPause(ctx.console);
}

void listOnPrinter(Context& ctx, const std::string& fileName, OrderRecordReader& reader,
                   bool rawFormat) {
  if (ctx.printer.printsOnPaper()) showPrinterChecklist(ctx.console);
  ctx.printer.beginRun(fileName, RunKind::review);
  const DateTime printed = ctx.clock.now();
  PrinterChannel printer(ctx);
  printer.write("Order File " + fileName);
  printer.endLine();
  printer.endLine();
  printer.write(rawFormat ? rawHeading : checklistHeading);
  printer.endLine();
  printer.endLine();
  RunDescription description =
      writeListing(printer, reader, rawFormat, rawPrinterLine, [](long long) {});
  description.printed = printed;
  ctx.printer.describeRun(description);
  printer.finish();
  tellWrittenDocument(ctx.console, ctx.printer, fileName, RunKind::review);
}

}  // namespace

void reviewOrder(Context& ctx) {
  ChosenOrderFile chosen = chooseOrderFile(ctx, namePrompt);
  OrderRecordReader reader(ctx, std::move(chosen.file));
  ctx.console.writeAt(23, 1, outputQuestions);
  const bool toPrinter = askOutputChoice(ctx, 26, 'Y', 'N');
  const bool rawFormat = askOutputChoice(ctx, 77, 'R', 'C');
  if (toPrinter) {
    listOnPrinter(ctx, chosen.name, reader, rawFormat);
  } else {
    listOnScreen(ctx, chosen.name, reader, rawFormat);
  }
}

}  // namespace quillon
