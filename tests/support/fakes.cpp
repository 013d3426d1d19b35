#include "support/fakes.h"

#include "core/failure.h"

namespace quillon::testing {

void FakePrinter::write(std::string_view bytes) {
  if (failures_ > 0) {
    --failures_;
    throw Failure(errorNumber_, "injected");
  }
  printed += bytes;
  ++writes;
}

void FakePrinter::endRun() {
  ++runs;
}

void FakePrinter::abandonRun() {
  ++runs;
  ++abandoned;
}

void FakePrinter::failNextWrites(int errorNumber, int times) {
  errorNumber_ = errorNumber;
  failures_ = times;
}

}  // namespace quillon::testing
