#pragma once

#include <string_view>

namespace quillon {

// Whether every character is a digit 0 to 9 (an empty text has none other).
bool allDigits(std::string_view text);

// The value of a text of digits, such as a typed date or code. The value
// never grows beyond `limit`, so no text of digits overflows.
int digitsValue(std::string_view digits, int limit = 99999);

// The value of the digits that follow any leading blanks, up to the first
// other character, as a typed or stored number is read; 0 when there are no
// digits. The value never grows beyond `limit`.
int leadingNumber(std::string_view text, int limit = 99999);

}  // namespace quillon
