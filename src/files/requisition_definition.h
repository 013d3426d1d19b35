#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/order_record.h"
#include "core/program_state.h"

namespace quillon {

struct Context;

// One of the fifteen fields that carry a default value and a jump-over flag.
struct FieldDefaultEntry {
  Field field;
  const char* label;  // as shown on the default requisition values screen
};

// The entries in the order of the file's lines 2 to 16.
inline constexpr std::array<FieldDefaultEntry, defaultEntryCount> fieldDefaultEntries{{
    {Field::requisitioner, "REQUISITIONER"},
    {Field::docId, "DOCUMENT IDENTIFIER"},
    {Field::routingId, "ROUTING IDENTIFIER"},
    {Field::mediaStatus, "MEDIA AND STATUS"},
    {Field::unitOfIssue, "UNIT OF ISSUE"},
    {Field::serial, "SERIAL NUMBER (START)"},
    {Field::demandCode, "DEMAND CODE"},
    {Field::supplementaryAddress, "SUPPLEMENTARY ADDRESS"},
    {Field::signalCode, "SIGNAL CODE"},
    {Field::fundCode, "FUND CODE"},
    {Field::projectCode, "PROJECT CODE"},
    {Field::priority, "PRIORITY"},
    {Field::requiredDeliveryDate, "REQUIRED DELIVERY DATE"},
    {Field::adviceCode, "ADVICE CODE"},
    {Field::managementCode, "MANAGEMENT CODE"},
}};

// The index of a defaultable field's entry in `fieldDefaultEntries`, in its
// values and in the jump-over flags.
std::size_t defaultEntryIndex(Field field);

inline constexpr const char* requisitionDefinitionFileName = "REQDEF.DAT";

// The content of "REQDEF.DAT".
struct RequisitionDefinition {
  int outputFormat = 0;
  std::array<std::string, defaultEntryCount> values;  // entry i at index i - 1
  JumpOverFlags jumpOver{};
};

// Probes and reads "REQDEF.DAT" (sets `fileFound`); nothing when the file
// does not exist. A file that ends early or holds a bad number goes to the
// error handler.
std::optional<RequisitionDefinition> readRequisitionDefinition(Context& ctx);

// Replaces "REQDEF.DAT" with the output format, the fifteen values of the
// working record and the flags.
void writeRequisitionDefinition(Context& ctx, int outputFormat, const OrderRecord& working,
                                const JumpOverFlags& jumpOver);

// The content of a "REQDEF.DAT" file's bytes. Fails with
// errors::inputPastEnd when they end early and errors::badFileData when the
// format or a flag is not a number; anything after the sixteenth line is not
// read.
RequisitionDefinition parseRequisitionDefinition(std::string_view bytes);
// The bytes of "REQDEF.DAT": the format, then one quoted value and its flag a line.
std::string requisitionDefinitionBytes(int outputFormat, const OrderRecord& working,
                                       const JumpOverFlags& jumpOver);

// Puts the fifteen values of a definition into the working record.
void applyDefaultValues(const RequisitionDefinition& definition, OrderRecord& working);

}  // namespace quillon
