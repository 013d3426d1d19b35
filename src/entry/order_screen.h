#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/context.h"
#include "entry/field_rules.h"
#include "files/order_file.h"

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
  // Create mode: the order file's last record as this copy last knew it,
  // nothing while it knew the file without records. Another last record at
  // a save is another copy's item, and the item saved is numbered after it.
  std::optional<std::string> lastKnownRecord;
  // Edit mode: puts the edited record (its record text) in place of the
  // item in its file; false when the item is no longer there.
  std::function<bool(const std::string& newRecordText)> saveEdited;
  // Edit mode: set when the save found the item gone from its file.
  bool itemGone = false;
};

// One field of an item on the order screen.
struct OrderScreenField {
  Field field;
  FieldPosition at;  // the field's first character, right after its bracket
};

// Where each of the eighteen fields stands on the order screen, in the order
// of the screen's rows. The serial is shown there but never entered.
inline constexpr std::array<OrderScreenField, 18> orderScreenFields{{
    {Field::requisitioner, {3, 17}},
    {Field::docId, {7, 10}},
    {Field::routingId, {7, 43}},
    {Field::mediaStatus, {7, 70}},
    {Field::stockNumber, {9, 10}},
    {Field::unitOfIssue, {9, 46}},
    {Field::quantity, {9, 70}},
    {Field::julianDate, {11, 8}},
    {Field::serial, {11, 39}},
    {Field::demandCode, {11, 71}},
    {Field::supplementaryAddress, {13, 17}},
    {Field::signalCode, {13, 42}},
    {Field::fundCode, {13, 69}},
    {Field::projectCode, {15, 11}},
    {Field::priority, {15, 41}},
    {Field::requiredDeliveryDate, {15, 74}},
    {Field::adviceCode, {17, 13}},
    {Field::managementCode, {17, 40}},
}};

// The box in which RETURN saves the item.
inline constexpr FieldPosition saveBoxPosition{17, 60};

// Where a field stands on the order screen.
FieldPosition orderScreenPosition(Field field);

// Writes the working record's value of a field at its place.
void showOrderField(Context& ctx, Field field);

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
