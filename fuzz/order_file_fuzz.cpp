// Any bytes as an order file: every record read is a clean 72-column text,
// and rewriting the file keeps exactly the records that were read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/order_file.h"
#include "fuzz_support.h"

using namespace quillon;
using quillon::fuzzing::require;

namespace {

const std::string fileName = "MAP8142.ORD";

std::vector<std::string> readAll(Context& ctx) {
  std::vector<std::string> texts;
  readOrderRecords(ctx, fileName, [&](const std::string& text) { texts.push_back(text); });
  return texts;
}

// What no record text may hold: control bytes, DEL and the double quote.
const std::string forbidden = [] {
  std::string bytes(1, '\x7F');
  bytes += '"';
  for (char c = 0; c < 0x20; ++c) bytes += c;
  return bytes;
}();

bool isClean(const std::string& text) {
  return text.size() == recordLength && text.find_first_of(forbidden) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::FuzzRig rig;
  rig.files.chunk = 1 + data[0] % 97;  // reads of 1 to 97 bytes cross lines anywhere
  rig.files.files[fileName] = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::vector<std::string> texts = readAll(rig.ctx);
  for (const auto& text : texts) require(isClean(text));
  require(lastSerial(rig.ctx, fileName) ==
          (texts.empty() ? std::string() : field(texts.back(), Field::serial)));

  // A copy of every record writes the records read, as whole lines.
  rewriteOrderFile(rig.ctx, fileName, [](const std::string&, int) { return RewriteDecision{}; });
  if (texts.empty()) {
    require(rig.files.files.empty());
    return 0;
  }
  std::string expected;
  for (const auto& text : texts) expected += orderFileLine(text);
  require(rig.files.files.size() == 1 && rig.files.files[fileName] == expected);
  require(readAll(rig.ctx) == texts);

  // Dropping the first record leaves the others in their order.
  rewriteOrderFile(rig.ctx, fileName, [](const std::string&, int number) {
    return number == 1 ? RewriteDecision{RewriteAction::drop, {}} : RewriteDecision{};
  });
  // The written lines are those just read back, so the rest of them are
  // the records after the first.
  if (texts.size() == 1) {
    require(rig.files.files.empty());
  } else {
    require(rig.files.files.size() == 1 &&
            rig.files.files[fileName] == expected.substr(orderFileLine(texts.front()).size()));
  }
  return 0;
}
