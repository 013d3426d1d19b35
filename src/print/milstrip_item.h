#pragma once

#include <string>
#include <string_view>

namespace quillon {

// What the MILSTRIP conversion carries from one item to the next within one
// print run; a new run starts from a fresh value.
struct MilstripRunState {
  int itemCounter = 0;      // items converted so far; the next one is numbered one higher
  int lastStockLength = 0;  // length of the previous item's stock number piece
};

// An item as a numbered, slash-separated text; `line2` is empty when the
// whole item fits on the first line.
struct MilstripText {
  std::string line1;
  std::string line2;
};

// Converts one 72-column record text, spelling every empty field "BLNK",
// and advances the item counter. A stock number of 15 blanks takes the
// length of the previous item's stock number.
MilstripText formatMilstripItem(std::string_view recordText, MilstripRunState& run);
// The same into a text of the caller's, whose room is kept from one item to
// the next: a long order converts without taking memory for every item.
void formatMilstripItem(std::string_view recordText, MilstripRunState& run, MilstripText& text);

}  // namespace quillon
