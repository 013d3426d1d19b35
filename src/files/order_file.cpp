#include "files/order_file.h"

#include "core/attempt.h"
#include "core/context.h"
#include "files/digits.h"
#include "files/folder_lock.h"
#include "files/order_lines.h"

namespace quillon {

struct OrderRecordReader::State {
  State(std::unique_ptr<InputFile> openFile, OrderLines::Refill refill, std::size_t blockSize)
      : file(std::move(openFile)), lines(std::move(refill), blockSize) {}
  std::unique_ptr<InputFile> file;
  OrderLines lines;
};

std::string orderFileName(std::string_view julianDate) {
  return "MAP" + std::string(julianDate) + ".ORD";
}

std::string tempFileName(std::string_view orderFileName) {
  return std::string(orderFileName.substr(0, 7)) + ".TMP";
}

std::string nextSerial(std::string_view serial) {
  // The serial is read as a number: blanks in front are passed over and
  // anything that is not a digit ends it.
  const int value = leadingNumber(serial);
  const int next = value >= 9999 ? 0 : value + 1;
  std::string text = std::to_string(next);
  return std::string(4 - text.size(), '0') + text;
}

std::string recordTextOfLine(std::string_view line) {
  std::string text;
  assignRecordText(text, line);
  return text;
}

std::string orderFileLine(std::string_view recordText) {
  std::string line;
  line.reserve(recordLength + 4);
  line += '"';
  line += recordTextOfLine(recordText);
  line += "\"\r\n";
  return line;
}

namespace {

std::size_t blockToRead(Context& ctx, InputFile* file) {
  if (file == nullptr) return OrderLines::blockFor(0);
  return OrderLines::blockFor(attempt(ctx, [&] { return file->size(); }));
}

}  // namespace

OrderRecordReader::OrderRecordReader(Context& ctx, std::unique_ptr<InputFile> file) : ctx_(ctx) {
  const std::size_t blockSize = blockToRead(ctx, file.get());
  state_ = std::make_unique<State>(
      std::move(file),
      [this](char* buffer, std::size_t size) {
        // A read that fails is repeated on Resume from where the file stands.
        return attempt(ctx_, [&] { return state_->file->read(buffer, size); });
      },
      blockSize);
}

OrderRecordReader::~OrderRecordReader() = default;

std::optional<std::string> OrderRecordReader::next() {
  std::string text;
  if (!state_->file || !state_->lines.nextRecord(text)) return std::nullopt;
  return text;
}

void OrderRecordReader::close() {
  state_->file.reset();
}

void readOrderRecords(Context& ctx, const std::string& fileName,
                      const std::function<void(const std::string& recordText)>& visit) {
  OrderRecordReader reader(ctx, probeFile(ctx, fileName));
  while (const auto text = reader.next()) visit(*text);
}

void deleteOrderFile(Context& ctx, const std::string& fileName) {
  attempt(ctx, [&] {
    const auto lock = lockFolderFor(ctx.files, "deleting", fileName);
    ctx.files.remove(fileName);
  });
}

}  // namespace quillon
