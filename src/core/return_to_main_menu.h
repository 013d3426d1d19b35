#pragma once

namespace quillon {

// Thrown to leave the running function from any depth; the main loop catches
// it and draws the main menu again. Files are closed by their owners on the
// way out.
struct ReturnToMainMenu {};

[[noreturn]] inline void returnToMainMenu() {
  throw ReturnToMainMenu{};
}

}  // namespace quillon
