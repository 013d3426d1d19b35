#pragma once

#include "shell/context.h"
#include "ui/field_editor.h"

namespace quillon {

// Where a field's first character stands on the screen that runs its rule.
struct FieldPosition {
  int row = 1;
  int column = 1;
};

// The rules of the fifteen defaultable fields. Each writes the field's help
// lines, lets the operator type the field (keeping is allowed while
// `fileFound` is set), refuses a wrong entry with the bell, stores an
// accepted one in the working record and hands back the editor's flags:
// `fieldForward` false after F1, `fieldEntered` false when the value shown
// was kept. `defaultsMode` lets a blank entry empty `docId`, `routingId` and
// `priority`.

// Runs the rule of entry 1 to 15 (in the order of the requisition
// definition) with its field at a position; the serial places its field
// itself.
FieldResult runFieldRule(Context& ctx, int entry, FieldPosition at);

FieldResult enterRequisitioner(Context& ctx, FieldPosition at);
FieldResult enterDocId(Context& ctx, FieldPosition at);
FieldResult enterRoutingId(Context& ctx, FieldPosition at);
FieldResult enterMediaStatus(Context& ctx, FieldPosition at);
FieldResult enterUnitOfIssue(Context& ctx, FieldPosition at);
// The first serial of an order, at row 10, column 26 of the defaults screen.
FieldResult enterSerial(Context& ctx);
FieldResult enterDemandCode(Context& ctx, FieldPosition at);
FieldResult enterSupplementaryAddress(Context& ctx, FieldPosition at);
FieldResult enterSignalCode(Context& ctx, FieldPosition at);
FieldResult enterFundCode(Context& ctx, FieldPosition at);
FieldResult enterProjectCode(Context& ctx, FieldPosition at);
FieldResult enterPriority(Context& ctx, FieldPosition at);
FieldResult enterRequiredDeliveryDate(Context& ctx, FieldPosition at);
FieldResult enterAdviceCode(Context& ctx, FieldPosition at);
FieldResult enterManagementCode(Context& ctx, FieldPosition at);

}  // namespace quillon
