#pragma once

#include <string>

namespace quillon::testing {

// Texts of the program's screens that the tests in the terminal wait for
// and compare rows with, each written once.

// Row 8 of the main menu.
inline const std::string menuTitle = std::string(29, ' ') + "***  MAIN MENU  ***";
// The main menu's prompt; on row 20 it stands after 21 blanks.
inline const std::string menuPrompt = "Enter a NUMBER from above (1 thru 9)";
// The screen before anything is printed.
inline const std::string checklist = "Before proceeding please make sure:";
// The error screen's question, on row 22.
inline const std::string errorPrompt = "(R)esume or (A)bort [R]";

}  // namespace quillon::testing
