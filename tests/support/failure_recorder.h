#pragma once

#include <optional>

#include "core/attempt.h"
#include "core/failure.h"
#include "core/return_to_main_menu.h"

namespace quillon::testing {

// A failure handler that keeps the failure a step reported, with the step
// it names, and ends the function as ESC at the error prompt does.
class FailureRecorder : public FailureHandler {
 public:
  void handleFailure(Context&, const Failure& failure, unsigned) override {
    reported = failure;
    returnToMainMenu();
  }
  std::optional<Failure> reported;
};

}  // namespace quillon::testing
