#pragma once

#include <string>

#include "e2e/tmux_session.h"

namespace quillon::testing {

// The keys that several tests in the terminal give at the main menu, on
// the way to what they test or at their end. Each step fails the test when
// a screen does not come.

// Option 2 on the order file MAP8142.ORD to the printer, as a checklist
// ("C") or raw ("R"), up to the checklist screen before the printing; to a
// document (not on paper), which has no checklist, up to the format's key.
void reviewOnThePrinter(TmuxSession& terminal, const std::string& format, bool onPaper = true);

// Option 5, up to the screen after the order file's name, MAP8142.
void chooseTheOrderToPrint(TmuxSession& terminal);

// Option 9: the program ends, with status 0.
void endWithOptionNine(TmuxSession& terminal);

}  // namespace quillon::testing
