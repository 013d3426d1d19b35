#pragma once

#include <string_view>

namespace quillon {

// The printer: a byte stream. One print run is the bytes between two calls
// of endRun, so a spooler can take each run as one job. Faults are thrown as
// a Failure with the error number.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void endRun() = 0;
};

}  // namespace quillon
