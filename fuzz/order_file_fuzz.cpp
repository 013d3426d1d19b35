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

bool isClean(const std::string& text) {
  if (text.size() != recordLength) return false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '"') return false;
  }
  return true;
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
  const std::vector<std::string> rest(texts.begin() + 1, texts.end());
  require(readAll(rig.ctx) == rest);
  require(rig.files.files.count(fileName) == (rest.empty() ? 0u : 1u));
  return 0;
}
