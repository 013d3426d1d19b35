#include "print/outgoing_mail.h"

#include "core/attempt.h"

namespace quillon {

OutgoingMail::OutgoingMail(Context& ctx, const std::string& orderFileName)
    : ctx_(ctx), waitLine_(ctx.console, mailWaitText) {
  block_.reserve(blockSize);
  step([&] { ctx_.mail.beginMessage(orderFileName); });
  ctx_.mail.watchWaits(&waitLine_);
}

OutgoingMail::~OutgoingMail() {
  if (!finished_ && !givenUp_) ctx_.mail.abandonMessage();
  waitLine_.waitOver();
  ctx_.mail.watchWaits(nullptr);
}

void OutgoingMail::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t taken = std::min(bytes.size(), blockSize - block_.size());
    block_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (block_.size() == blockSize) handOver();
  }
}

void OutgoingMail::finish() {
  handOver();
  step([&] { ctx_.mail.endMessage(); });
  finished_ = true;
  waitLine_.waitOver();
}

void OutgoingMail::handOver() {
  if (block_.empty()) return;
  step([&] { ctx_.mail.write(block_); });
  block_.clear();
}

template <class Step>
void OutgoingMail::step(Step&& channelStep) {
  try {
    attempt(ctx_, channelStep);
  } catch (...) {
    givenUp_ = true;
    block_.clear();
    ctx_.mail.abandonMessage();
    waitLine_.waitOver();
    throw;
  }
}

}  // namespace quillon
