/*
 * Checks the whole of a CSV or card source before an order file is touched, then appends the items
 * or shows them. `Import` passes each row to `checkRow` or `checkCard`, keeps accepted items in a
 * spool and tells refusals on standard error as they come up. `importItems` reads the source to
 * its end first and only then uses the counts of `Import` to choose between refusing, a dry run,
 * an empty result and the append.
 */
#include "command_line/import_command.h"

#include <fstream>
#include <istream>
#include <memory>
#include <optional>

#include "command_line/card_lines.h"
#include "command_line/command_session.h"
#include "command_line/csv_rows.h"
#include "command_line/item_rows.h"
#include "command_line/item_spool.h"
#include "command_line/order_files.h"
#include "command_line/progress.h"
#include "files/julian_date.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"

namespace quillon {

namespace {

constexpr std::string_view standardInput = "-";

// A value as it is told: quotes and control bytes written as escapes, so
// the line stays one line.
std::string visible(std::string_view value) {
  std::string shown;
  for (const char c : value) {
    // Plain char may be signed; without the cast a byte above 127 could be negative, pass as a
    // control byte and index `hex` out of range. As it is, such bytes are written unchanged, so
    // UTF-8 text stays readable.
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      shown += '\\';
      shown += c;
    } else if (code < 32 || code == 127) {
      static constexpr char hex[] = "0123456789abcdef";
      shown += "\\x";
      // The high four bits give the first digit and the low four the second: an escape byte, 27,
      // gives 1 and 11 and is shown as \x1b.
      shown += hex[code >> 4];
      shown += hex[code & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

// One import: the rows checked so far, the items kept and the refusals told.
class Import {
 public:
  // The session, options and start values are kept as references, so they must outlive the import.
  Import(CommandSession& session, const ImportOptions& options, const ItemStart& start)
      : session_(session),
        options_(options),
        start_(start),
        spool_(session.platform().scratch.make()),
        progress_(session.err(), session.platform().errIsTerminal, "rows checked") {}

  void readCards(std::istream& in) {
    readCardLines(in, options_.source,
                  [&](const CardLine& card) { take(card.line, checkCard(start_, card.text)); });
  }

  void readCsv(std::istream& in) {
    // Empty until the first row arrives, which is taken as the heading. It is filled even when the
    // heading is refused, so later rows are never mistaken for a second heading.
    std::optional<ImportColumns> columns;
    bool headingRefused = false;
    const auto error = readCsvRows(in, options_.source, [&](const CsvRow& row) {
      if (!columns) {
        std::vector<Refusal> refusals;
        columns = importColumns(row.cells, refusals);
        for (const auto& refusal : refusals) tell(row.line, refusal);
        headingRefused = !refusals.empty();
        if (headingRefused) {
          // A good heading is not counted as a row. A refused one is, so that the count of
          // refusals is above zero and nothing gets appended.
          ++rows_;
          ++refusedRows_;
        }
        return;
      }
      // A heading that names no field leaves no row to check.
      if (!headingRefused) take(row.line, checkRow(start_, *columns, row.cells));
    });
    // Rows before the error have been checked and perhaps spooled already. Counting the error as
    // one more refused row keeps them from being appended: three good rows and then an error make
    // 1 of 4 rows refused.
    if (error) {
      tell(error->line, {"CSV", "", "the input is not CSV from here on: " + error->what});
      ++rows_;
      ++refusedRows_;
    }
  }

  int refusedRows() const { return refusedRows_; }
  int rows() const { return rows_; }
  ItemSpool& items() { return spool_; }

 private:
  void take(int line, const CheckedItem& checked) {
    stopIfSignalled();
    ++rows_;
    progress_.step();
    if (checked.accepted()) {
      // Items are spooled even after an earlier row was refused; the caller then leaves the spool
      // unused.
      spool_.add(checked.item);
      return;
    }
    // A row counts once however many of its fields are refused, while each refusal gets its own
    // line.
    ++refusedRows_;
    for (const auto& refusal : checked.refusals) tell(line, refusal);
  }

  void tell(int line, const Refusal& refusal) {
    // Progress goes to the same stream, so it is ended before the line is written.
    progress_.done();
    session_.err() << options_.source << ":" << line << ": " << refusal.field << " \""
                   << visible(refusal.value) << "\": " << refusal.reason << "\n";
  }

  CommandSession& session_;
  const ImportOptions& options_;
  const ItemStart& start_;
  ItemSpool spool_;
  Progress progress_;
  int rows_ = 0;
  int refusedRows_ = 0;
};

std::string itemsText(int count) {
  return std::to_string(count) + (count == 1 ? " item" : " items");
}

// The card images the items would be appended as, numbered from the file
// as it stands now.
void showCards(Context& ctx, std::ostream& out, const std::string& fileName, ItemSpool& items,
               const std::string& startSerial) {
  const auto last = lastRecord(ctx, fileName);
  BatchNumbering numbering(last, ctx.state.fileFound, startSerial);
  BatchItem item;
  items.rewind();
  while (items.next(item)) {
    // Numbering comes before the output, so that the card shows the serial given to the item.
    numbering.number(item);
    out << item.recordText << "\r\n";
  }
}

}  // namespace

int importItems(CommandSession& session, const ImportOptions& options) {
  Context& ctx = session.ctx();
  // The day is read once and serves both the file name and the date in new items, so a run that
  // passes midnight does not mix two days.
  const JulianToday today = julianToday(ctx.clock);
  std::string fileName = orderFileName(today.text);
  if (!options.into.empty()) {
    const auto named = orderFileArgument(options.into);
    if (!named)
      throw CommandMisused{"--into \"" + options.into + "\" names no order file (MAPyddd.ORD)"};
    fileName = *named;
  }
  // Declared outside the condition because `in` points to it until the reading is over.
  std::ifstream file;
  std::istream* in = &session.platform().in;
  if (options.source != standardInput) {
    // Binary mode keeps line ends and other bytes as they are in the file on platforms that would
    // translate them.
    file.open(options.source, std::ios::binary);
    if (!file) throw CommandMisused{"cannot read " + options.source};
    in = &file;
  }
  // The values the order screen would show for a new item of the day.
  const auto definition = readRequisitionDefinition(ctx);
  const ItemStart start = itemStart(definition, today);
  const std::string startSerial =
      definition ? definition->values.at(defaultEntryIndex(Field::serial)) : std::string();

  Import import(session, options, start);
  if (options.cards) {
    import.readCards(*in);
  } else {
    import.readCsv(*in);
  }
  // This stands before the dry run, so a dry run with a refused row shows no cards either and ends
  // with the same status.
  if (import.refusedRows() > 0) {
    session.err() << "quillon: nothing appended to " << fileName << ": " << import.refusedRows()
                  << " of " << import.rows() << (import.rows() == 1 ? " row" : " rows")
                  << " refused\n";
    return exit_status::refused;
  }
  if (options.dryRun) {
    showCards(ctx, session.out(), fileName, import.items(), startSerial);
    return exit_status::done;
  }
  // A source without items, such as a CSV with only its heading, is a success and never reaches
  // `appendBatch`.
  if (import.items().count() == 0) {
    session.out() << "0 items appended to " << fileName << "\n";
    return exit_status::done;
  }
  const AppendedBatch appended = appendBatch(ctx, fileName, import.items(), startSerial);
  // Without a start serial in "REQDEF.DAT" the first item has none, as on
  // the order screen; it is told so rather than as an empty text.
  const auto told = [](const std::string& serial) {
    return serial.empty() ? std::string("none") : serial;
  };
  // One item reads "1 item appended to ... (serial 0042)", three read "3 items appended to ...
  // (serials 0042-0044)".
  session.out() << itemsText(appended.items) << " appended to " << fileName << " ("
                << (appended.items == 1
                        ? "serial " + told(appended.firstSerial)
                        : "serials " + told(appended.firstSerial) + "-" + told(appended.lastSerial))
                << ")" << std::endl;
  return exit_status::done;
}

}  // namespace quillon
