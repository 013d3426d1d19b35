#pragma once

#include <string>

namespace quillon {

class Console;

// Lets the operator replace the date-time group and the originator's message
// identifier of one message. ESC returns to the main menu.
void editDateTimeScreen(Console& console, std::string& dateTimeGroup, std::string& origMsgIdent);

// Whether a typed date-time group has the form DDHHMMZ: six digits and "Z".
bool isDateTimeGroup(const std::string& text);

}  // namespace quillon
