#pragma once

#include <gmime/gmime.h>

#include <string>

#include "core/mail_message.h"

namespace quillon {

// Reads a setting of addresses with GMime's RFC 5322 parser, strictly: the
// mailboxes and groups it names, and where the parser gave up on the rest
// ("a@b.org;c@d.org" reads a@b.org and leaves ";c@d.org"). No address is
// split by hand: a comma inside a quoted name ("Depot, Map"
// <maps@example.org>) is the name's.
AddressReading readMailAddresses(const std::string& setting);

// Appends the addresses to one of a message's header lists, as they were
// read: GMime then writes the line, encoding the names outside ASCII
// (RFC 2047) and folding it where it is long.
void appendAddresses(InternetAddressList* list, const AddressList& addresses);

}  // namespace quillon
