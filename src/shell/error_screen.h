#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/attempt.h"

namespace quillon {

// Thrown by the abort choice of the error screen. Unwinding closes every
// open file; `main` restores the terminal and prints the report.
struct ProgramAbort {
  std::string report;  // the error screen's text
};

// The text the error screen shows for an error number that has one, e.g.
// "Disk is Full"; the others are shown through the generic lines, with the
// location of the failing step.
std::optional<std::string_view> errorText(int errorNumber);

// The failure handler of the running program. It shows the error screen for
// a failure other than a missing file and asks the operator: returns when the
// operator resumes, throws ProgramAbort on abort and ReturnToMainMenu on ESC.
class ErrorScreen : public FailureHandler {
 public:
  void handleFailure(Context& ctx, const Failure& failure, unsigned line) override;
};

}  // namespace quillon
