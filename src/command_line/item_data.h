#pragma once

#include <string>
#include <string_view>

namespace quillon {

// An order file's items as data for other programs, one item at a time
// into a block of output: every field by its name with its value (its
// columns without the blanks after them), and where the item is, its file
// and its record number.

// CSV as RFC 4180 has it, CR LF after each row: the heading row, then one
// row an item. A cell is quoted when it holds a comma, a quote, a line end
// or a blank at either end.
void appendCsvHeading(std::string& out);
void appendCsvItem(std::string& out, std::string_view fileName, long recordNumber,
                   std::string_view recordText);

// One JSON object an item, written by nlohmann-json: {"file": ...,
// "record": ..., "docId": ..., ...}.
void appendJsonItem(std::string& out, std::string_view fileName, long recordNumber,
                    std::string_view recordText);

// One JSON object an order file: {"file": ..., "items": ...,
// "totalQuantity": ...}.
void appendJsonFileSummary(std::string& out, std::string_view fileName, long items,
                           long long totalQuantity);

}  // namespace quillon
