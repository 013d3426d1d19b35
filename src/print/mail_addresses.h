#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mail_message.h"

namespace quillon {

// Whose a setting's addresses are: the recipients of the To line, or the
// sender of the From line, who is one mailbox (two would need a Sender
// line of their own).
enum class AddressRole { recipients, sender };

// A setting with a control character (a line break among them), as row 24
// shows it: such a setting is refused before the mail library reads it, so
// that no setting can add a header line. Nothing when it has none.
std::optional<std::string> controlCharacterFault(std::string_view setting);

// What row 24 says of a setting whose reading cannot make its header line
// ("Not an address: \";c@d.org\""): the mail library did not read it whole,
// it names no mailbox, a mailbox lacks its local part or its domain or has
// a character outside ASCII in its address, or it names more than one
// sender. Nothing when the reading is the line.
std::optional<std::string> addressFault(std::string_view setting, const AddressReading& reading,
                                        AddressRole role);

// The rows that tell the operator where an order went, `told` ("Order
// MAP8142.ORD (3 items) handed to the mail system") followed by "for" and
// the recipients' addresses: as much of it on a row of the screen as fits,
// then on a second row of `secondRowRoom` characters. Words and addresses
// are never cut; the recipients that do not fit are counted ("and 3
// more"). One row when all of it fits on one.
std::vector<std::string> toldRows(std::string_view told, const std::vector<Mailbox>& recipients,
                                  std::size_t secondRowRoom);

// A text as one row of the screen can show it: a control character in
// caret notation ("^J" for a line feed), a character outside ASCII as "?".
std::string visibleText(std::string_view text);

}  // namespace quillon
