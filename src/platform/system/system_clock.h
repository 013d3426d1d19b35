#pragma once

#include "core/clock.h"

namespace quillon {

// The local date and time of the machine.
class SystemClock : public Clock {
 public:
  DateTime now() override;
};

}  // namespace quillon
