#pragma once

namespace quillon {

struct PrintRun;

// Output format 4, electronic mail: the order file chosen for the run is
// sent as one mail message through the mail channel, its items as
// numbered MILSTRIP texts for a person and as card images, attached, for a
// supply system. Stops with a message, sending nothing, when no address or
// a bad one is set or the order file has no items; tells on row 23 what
// became of the message once it is sent, and waits for a key.
void mailOrder(PrintRun& run);

}  // namespace quillon
