#include "files/order_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/attempt.h"
#include "core/context.h"
#include "files/digits.h"

namespace quillon {

namespace {

// A damaged file can hold lines of any length; no more of a line than this is
// kept, which is far more than a record line's 76 bytes.
constexpr std::size_t maxLineBytes = 512;

// Bytes that must not reach the screen or the printer read as blanks, and a
// double quote cannot stand inside a record's quotes.
char recordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || c == '"' ? ' ' : c;
}

// A text cut or filled with blanks to the 72 columns of a record, with every
// byte the screen or the printer must not get read as a blank.
std::string cleanRecordText(std::string_view text) {
  std::string record(text.substr(0, std::min(text.size(), recordLength)));
  record.resize(recordLength, ' ');
  std::transform(record.begin(), record.end(), record.begin(), recordByte);
  return record;
}

// A line with nothing but blanks and control bytes (an empty line, the end
// of file mark of old editors) holds no record.
bool holdsRecord(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7F;
  });
}

// Splits an order file into lines, one buffer at a time. Lines end with LF,
// CR LF or a lone CR; only the first maxLineBytes of a line are kept.
class OrderLines {
 public:
  explicit OrderLines(std::unique_ptr<InputFile> file) : file_(std::move(file)) {}

  // The next record text; `refill` reads the next bytes into the buffer.
  template <class Refill>
  std::optional<std::string> next(Refill refill) {
    if (!file_) return std::nullopt;
    std::string line;
    for (;;) {
      if (position == filled) {
        if (atEnd) break;
        filled = refill(*file_, buffer.data(), buffer.size());
        position = 0;
        if (filled == 0) {
          atEnd = true;
          break;
        }
      }
      const char c = buffer[position++];
      if (c == '\n' || c == '\r') {
        if (holdsRecord(line)) return recordTextOfLine(line);
        line.clear();
        continue;
      }
      if (line.size() < maxLineBytes) line += c;
    }
    if (holdsRecord(line)) return recordTextOfLine(line);
    return std::nullopt;
  }

  void close() { file_.reset(); }

 private:
  std::unique_ptr<InputFile> file_;
  std::array<char, 4096> buffer{};
  std::size_t position = 0;
  std::size_t filled = 0;
  bool atEnd = false;
};

bool fileExists(FileSystem& files, const std::string& name) {
  try {
    files.openForReading(name);
    return true;
  } catch (const Failure& failure) {
    return failure.number() != errors::fileNotFound;
  }
}

}  // namespace

struct OrderRecordReader::State {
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
  std::string_view text = line;
  const std::size_t start = line.find_first_not_of(' ');
  if (start != std::string_view::npos && line[start] == '"') {
    text = line.substr(start + 1);
    text = text.substr(0, text.find('"'));
  }
  return cleanRecordText(text);
}

std::string orderFileLine(std::string_view recordText) {
  return "\"" + cleanRecordText(recordText) + "\"\r\n";
}

void appendOrderRecord(Context& ctx, const std::string& fileName, const OrderRecord& record) {
  const std::string line = orderFileLine(recordText(record));
  // The length before the first try: whatever a failed try left behind is
  // cut back to it, so the line is on disk exactly once in the end.
  std::optional<std::uint64_t> lengthBefore;
  attempt(ctx, [&] {
    const auto file = ctx.files.openForAppending(fileName);
    if (!lengthBefore) {
      lengthBefore = file->size();
    } else if (file->size() > *lengthBefore) {
      file->truncate(*lengthBefore);
    }
    try {
      file->write(line);
      file->sync();
      file->close();
    } catch (const Failure&) {
      try {
        file->truncate(*lengthBefore);
        file->sync();
      } catch (const Failure&) {
        // The next try cuts the file back before it writes.
      }
      throw;
    }
  });
}

OrderRecordReader::OrderRecordReader(Context& ctx, std::unique_ptr<InputFile> file)
    : ctx_(ctx), state_(std::make_unique<State>(State{OrderLines(std::move(file))})) {}

OrderRecordReader::~OrderRecordReader() = default;

std::optional<std::string> OrderRecordReader::next() {
  return state_->lines.next([&](InputFile& file, char* buffer, std::size_t size) {
    // A read that fails is repeated on Resume from where the file stands.
    return attempt(ctx_, [&] { return file.read(buffer, size); });
  });
}

void OrderRecordReader::close() {
  state_->lines.close();
}

void readOrderRecords(Context& ctx, const std::string& fileName,
                      const std::function<void(const std::string& recordText)>& visit) {
  OrderRecordReader reader(ctx, probeFile(ctx, fileName));
  while (const auto text = reader.next()) visit(*text);
}

std::string lastSerial(Context& ctx, const std::string& fileName) {
  std::optional<std::string> last;
  readOrderRecords(ctx, fileName, [&](const std::string& text) { last = text; });
  return last ? field(*last, Field::serial) : std::string();
}

RewriteRule firstMatchRule(
    std::function<bool(const std::string& recordText, int recordNumber)> matches,
    RewriteDecision onMatch) {
  // The number of the first match is kept across calls; a rewrite that is run
  // again after a fault reads the same file and finds the same record.
  auto found = std::make_shared<int>(0);
  return [matches = std::move(matches), onMatch = std::move(onMatch), found](
             const std::string& text, int number) {
    if (*found == 0 && matches(text, number)) *found = number;
    return *found == number ? onMatch : RewriteDecision{};
  };
}

void rewriteOrderFile(Context& ctx, const std::string& fileName, const RewriteRule& rule) {
  const std::string tempName = tempFileName(fileName);
  // Set once the order file has its new content; a fault reported after that
  // point (the folder could not be flushed) must not run the rule again.
  bool done = false;
  attempt(ctx, [&] {
    if (done) return;
    int recordsLeft = 0;
    {
      OrderLines records(ctx.files.openForReading(fileName));
      const auto temp = ctx.files.openForWriting(tempName);
      int recordNumber = 0;
      const auto read = [](InputFile& file, char* buffer, std::size_t size) {
        return file.read(buffer, size);
      };
      while (const auto text = records.next(read)) {
        const RewriteDecision decision = rule(*text, ++recordNumber);
        if (decision.action == RewriteAction::drop) continue;
        temp->write(orderFileLine(decision.action == RewriteAction::replace ? decision.newRecordText
                                                                            : *text));
        ++recordsLeft;
      }
      temp->sync();
      temp->close();
    }
    if (recordsLeft == 0) {
      // The last record was dropped: no order file of that name remains.
      ctx.files.remove(tempName);
      ctx.files.remove(fileName);
      done = true;
      return;
    }
    try {
      ctx.files.rename(tempName, fileName);
    } catch (const Failure&) {
      done = !fileExists(ctx.files, tempName);
      throw;
    }
    done = true;
  });
}

void deleteOrderFile(Context& ctx, const std::string& fileName) {
  attempt(ctx, [&] { ctx.files.remove(fileName); });
}

}  // namespace quillon
