#include "files/requisition_definition.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/context.h"
#include "files/settings_file.h"
#include "files/settings_items.h"

namespace quillon {

std::size_t defaultEntryIndex(Field field) {
  const auto found =
      std::find_if(fieldDefaultEntries.begin(), fieldDefaultEntries.end(),
                   [&](const FieldDefaultEntry& entry) { return entry.field == field; });
  if (found == fieldDefaultEntries.end()) throw std::logic_error("not a defaultable field");
  return static_cast<std::size_t>(found - fieldDefaultEntries.begin());
}

RequisitionDefinition parseRequisitionDefinition(std::string_view bytes) {
  SettingsItems items(bytes);
  RequisitionDefinition definition;
  definition.outputFormat = items.readNumber();
  for (std::size_t entry = 0; entry < fieldDefaultEntries.size(); ++entry) {
    std::string value = items.readText();
    // A hand-edited value longer than its field is cut to the field.
    value.resize(std::min(value.size(),
                          static_cast<std::size_t>(widthOf(fieldDefaultEntries[entry].field))));
    definition.values[entry] = std::move(value);
    definition.jumpOver[entry] = items.readNumber();
  }
  return definition;
}

std::string requisitionDefinitionBytes(int outputFormat, const OrderRecord& working,
                                       const JumpOverFlags& jumpOver) {
  std::string bytes = std::to_string(outputFormat) + "\r\n";
  for (std::size_t entry = 0; entry < fieldDefaultEntries.size(); ++entry) {
    bytes += quotedItem(field(working, fieldDefaultEntries[entry].field)) + "," +
             std::to_string(jumpOver[entry]) + "\r\n";
  }
  return bytes;
}

std::optional<RequisitionDefinition> readRequisitionDefinition(Context& ctx) {
  return readSettingsFile(ctx, requisitionDefinitionFileName, parseRequisitionDefinition);
}

void writeRequisitionDefinition(Context& ctx, int outputFormat, const OrderRecord& working,
                                const JumpOverFlags& jumpOver) {
  replaceSettingsFile(ctx, requisitionDefinitionFileName,
                      requisitionDefinitionBytes(outputFormat, working, jumpOver));
}

void applyDefaultValues(const RequisitionDefinition& definition, OrderRecord& working) {
  for (std::size_t entry = 0; entry < fieldDefaultEntries.size(); ++entry) {
    field(working, fieldDefaultEntries[entry].field) = definition.values[entry];
  }
}

}  // namespace quillon
