#pragma once

#include <optional>
#include <string>

namespace quillon {

class CommandSession;

// `quillon print`: option 5 for the order file named, without the screens,
// in the printed format of REQDEF.DAT; an AUTODIN message carries the
// date-time group given, or the one the date-time screen would offer.
int printFile(CommandSession& session, const std::string& file,
              const std::optional<std::string>& dateTimeGroup);

// `quillon mail`: option 5 for the order file named when REQDEF.DAT chooses
// electronic mail; says what became of the message.
int mailFile(CommandSession& session, const std::string& file);

}  // namespace quillon
