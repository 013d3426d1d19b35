#pragma once

#include <optional>
#include <string>

namespace quillon {

// The file a command word runs. A word holding "/" is used as it stands;
// any other is looked up in the folders of the search path (`PATH`, or the
// system's default path when it is unset), of which only absolute ones
// count: an empty or relative entry would run a program of that name from
// whatever folder the program is in, the order folder. Nothing when no
// folder holds an executable file of that name.
std::optional<std::string> commandFile(const std::string& word, const char* searchPath);

}  // namespace quillon
