#include "support/fake_mail.h"

#include "core/failure.h"

namespace quillon::testing {

void FakeMail::beginMessage(const std::string& name) {
  orderFileName = name;
  pending.clear();
  ++begun;
}

void FakeMail::write(std::string_view bytes) {
  if (beforeWrite) beforeWrite(*this);
  if (writeFailures_ > 0) {
    --writeFailures_;
    throw Failure(errorNumber_, "sending through", "fake-mail");
  }
  pending += bytes;
  ++writes;
}

void FakeMail::endMessage() {
  if (endFailures_ > 0) {
    --endFailures_;
    throw Failure(errorNumber_, "sending through", "fake-mail").saying("refused");
  }
  sent.push_back(pending);
  pending.clear();
}

void FakeMail::abandonMessage() {
  pending.clear();
  ++abandoned;
}

void FakeMail::failNextWrites(int errorNumber, int times) {
  errorNumber_ = errorNumber;
  writeFailures_ = times;
}

void FakeMail::failNextEnds(int errorNumber, int times) {
  errorNumber_ = errorNumber;
  endFailures_ = times;
}

}  // namespace quillon::testing
