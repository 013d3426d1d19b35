#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"

namespace quillon {

// The order file an argument names, as the screens' prompts take a name:
// the seven characters "MAP" and four more, with ".ORD" or without, small
// letters typed as capitals; nothing for what names no order file.
std::optional<std::string> orderFileArgument(std::string_view argument);

// The order files of the folder, oldest first: by the Julian date in their
// names, its year digit read as the latest year of the last ten that ends
// in it; names without a date after them, by name.
std::vector<std::string> orderFilesOldestFirst(Context& ctx);

// The files an argument list names, or every order file oldest first when
// it names none. A name that is no order file's is refused, as is a file
// that does not exist.
std::vector<std::string> namedOrderFiles(Context& ctx, const std::vector<std::string>& arguments);

}  // namespace quillon
