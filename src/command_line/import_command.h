#pragma once

#include <string>

namespace quillon {

class CommandSession;

// What `quillon import` is told.
struct ImportOptions {
  std::string source;  // a path, or "-" for standard input
  std::string into;    // the order file; empty, the day's
  bool cards = false;  // card images, not CSV
  bool dryRun = false;
};

// `quillon import`: every row of the source checked first, as the order
// screen checks an item typed into it; any refused, each is told on
// standard error (`FILE:LINE: FIELD "VALUE": REASON`), nothing is written
// and the status is 1. Otherwise the items are appended in one step under
// the folder lock, numbered as option 1 numbers them, and the command says
// how many and which serials. A dry run shows the card images instead.
int importItems(CommandSession& session, const ImportOptions& options);

}  // namespace quillon
