#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "files/order_record.h"

namespace quillon {

struct Context;

inline constexpr int defaultEntryCount = 15;

// Jump-over flags of the fifteen defaultable fields; entry i is at index
// i - 1. Order entry jumps over a field only when its flag is exactly 1.
using JumpOverFlags = std::array<int, defaultEntryCount>;

// One of the fifteen fields that carry a default value and a jump-over flag.
struct FieldDefaultEntry {
  std::string OrderRecord::*field;
  const char* label;  // as shown on the default requisition values screen
  int width;
};

inline const std::array<FieldDefaultEntry, defaultEntryCount> fieldDefaultEntries{{
    {&OrderRecord::requisitioner, "REQUISITIONER", 6},
    {&OrderRecord::docId, "DOCUMENT IDENTIFIER", 3},
    {&OrderRecord::routingId, "ROUTING IDENTIFIER", 3},
    {&OrderRecord::mediaStatus, "MEDIA AND STATUS", 1},
    {&OrderRecord::unitOfIssue, "UNIT OF ISSUE", 2},
    {&OrderRecord::serial, "SERIAL NUMBER (START)", 4},
    {&OrderRecord::demandCode, "DEMAND CODE", 1},
    {&OrderRecord::supplementaryAddress, "SUPPLEMENTARY ADDRESS", 6},
    {&OrderRecord::signalCode, "SIGNAL CODE", 1},
    {&OrderRecord::fundCode, "FUND CODE", 2},
    {&OrderRecord::projectCode, "PROJECT CODE", 3},
    {&OrderRecord::priority, "PRIORITY", 2},
    {&OrderRecord::requiredDeliveryDate, "REQUIRED DELIVERY DATE", 3},
    {&OrderRecord::adviceCode, "ADVICE CODE", 2},
    {&OrderRecord::managementCode, "MANAGEMENT CODE", 1},
}};

// Output formats.
namespace format {
inline constexpr int autodin = 1;
inline constexpr int sf344 = 2;
inline constexpr int salesAgent = 3;
inline constexpr int electronicMail = 4;
}  // namespace format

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
