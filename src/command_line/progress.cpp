#include "command_line/progress.h"

namespace quillon {

void Progress::show() {
  const std::string line = "quillon: " + std::to_string(count_) + " " + what_;
  err_ << '\r' << line << std::flush;
  shownLength_ = line.size();
}

void Progress::done() {
  if (shownLength_ == 0) return;
  err_ << '\r' << std::string(shownLength_, ' ') << '\r' << std::flush;
  shownLength_ = 0;
}

}  // namespace quillon
