#include "entry/order_screen.h"

#include <algorithm>
#include <string_view>

#include "files/requisition_definition.h"
#include "ui/console.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

// The texts that never change; the order file name and the date are added
// by `drawOrderScreen`.
const std::array<ScreenText, 24> fixedTexts{{
    {1, 34, "ORDER SCREEN"},
    {2, 61, "Format:"},
    {3, 1, "Requisitioner  [      ]"},
    {5, 1, dividerRow},
    {7, 1, "DOC-ID  [   ]"},
    {7, 30, "Routing ID  [   ]"},
    {7, 59, "Media St  [ ]"},
    {9, 1, "STK NO  [               ]"},
    {9, 30, "Unit of Issue  [  ]"},
    {9, 59, "Quantity  [     ]"},
    {11, 30, "Serial  [    ]"},
    {11, 59, "Demand Cd  [ ]"},
    {13, 1, "Suppl Address  [      ]"},
    {13, 30, "Signal Cd  [ ]"},
    {13, 59, "Fund Cd  [  ]"},
    {15, 1, "Proj Cd  [   ]"},
    {15, 30, "Priority  [  ]"},
    {15, 59, "Req Deliv Dt  [   ]"},
    {17, 1, "Advice Cd  [  ]"},
    {17, 30, "Mgmt Cd  [ ]"},
    {17, 59, "[ ]"},
    {19, 14, "Press [RETURN] to Copy Field, [-->] to Copy Character"},
    {20, 19, "Press [F1] to Back Window, [ESC] when Done"},
    {21, 1, dividerRow},
}};

std::string_view formatName(int outputFormat) {
  switch (outputFormat) {
    case format::autodin:
      return "AUTODIN";
    case format::sf344:
      return "SF 344";
    case format::salesAgent:
      return "Sales Agent";
    default:
      return "Undeclared";
  }
}

}  // namespace

void drawOrderScreen(Context& ctx, OrderScreen& screen) {
  Console& console = ctx.console;
  OrderRecord& order = ctx.state.order;
  console.clearScreen();
  screen.dateAccepted = false;
  writeTexts(console, fixedTexts);
  console.writeAt(3, 59, "Output in " + screen.fileName);
  console.writeAt(11, 1, "Date  [" + order.julianDate + "]");

  const auto definition = readRequisitionDefinition(ctx);
  ctx.state.outputFormat = definition ? definition->outputFormat : 0;
  console.writeAt(2, 69, formatName(ctx.state.outputFormat));
  if (definition) {
    // An item being edited keeps its own values.
    if (!screen.editMode) applyDefaultValues(*definition, order);
    ctx.state.jumpOver = definition->jumpOver;
  }

  for (const auto& entry : fieldDefaultEntries) showOrderField(ctx, entry.field);
  if (screen.editMode) {
    showOrderField(ctx, Field::stockNumber);
    showOrderField(ctx, Field::quantity);
  }
}

FieldPosition orderScreenPosition(Field field) {
  const auto found = std::find_if(orderScreenFields.begin(), orderScreenFields.end(),
                                  [&](const OrderScreenField& f) { return f.field == field; });
  return found->at;
}

void showOrderField(Context& ctx, Field which) {
  const FieldPosition at = orderScreenPosition(which);
  ctx.console.writeAt(at.row, at.column, field(ctx.state.order, which));
}

int savedMessageColumn(int messageLength) {
  const int room = 80 - messageLength;
  int column = room / 2;
  // Half of an odd room ends in .5: round to the even neighbour.
  if (room % 2 != 0 && column % 2 != 0) ++column;
  return column < 1 ? 1 : column;
}

}  // namespace quillon
