#include <algorithm>
#include <array>
#include <string_view>

#include "core/attempt.h"
#include "entry/item_checks.h"
#include "entry/order_screen.h"
#include "files/julian_date.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "ui/console.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

// Who enters a step of the sequence.
enum class EnteredBy { rule, stockNumber, quantity, date, save };

struct SequenceStep {
  EnteredBy enteredBy;
  // The field of the step; a defaultable field's flag lets create mode jump
  // over it. The save step has none of its own.
  Field field;
};

// The eighteen steps in order. F1 always leads to the step before, visited
// even when it would be jumped over moving forward.
constexpr std::array<SequenceStep, 18> sequence{{
    {EnteredBy::rule, Field::requisitioner},
    {EnteredBy::rule, Field::docId},
    {EnteredBy::rule, Field::routingId},
    {EnteredBy::rule, Field::mediaStatus},
    {EnteredBy::stockNumber, Field::stockNumber},
    {EnteredBy::rule, Field::unitOfIssue},
    {EnteredBy::quantity, Field::quantity},
    {EnteredBy::date, Field::julianDate},
    {EnteredBy::rule, Field::demandCode},
    {EnteredBy::rule, Field::supplementaryAddress},
    {EnteredBy::rule, Field::signalCode},
    {EnteredBy::rule, Field::fundCode},
    {EnteredBy::rule, Field::projectCode},
    {EnteredBy::rule, Field::priority},
    {EnteredBy::rule, Field::requiredDeliveryDate},
    {EnteredBy::rule, Field::adviceCode},
    {EnteredBy::rule, Field::managementCode},
    {EnteredBy::save, Field::serial},
}};

constexpr int firstStep = 1;
constexpr int lastStep = static_cast<int>(sequence.size());

enum class Move { forward, back, saved };

const SequenceStep& stepAt(int step) {
  return sequence.at(static_cast<std::size_t>(step - 1));
}

bool isJumpedOver(const Context& ctx, const OrderScreen& screen, int step) {
  const SequenceStep& s = stepAt(step);
  if (s.enteredBy == EnteredBy::date) return screen.dateAccepted;
  // Only a flag of exactly 1 jumps over a field, and only while creating.
  return !screen.editMode && s.enteredBy == EnteredBy::rule &&
         ctx.state.jumpOver.at(defaultEntryIndex(s.field)) == 1;
}

// The first step from `step` on that is not jumped over; the save step
// never is.
int nextVisitedStep(const Context& ctx, const OrderScreen& screen, int step) {
  while (step < lastStep && isJumpedOver(ctx, screen, step)) ++step;
  return step;
}

// The save box's help stands under the box, from column 23 of row 22.
void showSaveHelp(Console& console) {
  clearMessageArea(console);
  console.writeAt(22, 23, "Press [Return] to save this record");
  console.writeAt(23, 1,
                  "   After saving the record, the cursor is placed at the first non-skip field");
  console.writeAt(24, 1, "        Your entries will repeat (except STK-NO) unless you change them");
}

// The editor input of a field of the order screen at its place.
FieldInput orderField(const Context& ctx, Field field, int minLen) {
  const FieldPosition at = orderScreenPosition(field);
  return FieldInput{at.row, at.column, widthOf(field), minLen, ctx.state.fileFound};
}

Move runRuleStep(Context& ctx, const SequenceStep& step) {
  const std::string& value = field(ctx.state.order, step.field);
  for (;;) {
    const FieldResult result = runFieldRule(ctx, step.field, orderScreenPosition(step.field));
    if (!result.fieldForward) return Move::back;
    if (orderScreenTakes(step.field, value, result.fieldEntered)) return Move::forward;
    ctx.console.beep();
  }
}

Move enterStockNumber(Context& ctx, const OrderScreen& screen) {
  showHelpLines(ctx.console, stockNumberHelp);
  for (;;) {
    const FieldResult result = editField(
        ctx.console, orderField(ctx, Field::stockNumber, orderScreenMinLength(Field::stockNumber)));
    if (!result.fieldForward) return Move::back;
    const FieldVerdict verdict = checkStockNumber(result.fieldText);
    if (!verdict.accepted) {
      ctx.console.beep();
      continue;
    }
    if (!result.fieldEntered) {
      // Every new item needs its stock number typed; an edited one may keep it.
      if (screen.editMode) return Move::forward;
      ctx.console.beep();
      continue;
    }
    // The field keeps showing the entry as typed; the saved-item message
    // shows the number as stored, with its "X"s.
    ctx.state.order.stockNumber = verdict.value;
    return Move::forward;
  }
}

