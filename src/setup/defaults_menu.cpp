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

using HeaderScreenFunction = void (*)(Context&);

// The header entry screen of an output format; none for electronic mail.
HeaderScreenFunction headerScreenOf(int outputFormat) {
  switch (outputFormat) {
    case format::autodin:
      return editAutodinHeader;
    case format::sf344:
      return editSf344Header;
    case format::salesAgent:
      return editSalesAgentHeader;
    default:
      return nullptr;
  }
}

}  // namespace

void runDefaultsSetup(Context& ctx) {
  Console& console = ctx.console;
  console.clearScreen();
  writeTexts(console, defaultsScreenTexts);
  // The choice reaches the disk only when the values screen is completed.
  ctx.state.outputFormat = readMenuNumber(console, format::electronicMail);
  // Electronic mail has no header.
  if (const auto editHeader = headerScreenOf(ctx.state.outputFormat)) editHeader(ctx);
  editRequisitionDefaults(ctx);
}

}  // namespace quillon
