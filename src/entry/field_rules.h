#pragma once

#include "core/context.h"
#include "core/order_record.h"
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

// Runs the rule of one of the fifteen defaultable fields with its field at a
// position; the serial places its field itself, at row 10, column 26 of the
// defaults screen.
FieldResult runFieldRule(Context& ctx, Field field, FieldPosition at);

}  // namespace quillon
