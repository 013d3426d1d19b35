#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/documents/module/mime_message.h"

namespace quillon::testing {

// A mail channel that keeps the messages it was sent, written as the real
// channels write them, and can fail on demand as a mail command does: the
// failed step is repeated by Resume, and a message that then gets through
// is kept whole.
class FakeMail : public MimeMail {
 public:
  FakeMail() : MimeMail(linkedMimeWriter()) {}

  void beginMessage(const std::string& orderFileName) override;
  void write(std::string_view bytes) override;
  void endMessage() override;
  void abandonMessage() override;
  std::string sentTo() const override { return "handed to the mail system"; }
  void watchWaits(WaitWatcher* watcher) override { watcher_ = watcher; }

  // The next `times` writes fail with the error number; so do the next
  // `times` ends of a message, which a command does by exiting with a
  // status other than 0.
  void failNextWrites(int errorNumber, int times = 1);
  void failNextEnds(int errorNumber, int times = 1);

  // Done at every write before it takes its bytes (a wait, a change of the
  // order file while the message is on its way).
  std::function<void(FakeMail&)> beforeWrite;

  std::vector<std::string> sent;  // the messages taken, whole
  std::string orderFileName;      // of the last message begun
  std::string pending;            // the bytes of the message on its way
  int begun = 0;
  int abandoned = 0;
  int writes = 0;  // the writes that took their bytes
  WaitWatcher* watcher_ = nullptr;

 private:
  int writeFailures_ = 0;
  int endFailures_ = 0;
  int errorNumber_ = 0;
};

}  // namespace quillon::testing
