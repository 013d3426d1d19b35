#include "print/stop_messages.h"

#include <array>

#include "core/context.h"
#include "core/return_to_main_menu.h"
#include "ui/console.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::array<const char*, 5> stopMessages{
    "No Requisition Definition File Created!  Press a key and select Option 4",
    "No MILSTRIP Header File Created!  Press a key and select Option 4",
    "No SF344 Header File Created!  Press a key and select Option 4",
    "No Sales Agent Header File Created!  Press a key and select Option 4",
    "A Bad Value for your type of order was read!  Press a key and select Option 4",
};

}  // namespace

void abandonPrint(Context& ctx, StopMessage message) {
  abandonPrint(ctx, stopMessages.at(static_cast<std::size_t>(message) - 1));
}

void abandonPrint(Context& ctx, std::string_view message, std::string_view about) {
  Console& console = ctx.console;
  clearRow(console, 23);
  console.writeAt(23, 1, message);
  console.endLine();
  if (!about.empty()) {
    clearRow(console, 24);
    console.writeAt(24, 1, about.substr(0, ScreenModel::columns));
  }
  console.waitKey();
  returnToMainMenu();
}

}  // namespace quillon
