#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <version>

#include "files/platform.h"
#include "shell/context.h"
#include "shell/failure.h"

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace quillon {

// Where a step was called from; the error screen shows its line.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// clang 14 with libstdc++ (the fuzz build) has no std::source_location.
struct SourceLocation {
  static constexpr SourceLocation current(unsigned line = __builtin_LINE()) { return {line}; }
  constexpr unsigned line() const { return line_; }
  unsigned line_ = 0;
};
#endif

// Thrown by the abort choice of the error screen. Unwinding closes every
// open file; `main` restores the terminal and prints the report.
struct ProgramAbort {
  std::string report;  // the error screen's text
};

// Shows the error screen for a failure other than a missing file and asks
// the operator. Returns when the operator resumes; throws ProgramAbort on
// abort and ReturnToMainMenu on ESC.
void handleFailure(Context& ctx, int errorNumber, unsigned location);

// Runs one platform step. A missing file (53) clears `fileFound` and the
// program goes on after the step (a non-void step then gives its empty
// value); any other failure goes to the error handler, and Resume runs the
// step again from its beginning.
template <class Step>
auto attempt(Context& ctx, Step&& step, SourceLocation where = SourceLocation::current()) {
  using Result = std::invoke_result_t<Step&>;
  for (;;) {
    try {
      return step();
    } catch (const Failure& failure) {
      if (failure.number() == errors::fileNotFound) {
        ctx.state.fileFound = false;
        if constexpr (std::is_void_v<Result>) {
          return;
        } else {
          return Result{};
        }
      }
      handleFailure(ctx, failure.number(), where.line());
    }
  }
}

// Sets `fileFound` and opens the file for reading. When the file does not
// exist `fileFound` becomes false and nothing is open; otherwise the open
// file is the caller's.
std::unique_ptr<InputFile> probeFile(Context& ctx, const std::string& name,
                                     SourceLocation where = SourceLocation::current());

}  // namespace quillon
