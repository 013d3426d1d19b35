#pragma once

#include <string>
#include <string_view>

#include "core/clock.h"

namespace quillon {

class Console;

// Lets the operator replace the date-time group and the originator's message
// identifier of one message, with `zoneNote` (when there is one) on row 24
// below each field's help. ESC returns to the main menu.
void editDateTimeScreen(Console& console, std::string& dateTimeGroup, std::string& origMsgIdent,
                        const std::string& zoneNote = {});

// The note the date-time screen shows when the header's HRS FROM GMT is not
// the computer's own offset from UTC at the moment the group is made of
// ("Note: this computer is at UTC+00, the header says HRS FROM GMT -05"):
// the group then comes out as many hours off as they differ. Empty when
// they agree.
std::string zoneNote(const DateTime& now, std::string_view hoursFromGmt);

// Whether a typed date-time group has the form DDHHMMZ: six digits and "Z".
bool isDateTimeGroup(const std::string& text);

}  // namespace quillon
