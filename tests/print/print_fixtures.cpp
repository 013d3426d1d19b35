#include "print/print_fixtures.h"

namespace quillon::testing {

std::string columns(int width, std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string line(static_cast<std::size_t>(width), ' ');
  for (const auto& [column, text] : texts) line.replace(column - 1, text.size(), text);
  line.resize(static_cast<std::size_t>(width), ' ');
  return line;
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

void writeOrderFile(const Rig& rig, const std::vector<OrderRecord>& items,
                    const std::string& name) {
  std::string bytes;
  for (const auto& item : items) bytes += "\"" + recordText(item) + "\"" + crlf;
  rig.folder.write(name, bytes);
}

void writeRequisitionDefinitionFile(const Rig& rig, int outputFormat) {
  std::string bytes = std::to_string(outputFormat) + crlf;
  for (int entry = 1; entry <= 15; ++entry)
    bytes += std::string("\"\",") + (entry == 6 ? "1" : "0") + crlf;
  rig.folder.write("REQDEF.DAT", bytes);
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

}  // namespace quillon::testing
