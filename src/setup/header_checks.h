#pragma once

#include <string_view>

namespace quillon {

// The checks of the header entry screens. Each takes the text exactly as the
// field editor returned it (capitals, 0 to the field's width characters).

// Whether each addressee is told the other recipients: empty, three blanks,
// "YES", "NO" or "NO ".
bool isBook(std::string_view entry);
// A message precedence: "RR", "PP", "OO" or "ZZ".
bool isPrecedence(std::string_view entry);
// An information precedence: empty, two blanks, or a precedence that does not
// rank above the message precedence `act`.
bool isInformationPrecedence(std::string_view entry, std::string_view act);
// "Y" or "N".
bool isYesNo(std::string_view entry);
// Hours added to the date-time group: digits only, 0 to 24; an empty entry
// counts as 0.
bool isHourOffset(std::string_view entry);
// Hours of the time zone from GMT: an optional leading "-", then digits,
// -12 to 12; an empty entry or a lone "-" counts as 0.
bool isZoneOffset(std::string_view entry);
// A date by which an order is needed: nothing, or at least 3 characters.
bool isRequiredDate(std::string_view entry);

}  // namespace quillon
