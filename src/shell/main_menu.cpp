#include "shell/main_menu.h"

#include <array>
#include <exception>
#include <string_view>

#include "core/attempt.h"
#include "core/return_to_main_menu.h"
#include "shell/menu_functions.h"
#include "ui/console.h"
#include "ui/menu_number.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::array<ScreenText, 14> mainMenuTexts{{
    {1, 31, "Q U I L L O N"},
    {3, 10, "An easy to use program that lets you order maps and charts"},
    {4, 24, "from the Zebcor"},
    {6, 28, "Version 1.0, August 1987"},
    {8, 30, "***  MAIN MENU  ***"},
    {10, 25, "  1  --  Create an order"},
    {11, 25, "  2  --  Review an order"},
    {12, 25, "  3  --  Edit or delete an item"},
    {13, 25, "  4  --  Set the program's defaults"},
    {14, 25, "  5  --  Print an order"},
    {15, 25, "  6  --  HOW TO USE THIS PROGRAM"},
    {16, 25, "  7  --  Erase order file(s)"},
    {17, 25, "  8  --  How ZEB can help YOU"},
    {18, 25, "  9  --  Exit to operating system"},
}};

constexpr int exitOption = 9;

// A failure that no step caught, or an exception of the library, is a fault
// of the program: it is reported, and Resume goes back to the menu.
void reportFaultOutsideStep(Context& ctx, const Failure& failure) {
  try {
    ctx.failures.handleFailure(ctx, failure, 0);
  } catch (const ReturnToMainMenu&) {
  }
}

}  // namespace

void drawMainMenu(Console& console) {
  console.clearScreen();
  writeTexts(console, mainMenuTexts);
}

void runMainLoop(Context& ctx, MenuFunction (*functionOf)(int)) {
  for (;;) {
    try {
      drawMainMenu(ctx.console);
      const int choice = readMenuNumber(ctx.console, exitOption);
      if (choice == exitOption) {
        ctx.console.clearScreen();
        return;
      }
      if (const MenuFunction run = functionOf(choice)) run(ctx);
    } catch (const ReturnToMainMenu&) {
    } catch (const Failure& failure) {
      reportFaultOutsideStep(ctx, failure);
    } catch (const ConsoleClosed&) {
      throw;
    } catch (const std::exception&) {
      reportFaultOutsideStep(ctx, Failure(errors::internalError));
    }
  }
}

}  // namespace quillon
