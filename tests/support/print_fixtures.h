#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/order_record.h"
#include "files/header_files.h"
#include "support/temp_folder.h"

namespace quillon::testing {

inline const std::string crlf = "\r\n";
inline const std::string formFeed = "\x0C";

// A printed line: `width` blanks with the texts placed from their columns
// (counted from 1).
std::string columns(int width, std::initializer_list<std::pair<int, std::string_view>> texts);

// An order item with the common fields of a small order and the given
// serial and stock number.
OrderRecord orderItem(int serial, std::string_view stockNumber = "7654ABC123");
// The item whose optional fields are all blank: the example of the
// two-line MILSTRIP text.
OrderRecord plainItem();
// Items with serials 1 to `count`, each of them `orderItem(serial)`.
std::vector<OrderRecord> orderItems(int count);

// Writes an order file, "MAP8142.ORD" unless named, with the records.
void writeOrderFile(const TempFolder& folder, const std::vector<OrderRecord>& items,
                    const std::string& name = "MAP8142.ORD");
// Writes "REQDEF.DAT" for an output format, with empty defaults.
void writeRequisitionDefinitionFile(const TempFolder& folder, int outputFormat);
// A header file's bytes: each text between double quotes on its own line.
inline std::string headerFileBytes(const std::vector<std::string>& fields) {
  std::string bytes;
  for (const auto& field : fields) bytes += "\"" + field + "\"" + crlf;
  return bytes;
}
// Writes a header file from its fields.
template <class Header>
void writeHeader(const TempFolder& folder, const Header& header) {
  folder.write(Header::fileName, headerFileBytes(std::vector<std::string>(header.fields.begin(),
                                                                          header.fields.end())));
}
// An AUTODIN header with no more than its flags and its time filled: the
// top line skipped, no MILSTRIP text, no offset, Greenwich time.
AutodinHeader shortAutodinHeader();

// An AUTODIN header with every field an operator must fill, no time offset,
// and a point of contact, for the sheets printed by the real program.
AutodinHeader sampleAutodinHeader();

// What every page of one AUTODIN message shares.
struct AutodinSheetValues {
  AutodinHeader header;
  std::string group;    // the date-time group
  std::string month;    // its month, "JAN" to "DEC"
  std::string year;     // its two-digit year
  std::string address;  // the message address of the routing table
};

// One page of an AUTODIN message as it is printed, up to its bottom line
// (no form feed); `filled` holds the slots in use, the rest are empty.
std::string autodinPage(const AutodinSheetValues& m, int page, int total,
                        const std::vector<std::string>& filled);

// How many lines a printed sheet has: its line ends, plus one for a last
// line without its own line end.
int printedLines(std::string_view sheet);
// The sheets of printed output, each without its form feed.
std::vector<std::string> sheetsOf(std::string_view printed);

}  // namespace quillon::testing
