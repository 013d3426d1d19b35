#pragma once

#include <functional>

#include "core/failure.h"

namespace quillon::testing {

// What a step fails with, or a failure numbered 0 when it does not fail.
inline Failure failureOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const Failure& failure) {
    return failure;
  }
  return Failure(0);
}

// The error number a step fails with; 0 when it does not fail.
inline int errorOf(const std::function<void()>& step) {
  return failureOf(step).number();
}

}  // namespace quillon::testing
