// Any bytes as "REQDEF.DAT": either a read error with its number, or a
// definition that is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/requisition_definition.h"
#include "fuzz_support.h"

using namespace quillon;
using quillon::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RequisitionDefinition definition;
  try {
    definition = parseRequisitionDefinition(bytes);
  } catch (const Failure& failure) {
    require(failure.number() == errors::inputPastEnd || failure.number() == errors::badFileData);
    return 0;
  }
  for (std::size_t entry = 0; entry < fieldDefaultEntries.size(); ++entry) {
    const std::string& value = definition.values[entry];
    require(value.size() <= static_cast<std::size_t>(widthOf(fieldDefaultEntries[entry].field)));
    for (const char c : value) require(static_cast<unsigned char>(c) >= 0x20 && c != '"');
  }
  OrderRecord working;
  applyDefaultValues(definition, working);
  const RequisitionDefinition again = parseRequisitionDefinition(
      requisitionDefinitionBytes(definition.outputFormat, working, definition.jumpOver));
  require(again.outputFormat == definition.outputFormat);
  require(again.values == definition.values);
  require(again.jumpOver == definition.jumpOver);
  return 0;
}
