#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/wait_line.h"

namespace quillon {

struct Context;

// One message on its way to the mail channel. Its bytes are gathered in
// blocks and handed over a block at a time and at `finish`, each hand-over
// through the error handler, so Resume repeats it. While it lives, the
// channel's waits show on row 24 (WaitLine, in the mail system's words),
// and ESC there gives the message up. A message that does not reach
// `finish` (ESC or Abort at the error screen, ESC at the wait line, a
// stop signal, a fault while the order file is read) is abandoned: the
// channel hands none of it on.
class OutgoingMail {
 public:
  static constexpr std::size_t blockSize = 64 * 1024;

  OutgoingMail(Context& ctx, const std::string& orderFileName);
  ~OutgoingMail();
  OutgoingMail(const OutgoingMail&) = delete;
  OutgoingMail& operator=(const OutgoingMail&) = delete;

  void write(std::string_view bytes);
  // Hands the rest over and ends the message: it is sent once this returns.
  void finish();

 private:
  // Runs a step of the channel through the error handler; a message left
  // from the error screen is given up.
  template <class Step>
  void step(Step&& channelStep);
  void handOver();

  Context& ctx_;
  WaitLine waitLine_;
  std::string block_;
  bool finished_ = false;
  bool givenUp_ = false;
};

}  // namespace quillon
