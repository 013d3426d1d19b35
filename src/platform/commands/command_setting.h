#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The words of a command line split at blanks and tabs; no quoting. The
// printer and mail settings ("|command words") name their commands so.
std::vector<std::string> commandWords(std::string_view command);

// The time-out a setting of QUILLON_PRINTER_TIMEOUT names, for the printer
// and the mail command alike: a number of seconds greater than 0, a
// fraction allowed ("0.5"); anything else, and no setting, the default of
// 60 seconds.
std::chrono::milliseconds outputTimeoutFor(const char* setting);

}  // namespace quillon
