/*
 * Reads order files record by record and puts what is asked for on standard output, as text, CSV,
 * card images or JSON. The three commands share `visitRecords` for the reading and `JsonArray` for
 * the brackets and commas around JSON objects, and all of them append to one `BlockOutput`. An
 * array has to be closed before `finish` is called on the output, because its closing bracket goes
 * through the same block.
 */
#include "command_line/data_commands.h"

#include <functional>

#include "command_line/block_output.h"
#include "command_line/command_session.h"
#include "command_line/item_data.h"
#include "command_line/item_rows.h"
#include "command_line/order_files.h"
#include "command_line/progress.h"
#include "entry/item_checks.h"
#include "files/order_file.h"
#include "ui/field_editor.h"

namespace quillon {

namespace {

// Every record of the files in turn, with its file and record number; a
// stop signal ends the reading.
void visitRecords(Context& ctx, const std::vector<std::string>& files,
                  const std::function<void(const std::string& file, long number,
                                           const std::string& recordText)>& visit) {
  for (const std::string& file : files) {
    OrderRecordReader reader(ctx, probeFile(ctx, file));
    // Record numbers begin at 1 again in each file, so a record is known only by file and number
    // together.
    long number = 0;
    while (const auto text = reader.next()) {
      stopIfSignalled();
      visit(file, ++number, *text);
    }
  }
}

// A JSON array of one object a line, each appended by `item`.
class JsonArray {
 public:
  explicit JsonArray(BlockOutput& output) : output_(output) {}
  template <class Item>
  void add(Item&& item) {
    // The separator goes in front of an object, since nobody knows yet whether another will
    // follow. Two items give "[\n", the first, ",\n", the second, and then "\n]\n" from `close`.
    output_.block() += first_ ? "[\n" : ",\n";
    first_ = false;
    item(output_.block());
    output_.written();
  }
  // With nothing added the opening bracket was never written, so both brackets come from here and
  // the output is still a valid empty array.
  void close() { output_.block() += first_ ? "[]\n" : "\n]\n"; }

 private:
  BlockOutput& output_;
  bool first_ = true;
};

}  // namespace

int exportItems(CommandSession& session, const ExportOptions& options) {
  Context& ctx = session.ctx();
  const std::vector<std::string> files = namedOrderFiles(ctx, options.files);
  BlockOutput output(session.out());
  Progress progress(session.err(), session.platform().errIsTerminal, "items exported");
  JsonArray json(output);
  // The heading is written before any record is read, so an export without items still has its
  // heading row.
  if (options.format == ExportFormat::csv) appendCsvHeading(output.block());
  visitRecords(ctx, files, [&](const std::string& file, long number, const std::string& text) {
    progress.step();
    switch (options.format) {
      case ExportFormat::csv:
        appendCsvItem(output.block(), file, number, text);
        break;
      case ExportFormat::json:
        json.add([&](std::string& out) { appendJsonItem(out, file, number, text); });
        break;
      case ExportFormat::cards:
        output.block() += text;
        output.block() += "\r\n";
        break;
    }
    output.written();
  });
  if (options.format == ExportFormat::json) json.close();
  progress.done();
  output.finish();
  return exit_status::done;
}

int listFiles(CommandSession& session, bool json) {
  Context& ctx = session.ctx();
  BlockOutput output(session.out());
  JsonArray array(output);
  for (const std::string& file : orderFilesOldestFirst(ctx)) {
    long items = 0;
    long long total = 0;
    // The list of one file makes `visitRecords` stop at the end of that file, so both sums belong
    // to it alone. A file without records is listed with 0 and 0.
    visitRecords(ctx, {file}, [&](const std::string&, long, const std::string& text) {
      ++items;
      total += quantityOf(text);
    });
    if (json) {
      array.add([&](std::string& out) { appendJsonFileSummary(out, file, items, total); });
    } else {
      output.block() += file + " " + std::to_string(items) + " " + std::to_string(total) + "\n";
    }
  }
  if (json) array.close();
  output.finish();
  return exit_status::done;
}

int findStockNumber(CommandSession& session, const std::string& stockNumber, bool json) {
  // The number as the order screen takes it, and as the record holds it.
  const auto typed = typedEntry(stockNumber, widthOf(Field::stockNumber),
                                orderScreenMinLength(Field::stockNumber));
  // An entry that cannot be typed, or an empty one, is not checked at all and keeps the default
  // verdict; the refusal below relies on that default not being accepted.
  const FieldVerdict verdict = typed && !typed->empty() ? checkStockNumber(*typed) : FieldVerdict{};
  if (!verdict.accepted) {
    throw CommandRefused{"stockNumber \"" + stockNumber +
                         "\": " + refusalReason(Field::stockNumber)};
  }
  std::string stored = verdict.value;
  // A field read from a record keeps the blanks that fill its columns, so the value is padded to
  // the full width before the exact comparison below. A value two characters short gets two
  // blanks.
  stored.resize(static_cast<std::size_t>(widthOf(Field::stockNumber)), ' ');

  Context& ctx = session.ctx();
  BlockOutput output(session.out());
  JsonArray array(output);
  visitRecords(ctx, orderFilesOldestFirst(ctx),
               [&](const std::string& file, long number, const std::string& text) {
                 if (field(text, Field::stockNumber) != stored) return;
                 if (json) {
                   array.add([&](std::string& out) { appendJsonItem(out, file, number, text); });
                 } else {
                   output.block() += file + " " + std::to_string(number) + "\n";
                   output.written();
                 }
               });
  if (json) array.close();
  output.finish();
  // Finding nothing is no refusal: the status is still `done`, with no lines, or with an empty
  // array for JSON.
  return exit_status::done;
}

}  // namespace quillon
