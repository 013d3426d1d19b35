#include "setup/defaults_menu.h"

#include <array>
#include <string_view>

#include "files/requisition_definition.h"
#include "setup/header_screens.h"
#include "setup/requisition_defaults_screen.h"
#include "ui/menu_number.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::array<ScreenText, 6> defaultsScreenTexts{{
    {7, 26, "*** SYSTEM DEFAULTS MENU ***"},
    {9, 25, "   1  --  AUTODIN"},
    {10, 25, "   2  --  Standard Form 344"},
    {11, 25, "   3  --  Sales Agent P.O."},
    {12, 25, "   4  --  Electronic Mail"},
    {14, 24, "What form of Output will you use?"},
}};

}  // namespace

void runDefaultsSetup(Context& ctx) {
  Console& console = ctx.console;
  console.clearScreen();
  writeTexts(console, defaultsScreenTexts);
  // The choice reaches the disk only when the values screen is completed.
  ctx.state.outputFormat = readMenuNumber(console, format::electronicMail);
  switch (ctx.state.outputFormat) {
    case format::autodin:
      editAutodinHeader(ctx);
      break;
    case format::sf344:
      editSf344Header(ctx);
      break;
    case format::salesAgent:
      editSalesAgentHeader(ctx);
      break;
    default:  // electronic mail has no header
      break;
  }
  editRequisitionDefaults(ctx);
}

}  // namespace quillon
