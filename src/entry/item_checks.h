#pragma once

#include <array>
#include <string_view>

#include "core/order_record.h"
#include "entry/field_rules.h"

namespace quillon {

// The order screen's checks of what it takes for a new item, without the
// screen: the three fields it checks itself (stock number, quantity, date)
// and what it adds to the rules of the others. The order screen and the
// command line's import ask these, so an item is taken or refused alike.

// The help lines of the three fields the order screen checks itself.
inline constexpr std::array<std::string_view, 3> stockNumberHelp{{
    "Required entry, must be at least 6 characters",
    "Enter a valid ZEB stock number that you require (see appropriate ZEB catalog)",
    "Note: the sheet number must start at the 6th position",
}};
inline constexpr std::array<std::string_view, 3> quantityHelp{{
    "Required entry, numeric field",
    "Enter the quantity you need of the item, padded with zeroes",
    "Use numeric characters only, Range 00000-99999",
}};
inline constexpr std::array<std::string_view, 3> dateHelp{{
    "Required entry, numeric field",
    "The date displayed in the correct julian date based on your system clock",
    "You may change it now ONLY to any other valid julian date",
}};

// A stock number typed (at least six characters): blanks, digits and
// capitals only. It is stored with every blank of its first five places
// made "X"; the sheet number starts at the sixth.
FieldVerdict checkStockNumber(std::string_view entry);
// A stock number as typed, as it is stored: every blank of its first five
// places made "X".
std::string storedStockNumber(std::string_view typed);
// A quantity typed: five digits, leading zeros included.
FieldVerdict checkQuantity(std::string_view entry);
// An order date typed (not empty): digits, a valid Julian date of the
// decade by today's date.
FieldVerdict checkOrderDate(std::string_view entry, const JulianToday& today);

// Whether the order screen goes on from a rule's field that holds `value`
// after the rule: not with a requisitioner of six blanks, and not with an
// empty document identifier, routing identifier or priority kept
// (`entered` false). Otherwise the rule runs again.
bool orderScreenTakes(Field field, std::string_view value, bool entered);

// The verdict of the order screen, creating an order, on an entry typed
// into any field but the serial (which it gives out itself): the field's
// check and what the order screen adds.
FieldVerdict checkOrderScreenEntry(Field field, std::string_view entry,
                                   const RuleSettings& settings);
// The same for RETURN on the empty field that shows `value`: the value kept
// where the field may keep it. A new item's stock number is never kept, a
// quantity or a date only when there is one.
FieldVerdict keepOnOrderScreen(Field field, std::string_view value, const RuleSettings& settings);

// The help lines a field of the order screen shows, the explanation of
// every refusal in it.
const std::array<std::string_view, 3>& orderScreenHelp(Field field);
// The fewest characters the field editor lets RETURN end a field of the
// order screen with.
int orderScreenMinLength(Field field);

}  // namespace quillon
