#include "entry/create_order.h"

#include "core/attempt.h"
#include "entry/order_screen.h"
#include "files/julian_date.h"
#include "files/order_file.h"

namespace quillon {

namespace {

// The day's file exists already: start it afresh, or go on numbering after
// its last item.
void overwriteOrAppend(Context& ctx, OrderScreen& screen) {
  const std::string& fileName = screen.fileName;
  Console& console = ctx.console;
  clearMessageArea(console);
  console.moveTo(22, 1);
  console.beep();
  console.write("Warning!  File " + fileName + " already exists!");
  console.endLine();
  console.write("Overwrite or Append to Existing File? (O/A) [A]");
  console.endLine();
  for (;;) {
    const FieldResult answer = editField(console, FieldInput{23, 46, 1, 0, ctx.state.fileFound});
    if (answer.fieldText == "O") {
      // Numbering starts from the default serial shown on the screen.
      deleteOrderFile(ctx, fileName);
      return;
    }
    if (answer.fieldText == "A" || answer.fieldText.empty()) {
      screen.lastKnownRecord = lastRecord(ctx, fileName);
      const auto& last = screen.lastKnownRecord;
      ctx.state.order.serial = nextSerial(last ? field(*last, Field::serial) : std::string());
      showOrderField(ctx, Field::serial);
      return;
    }
    console.beep();
  }
}

}  // namespace

void createOrder(Context& ctx) {
  // The file name is fixed for the whole run of the option, even if the
  // operator changes the Date field.
  const JulianToday today = julianToday(ctx.clock);
  ctx.state.order.julianDate = today.text;
  OrderScreen screen;
  screen.fileName = orderFileName(today.text);

  ctx.state.defaultsMode = false;
  drawOrderScreen(ctx, screen);
  // The probe's file is closed again at once: no file is open while the
  // operator types.
  const bool exists = probeFile(ctx, screen.fileName) != nullptr && ctx.state.fileFound;
  if (exists) overwriteOrAppend(ctx, screen);
  enterItems(ctx, screen);
}

}  // namespace quillon
