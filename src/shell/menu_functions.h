#pragma once

#include "core/context.h"

namespace quillon {

using MenuFunction = void (*)(Context&);

// The function of a main menu number 1 to 8; nothing for a number whose
// function the program does not have.
MenuFunction menuFunction(int number);

}  // namespace quillon
