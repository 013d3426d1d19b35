#include "ui/menu_number.h"

#include <string>

#include "core/return_to_main_menu.h"

namespace quillon {

int readMenuNumber(Console& console, int menuMax) {
  console.moveTo(20, 22);
  console.showCursor();
  console.write("Enter a NUMBER from above (1 thru " + std::to_string(menuMax) + ") ");
  for (;;) {
    const Key key = console.waitKey();
    if (key == Key::escape) returnToMainMenu();
    const int value =
        (!key.isExtended() && key.code >= '1' && key.code <= '9') ? key.code - '0' : 0;
    if (value >= 1 && value <= menuMax) return value;
  }
}

}  // namespace quillon
