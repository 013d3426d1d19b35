#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillon {

// The first address of a setting of QUILLON_MAIL_TO or QUILLON_MAIL_FROM
// (one address or more, separated by commas, each bare or with a name:
// "orders@example.org", "Orders <orders@example.org>") that cannot stand in
// a message's header as an address: one without "@", an empty one, or one
// with a control character (a line break among them) or a character outside
// ASCII. Nothing when every address can. A setting that passes can only
// ever give the one header line it is for.
std::optional<std::string> badMailAddress(std::string_view setting);

// A text as one row of the screen can show it: a control character in
// caret notation ("^J" for a line feed), a character outside ASCII as "?".
std::string visibleText(std::string_view text);

}  // namespace quillon
