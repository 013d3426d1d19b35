#pragma once

#include <array>
#include <functional>
#include <string>

#include "entry/field_rules.h"
#include "files/order_file.h"
#include "shell/context.h"

namespace quillon {

// The order screen's own state while it runs: the mode, the file the items
// go to and whether the Date field was accepted.
struct OrderScreen {
  // False while an order is created, true while one existing item is edited.
  bool editMode = false;
  // The order file the items are saved to.
  std::string fileName;
  // Once the Date field is accepted it is not visited moving forward.
  bool dateAccepted = false;
  // Edit mode: the rule that puts the edited record (its record text) in
  // place of the item in its file.
  std::function<RewriteRule(const std::string& newRecordText)> replaceRule;
};

// Where the fifteen defaultable fields stand on the order screen; entry i is
// at index i - 1. The serial is shown there but never entered.
inline constexpr std::array<FieldPosition, 15> orderScreenPositions{{
    {3, 17},
    {7, 10},
    {7, 43},
    {7, 70},
    {9, 46},
    {11, 39},
    {11, 71},
    {13, 17},
    {13, 42},
    {13, 69},
    {15, 11},
    {15, 41},
    {15, 74},
    {17, 13},
    {17, 40},
}};

// Draws the order screen, reads the requisition definition (its values
// become the working fields in create mode; its flags always the jump-over
// flags) and shows the working values.
void drawOrderScreen(Context& ctx, OrderScreen& screen);

// Runs the field sequence and saves. Create mode goes on item after item
// until ESC; edit mode returns after the one item is saved.
void enterItems(Context& ctx, OrderScreen& screen);

// The column from which the saved-item message stands centred on row 4: an
// exact half goes to the even column.
int savedMessageColumn(int messageLength);

}  // namespace quillon
