#pragma once

#include <string>
#include <vector>

#include "ui/console.h"

namespace quillon {

// The console of a command: nobody looks at it and nobody types. What a
// command still draws (a stop message, the line that tells what became of
// a mail message) goes into its screen model. Each wait for a key notes the
// words of the message area (rows 22 to 24) as they stand, what the
// operator would have read before pressing the key, and is answered at once
// with ESC, which no screen asks about again: a prompt returns to the main
// menu, a pause goes on. So a command never waits for a key, and tells
// those words on its output instead.
class UnattendedConsole : public Console {
 public:
  void beep() override {}
  std::optional<Key> pollKey() override { return std::nullopt; }
  Key waitKey() override;

  // The words noted at the waits so far, a line each, without the screen's
  // own calls to press a key.
  const std::vector<std::string>& told() const { return told_; }

 private:
  std::vector<std::string> told_;
};

}  // namespace quillon
