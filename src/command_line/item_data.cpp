/*
 * Turns the fixed columns of a record into a CSV row or a JSON object, appended to the caller's
 * string. The heading, the rows and the objects all walk `columnNames` after the file and record
 * columns, which keeps headings and cells in step.
 */
#include "command_line/item_data.h"

#include <nlohmann/json.hpp>

#include "command_line/column_names.h"

namespace quillon {

namespace {

using Json = nlohmann::ordered_json;

void appendCsvCell(std::string& out, std::string_view cell) {
  // The test for an empty cell must come before `front` and `back`, which are undefined on an
  // empty view. An empty cell is written as nothing between its commas.
  const bool quoted = cell.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
  if (!quoted) {
    out += cell;
    return;
  }
  out += '"';
  for (const char c : cell) {
    // A quote inside a quoted cell is doubled: 5" bolt becomes "5"" bolt".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A damaged file may hold bytes that are no UTF-8; they are written as the
// replacement character, so the document stays JSON.
void appendJson(std::string& out, const Json& value) {
  // The indent of -1 keeps the object on one line. The library's default error handler would throw
  // on invalid UTF-8.
  out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void appendCsvHeading(std::string& out) {
  out += fileColumn;
  out += ',';
  out += recordColumn;
  for (const auto& column : columnNames) {
    out += ',';
    out += column.name;
  }
  out += "\r\n";
}

void appendCsvItem(std::string& out, std::string_view fileName, long recordNumber,
                   std::string_view recordText) {
  appendCsvCell(out, fileName);
  out += ',';
  out += std::to_string(recordNumber);
  for (const auto& column : columnNames) {
    out += ',';
    appendCsvCell(out, fieldValue(recordText, column.field));
  }
  out += "\r\n";
}

void appendJsonItem(std::string& out, std::string_view fileName, long recordNumber,
                    std::string_view recordText) {
  // The ordered JSON type keeps members as inserted, so file and record come first.
  Json item;
  item[std::string(fileColumn)] = fileName;
  item[std::string(recordColumn)] = recordNumber;
  for (const auto& column : columnNames) {
    item[std::string(column.name)] = fieldValue(recordText, column.field);
  }
  appendJson(out, item);
}

void appendJsonFileSummary(std::string& out, std::string_view fileName, long items,
                           long long totalQuantity) {
  appendJson(out, Json{{"file", fileName}, {"items", items}, {"totalQuantity", totalQuantity}});
}

}  // namespace quillon
