#include "support/print_fixtures.h"

namespace quillon::testing {

std::string columns(int width, std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string line(static_cast<std::size_t>(width), ' ');
  for (const auto& [column, text] : texts) line.replace(column - 1, text.size(), text);
  line.resize(static_cast<std::size_t>(width), ' ');
  return line;
}

OrderRecord plainItem() {
  OrderRecord item;
  item.docId = "A0D";
  item.routingId = "RT1";
  item.mediaStatus = "0";
  item.stockNumber = "7654ABC123";
  item.unitOfIssue = "EA";
  item.quantity = "00010";
  item.requisitioner = "W12ABC";
  item.julianDate = "8142";
  item.serial = "0001";
  item.priority = "15";
  return item;
}

OrderRecord orderItem(int serial, std::string_view stockNumber) {
  OrderRecord item;
  item.docId = "A0D";
  item.routingId = "RT1";
  item.mediaStatus = "0";
  item.stockNumber = std::string(stockNumber);
  item.unitOfIssue = "EA";
  item.quantity = "000" + std::to_string(10 + serial % 90);
  item.requisitioner = "W12ABC";
  item.julianDate = "8142";
  std::string digits = std::to_string(serial);
  item.serial = std::string(4 - digits.size(), '0') + digits;
  item.demandCode = "R";
  item.supplementaryAddress = "Y12345";
  item.signalCode = "A";
  item.fundCode = "NS";
  item.projectCode = "P01";
  item.priority = "15";
  item.requiredDeliveryDate = "999";
  item.adviceCode = "2B";
  return item;
}

std::vector<OrderRecord> orderItems(int count) {
  std::vector<OrderRecord> items;
  for (int serial = 1; serial <= count; ++serial) items.push_back(orderItem(serial));
  return items;
}

void writeOrderFile(const TempFolder& folder, const std::vector<OrderRecord>& items,
                    const std::string& name) {
  std::string bytes;
  for (const auto& item : items) bytes += "\"" + recordText(item) + "\"" + crlf;
  folder.write(name, bytes);
}

void writeRequisitionDefinitionFile(const TempFolder& folder, int outputFormat) {
  std::string bytes = std::to_string(outputFormat) + crlf;
  for (int entry = 1; entry <= 15; ++entry)
    bytes += std::string("\"\",") + (entry == 6 ? "1" : "0") + crlf;
  folder.write("REQDEF.DAT", bytes);
}

std::string autodinPage(const AutodinSheetValues& m, int page, int total,
                        const std::vector<std::string>& filled) {
  const AutodinHeader& h = m.header;
  std::string sheet;
  const auto line = [&](const std::string& text) { sheet += text + crlf; };
  const auto pageText = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  if (h[AutodinHeader::skipTopLine] != "Y") {
    line("");
    line("");
    line(columns(52, {{41, "UNCLASSIFIED"}}));
    line("");
    line("");
  }
  line(columns(69, {{1, pageText(page)},
                    {5, pageText(total)},
                    {9, m.group},
                    {18, m.month},
                    {23, m.year},
                    {27, h[AutodinHeader::act]},
                    {31, h[AutodinHeader::info]},
                    {35, "UUUU"},
                    {48, h[AutodinHeader::lmf]},
                    {52, "IHFJ"},
                    {58, page == 1 ? h[AutodinHeader::origMsgIdent] : ""}}));
  line("");
  line(columns(3, {{1, h[AutodinHeader::book]}}));
  line("");
  if (page == 1) {
    line(columns(56, {{14, h[AutodinHeader::from].substr(0, 43)}}));
    line("");
    line(columns(56, {{14, m.address}}));
    line("");
    line("UNCLAS");
    line("");
    line(h[AutodinHeader::milstrip] == "N" ? "SUBJ:  ZEB REQUISITION"
                                           : "SUBJ:  MILSTRIP REQUISITION");
    line("");
  }
  std::vector<std::string> slots = filled;
  slots.resize(page == 1 ? 16 : 20);
  for (const auto& slot : slots) {
    line(slot);
    line("");
  }
  line("");
  if (page == 1) {
    line(columns(65, {{1, h[AutodinHeader::distr1]}}));
    line(columns(65, {{1, h[AutodinHeader::distr2]}}));
    line("");
    for (int i = 0; i < 3; ++i) {
      line(columns(68, {{1, h[AutodinHeader::drafter1 + i]},
                        {36, h[AutodinHeader::specialInstructions1 + i]}}));
    }
    line("");
    line(columns(33, {{3, h[AutodinHeader::releaser]}}));
    line("");
  } else {
    for (int i = 0; i < 9; ++i) line("");
  }
  sheet += columns(69, {{36, "UNCLASSIFIED"}, {55, m.group}, {64, m.month}, {68, m.year}});
  return sheet;
}

int printedLines(std::string_view sheet) {
  int lines = 0;
  for (std::size_t at = sheet.find(crlf); at != std::string_view::npos;
       at = sheet.find(crlf, at + 2)) {
    ++lines;
  }
  return sheet.ends_with(crlf) ? lines : lines + 1;
}

std::vector<std::string> sheetsOf(std::string_view printed) {
  std::vector<std::string> sheets;
  std::size_t start = 0;
  for (std::size_t at = printed.find(formFeed); at != std::string_view::npos;
       at = printed.find(formFeed, start)) {
    sheets.emplace_back(printed.substr(start, at - start));
    start = at + 1;
  }
  if (start < printed.size()) sheets.emplace_back(printed.substr(start));
  return sheets;
}

AutodinHeader shortAutodinHeader() {
  AutodinHeader header;
  header[AutodinHeader::skipTopLine] = "Y";
  header[AutodinHeader::milstrip] = "N";
  header[AutodinHeader::offset] = "0";
  header[AutodinHeader::hoursFromGmt] = "0";
  return header;
}

AutodinHeader sampleAutodinHeader() {
  AutodinHeader header;
  header[AutodinHeader::book] = "NO ";
  header[AutodinHeader::act] = "PP";
  header[AutodinHeader::info] = "RR";
  header[AutodinHeader::lmf] = "TC";
  header[AutodinHeader::origMsgIdent] = "ORD-1";
  header[AutodinHeader::skipTopLine] = "N";
  header[AutodinHeader::milstrip] = "N";
  header[AutodinHeader::from] = "ZEBCUST FORT EXAMPLE//MAPS//";
  header[AutodinHeader::drafter1] = "J DOE";
  header[AutodinHeader::releaser] = "R ROE 555-0100";
  header[AutodinHeader::offset] = "0";
  header[AutodinHeader::hoursFromGmt] = "0";
  header[AutodinHeader::pocAndPhone] = "POC J DOE 555-0101";
  return header;
}

}  // namespace quillon::testing