Move enterQuantity(Context& ctx) {
  showHelpLines(ctx.console, quantityHelp);
  std::string& quantity = ctx.state.order.quantity;
  for (;;) {
    const FieldResult result = editField(ctx.console, orderField(ctx, Field::quantity, 0));
    if (!result.fieldForward) return Move::back;
    const std::string& entry = result.fieldText;
    // The quantity last received stays, even when it was not shown.
    if (entry.empty() && !isBlank(quantity)) {
      showOrderField(ctx, Field::quantity);
      return Move::forward;
    }
    if (const FieldVerdict verdict = checkQuantity(entry); verdict.accepted) {
      quantity = verdict.value;
      return Move::forward;
    }
    ctx.console.beep();
  }
}

Move enterDate(Context& ctx, OrderScreen& screen) {
  showHelpLines(ctx.console, dateHelp);
  std::string& date = ctx.state.order.julianDate;
  for (;;) {
    const FieldResult result = editField(ctx.console, orderField(ctx, Field::julianDate, 0));
    if (!result.fieldForward) return Move::back;
    const std::string& entry = result.fieldText;
    if (entry.empty()) {
      screen.dateAccepted = true;
      showOrderField(ctx, Field::julianDate);
      return Move::forward;
    }
    if (const FieldVerdict verdict = checkOrderDate(entry, julianToday(ctx.clock));
        verdict.accepted) {
      date = verdict.value;
      screen.dateAccepted = true;
      return Move::forward;
    }
    ctx.console.beep();
  }
}

void showSavedMessage(Context& ctx) {
  const std::string message =
      "Record " + ctx.state.order.stockNumber + " saved to disk, continue...";
  clearRow(ctx.console, 4);
  ctx.console.writeAt(4, savedMessageColumn(static_cast<int>(message.size())), message);
}

Move saveItem(Context& ctx, OrderScreen& screen) {
  showSaveHelp(ctx.console);
  const FieldResult result =
      editField(ctx.console,
                FieldInput{saveBoxPosition.row, saveBoxPosition.column, 1, 0, ctx.state.fileFound});
  if (!result.fieldForward) return Move::back;
  OrderRecord& order = ctx.state.order;
  // The item is on disk before the message says so.
  if (screen.editMode) {
    // Another copy of the program may have deleted or changed the item
    // meanwhile; the edit screen then says it is not found.
    screen.itemGone = !screen.saveEdited(recordText(order));
    if (screen.itemGone) return Move::saved;
  } else {
    // Another copy saving to the same file meanwhile may have taken the
    // working serial: the item then takes the next free one.
    appendNewItem(ctx, screen.fileName, order, screen.lastKnownRecord);
  }
  showSavedMessage(ctx);
  order.serial = nextSerial(order.serial);
  showOrderField(ctx, Field::serial);
  return Move::saved;
}

Move runStep(Context& ctx, OrderScreen& screen, int step) {
  const SequenceStep& s = stepAt(step);
  switch (s.enteredBy) {
    case EnteredBy::rule:
      return runRuleStep(ctx, s);
    case EnteredBy::stockNumber:
      return enterStockNumber(ctx, screen);
    case EnteredBy::quantity:
      return enterQuantity(ctx);
    case EnteredBy::date:
      return enterDate(ctx, screen);
    case EnteredBy::save:
      return saveItem(ctx, screen);
  }
  return Move::forward;
}

}  // namespace

void enterItems(Context& ctx, OrderScreen& screen) {
  int step = nextVisitedStep(ctx, screen, firstStep);
  for (;;) {
    // Keeping the value shown is always allowed on this screen, whatever
    // the latest file probe found.
    ctx.state.fileFound = true;
    switch (runStep(ctx, screen, step)) {
      case Move::forward:
        step = nextVisitedStep(ctx, screen, step + 1);
        break;
      case Move::back:
        step = std::max(firstStep, step - 1);
        break;
      case Move::saved:
        if (screen.editMode) return;
        step = nextVisitedStep(ctx, screen, firstStep);
        break;
    }
  }
}

}  // namespace quillon
