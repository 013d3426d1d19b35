// Any bytes as a header file, read the whole way through the reader: either
// the error screen with number 62, or fields that are written back and read
// again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/attempt.h"
#include "files/header_files.h"
#include "fuzz_support.h"

using namespace quillon;
using quillon::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::FuzzRig rig;
  rig.files.chunk = 1 + data[0] % 61;
  rig.files.files[AutodinHeader::fileName] =
      std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  rig.console.press({"A"});  // an error screen is answered with Abort

  AutodinHeader header;
  try {
    require(readHeaderFile(rig.ctx, header));
  } catch (const ProgramAbort&) {
    require(rig.console.row(3) == "Error Number 62 has occurred -- probably a Programming Error");
    return 0;
  }
  for (const auto& field : header.fields) {
    for (const char c : field) require(static_cast<unsigned char>(c) >= 0x20 && c != '"');
  }
  writeHeaderFile(rig.ctx, header);
  AutodinHeader again;
  require(readHeaderFile(rig.ctx, again));
  require(again.fields == header.fields);
  require(rig.files.files.size() == 1);
  return 0;
}
