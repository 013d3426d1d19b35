#include "command_line/csv_rows.h"

#include <csv.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "command_line/block_input.h"
#include "core/failure.h"

namespace quillon {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Blanks and tabs are part of a cell, as RFC 4180 says; libcsv would trim
// them from cells that are not quoted.
int noBlanks(unsigned char) {
  return 0;
}

// The parser's state between its callbacks: the row being read and the
// line it began on.
class RowReader {
 public:
  explicit RowReader(const std::function<void(const CsvRow&)>& onRow) : onRow_(onRow) {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw Failure(errors::internalError);
    csv_set_space_func(&parser_, noBlanks);
  }
  ~RowReader() { csv_free(&parser_); }
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  // Feeds the bytes of one line or of its part, `line` being the line they
  // stand on; false where they stop being CSV.
  bool feed(std::string_view bytes, int line) {
    if (betweenRows_ && bytes.find_first_not_of("\r\n") != std::string_view::npos) {
      rowLine_ = line;
      betweenRows_ = false;
    }
    return csv_parse(&parser_, bytes.data(), bytes.size(), endOfCell, endOfRow, this) ==
           bytes.size();
  }
  bool finish() { return csv_fini(&parser_, endOfCell, endOfRow, this) == 0 && !failed(); }
  bool failed() { return csv_error(&parser_) != CSV_SUCCESS; }
  std::string error() { return csv_strerror(csv_error(&parser_)); }

 private:
  static void endOfCell(void* cell, std::size_t size, void* self) {
    auto& reader = *static_cast<RowReader*>(self);
    if (reader.count_ == reader.cells_.size()) reader.cells_.emplace_back();
    reader.cells_[reader.count_++].assign(static_cast<const char*>(cell), size);
  }
  static void endOfRow(int, void* self) {
    auto& reader = *static_cast<RowReader*>(self);
    // The cells' room is kept from row to row; a row holds those it read.
    reader.onRow_(CsvRow{reader.rowLine_, {reader.cells_.data(), reader.count_}});
    reader.count_ = 0;
    reader.betweenRows_ = true;
  }

  csv_parser parser_{};
  const std::function<void(const CsvRow&)>& onRow_;
  std::vector<std::string> cells_;
  std::size_t count_ = 0;
  int rowLine_ = 1;
  bool betweenRows_ = true;
};

}  // namespace

std::optional<CsvError> readCsvRows(std::istream& in, const std::string& name,
                                    const std::function<void(const CsvRow& row)>& onRow) {
  RowReader reader(onRow);
  int line = 1;
  bool first = true;
  std::optional<CsvError> error;
  readInBlocks(in, name, [&](std::string_view bytes) {
    if (first && bytes.substr(0, byteOrderMark.size()) == byteOrderMark) {
      bytes.remove_prefix(byteOrderMark.size());
    }
    first = false;
    // Line by line, so that a row is known by the line it begins on.
    while (!bytes.empty()) {
      const std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1);
      if (!reader.feed(bytes.substr(0, end + 1), line)) {
        error = CsvError{line, reader.error()};
        return false;
      }
      if (bytes[end] == '\n') ++line;
      bytes.remove_prefix(end + 1);
    }
    return true;
  });
  if (error) return error;
  if (!reader.finish()) return CsvError{line, reader.error()};
  return std::nullopt;
}

}  // namespace quillon
