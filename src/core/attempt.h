#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <version>

#include "core/context.h"
#include "core/failure.h"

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

// What the program does with a failure other than a missing file. It
// returns when the operator chooses to run the step again; any other answer
// leaves by an exception (the return to the main menu, or the end of the
// program). `line` is the source line of the failing step; the failure
// itself says what the step was doing and to which file.
class FailureHandler {
 public:
  virtual ~FailureHandler() = default;
  virtual void handleFailure(Context& ctx, const Failure& failure, unsigned line) = 0;
};

// Runs one platform step. A missing file (53) clears `fileFound` and the
// program goes on after the step (a non-void step then gives its empty
// value); any other failure goes to the failure handler, and Resume runs the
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
      ctx.failures.handleFailure(ctx, failure, where.line());
    }
  }
}

// Sets `fileFound` and opens the file for reading. When the file does not
// exist `fileFound` becomes false and nothing is open; otherwise the open
// file is the caller's.
std::unique_ptr<InputFile> probeFile(Context& ctx, const std::string& name,
                                     SourceLocation where = SourceLocation::current());

}  // namespace quillon
