#include "platform/system/system_clock.h"

#include <ctime>

namespace quillon {

DateTime SystemClock::now() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  // tm_gmtoff (glibc, the BSDs) is the offset in force at that moment.
  return DateTime{local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec,
                  static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace quillon
