#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "files/order_file.h"

namespace quillon::testing {

// A rule that applies `onMatch` to the first record that `matches` and copies
// every other record. The number of the first match is kept across calls, so
// a rewrite run again after a fault finds the same record; a rule serves one
// rewrite only.
inline RewriteRule firstMatchRule(
    std::function<bool(const std::string& recordText, int recordNumber)> matches,
    RewriteDecision onMatch) {
  auto found = std::make_shared<int>(0);
  return [matches = std::move(matches), onMatch = std::move(onMatch), found](
             const std::string& text, int number) {
    if (*found == 0 && matches(text, number)) *found = number;
    return *found == number ? onMatch : RewriteDecision{};
  };
}

}  // namespace quillon::testing
