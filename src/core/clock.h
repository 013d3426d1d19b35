#pragma once

namespace quillon {

// A moment as the system clock tells it, in local time.
struct DateTime {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int utcOffsetMinutes = 0;  // local time less UTC, e.g. -300 for New York in winter
};

// The system clock; tests set their own.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
};

}  // namespace quillon
