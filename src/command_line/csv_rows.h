#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>

namespace quillon {

// One row of a CSV file: its cells, and the line of the file it begins on.
struct CsvRow {
  int line = 0;
  std::span<const std::string> cells;
};

// Where a CSV file stops being CSV.
struct CsvError {
  int line = 0;
  std::string what;
};

// Reads CSV as RFC 4180 has it, with libcsv, a block at a time: cells
// separated by commas, rows ended by CR LF or LF, a cell in double quotes
// holding commas, line ends and doubled quotes; a UTF-8 byte-order mark in
// front and empty lines are passed over, and blanks are part of a cell.
// Each row goes to `onRow` as it is read. Returns the error where the
// bytes stop being CSV (a quote inside a cell that is not quoted, a quoted
// cell that does not end), nothing when all of it is. A read that fails
// throws a Failure naming `name`.
std::optional<CsvError> readCsvRows(std::istream& in, const std::string& name,
                                    const std::function<void(const CsvRow& row)>& onRow);

}  // namespace quillon
