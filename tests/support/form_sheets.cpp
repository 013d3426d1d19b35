#include "support/form_sheets.h"

#include "core/order_record.h"
#include "files/requisition_definition.h"
#include "platform/print/printed_pages.h"
#include "print/print_order.h"
#include "support/print_fixtures.h"

namespace quillon::testing {

const PrintedForm autodinForm{"AUTODIN message", format::autodin, RunKind::autodin, 16};
const PrintedForm sf344Form{"SF 344", format::sf344, RunKind::sf344, 16};
const PrintedForm salesAgentForm{"sales agent order", format::salesAgent, RunKind::salesAgent, 36};

namespace {

// A text of broad letters as wide as a field.
std::string broad(std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < width; ++i) text += i % 2 == 0 ? 'W' : 'M';
  return text;
}

std::string digits(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return std::string(width - std::min(width, text.size()), '0') + text;
}

OrderRecord widestItem(int serial) {
  OrderRecord item;
  item.docId = broad(3);
  item.routingId = broad(3);
  item.mediaStatus = broad(1);
  item.stockNumber = broad(15);
  item.unitOfIssue = broad(2);
  item.quantity = digits(serial * 7, 5);
  item.requisitioner = broad(6);
  item.julianDate = "8142";
  item.serial = digits(serial, 4);
  item.demandCode = broad(1);
  item.supplementaryAddress = broad(6);
  item.signalCode = broad(1);
  item.fundCode = broad(2);
  item.projectCode = broad(3);
  item.priority = broad(2);
  item.requiredDeliveryDate = broad(3);
  item.adviceCode = broad(2);
  item.managementCode = broad(1);
  return item;
}

AutodinHeader widestMessageHeader(MessageOptions options) {
  AutodinHeader header;
  header[AutodinHeader::book] = "YES";
  header[AutodinHeader::act] = "ZZ";
  header[AutodinHeader::info] = "OO";
  header[AutodinHeader::lmf] = broad(2);
  header[AutodinHeader::origMsgIdent] = broad(12);
  header[AutodinHeader::skipTopLine] = options.skipTopLine ? "Y" : "N";
  header[AutodinHeader::milstrip] = options.milstrip ? "Y" : "N";
  header[AutodinHeader::from] = broad(55);
  header[AutodinHeader::distr1] = broad(65);
  header[AutodinHeader::distr2] = broad(65);
  for (int i = 0; i < 3; ++i) {
    header[AutodinHeader::drafter1 + i] = broad(33);
    header[AutodinHeader::specialInstructions1 + i] = broad(33);
  }
  header[AutodinHeader::releaser] = broad(31);
  header[AutodinHeader::offset] = "0";
  header[AutodinHeader::hoursFromGmt] = "0";
  header[AutodinHeader::pocAndPhone] = broad(50);
  return header;
}

Sf344Header widestFormHeader() {
  Sf344Header header;
  for (auto& field : header.fields) field = broad(30);
  return header;
}

SalesAgentHeader widestAgentHeader() {
  SalesAgentHeader header;
  header[SalesAgentHeader::from1] = broad(35);
  header[SalesAgentHeader::from2] = broad(35);
  header[SalesAgentHeader::dateRequired] = broad(8);
  header[SalesAgentHeader::purchaseOrderNo] = "WW";
  for (int i = 0; i < 4; ++i) header[SalesAgentHeader::shipTo1 + i] = broad(40);
  for (int i = 0; i < 3; ++i) header[SalesAgentHeader::specialInstructions1 + i] = broad(39);
  return header;
}

}  // namespace

void writeWidestOrder(const TempFolder& folder, const PrintedForm& form, int items,
                      MessageOptions options) {
  std::vector<OrderRecord> records;
  for (int serial = 1; serial <= items; ++serial) records.push_back(widestItem(serial));
  writeOrderFile(folder, records);
  writeRequisitionDefinitionFile(folder, form.outputFormat);
  writeHeader(folder, widestMessageHeader(options));
  writeHeader(folder, widestFormHeader());
  writeHeader(folder, widestAgentHeader());
}

void printWithoutPrompts(Context& ctx, MemoryConsole& console, const PrintedForm& form,
                         std::initializer_list<MemoryConsole::Keystroke> then) {
  console.press({"MAP8142"});
  // The date-time screen's two fields keep their values.
  if (form.outputFormat == format::autodin) console.press({Key::enter, Key::enter});
  console.press(then);
  printOrder(ctx);
}

std::vector<PrintedSheet> printedSheets(std::string_view printed) {
  class Collector : public PageReader {
   public:
    void text(int line, int column, std::string_view characters) override {
      for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == ' ') continue;
        sheet_.characters.push_back({line + 1, column + static_cast<int>(i) + 1, characters[i]});
      }
    }
    void endPage(int lines) override {
      sheet_.lines = lines;
      sheets.push_back(std::move(sheet_));
      sheet_ = {};
    }
    std::vector<PrintedSheet> sheets;

   private:
    PrintedSheet sheet_;
  };
  Collector collector;
  PageWalk walk;
  walk.read(printed, collector);
  walk.finish(collector);
  return collector.sheets;
}

}  // namespace quillon::testing
