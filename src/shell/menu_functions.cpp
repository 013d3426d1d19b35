#include "shell/menu_functions.h"

#include <array>

#include "entry/create_order.h"
#include "maintain/edit_or_delete.h"
#include "maintain/erase_order_files.h"
#include "maintain/information_pages.h"
#include "maintain/review_order.h"
#include "print/print_order.h"
#include "setup/defaults_menu.h"

namespace quillon {

namespace {

struct MenuEntry {
  int number;
  MenuFunction run;
};

// One row per main menu option; option 9 is the main loop's own.
constexpr std::array<MenuEntry, 8> dispatchTable{{
    {1, createOrder},             // Create an order
    {2, reviewOrder},             // Review an order
    {3, editOrDeleteItem},        // Edit or delete an item
    {4, runDefaultsSetup},        // Set the program's defaults
    {5, printOrder},              // Print an order
    {6, showProgramInformation},  // How to use this program
    {7, eraseOrderFiles},         // Erase order file(s)
    {8, showAgencyContacts},      // How ZEB can help you
}};

}  // namespace

MenuFunction menuFunction(int number) {
  for (const auto& entry : dispatchTable) {
    if (entry.number == number) return entry.run;
  }
  return nullptr;
}

}  // namespace quillon
