#include "platform/mail/mail_command.h"

#include <utility>

#include "core/failure.h"

namespace quillon {

std::vector<std::string> systemMailCommand() {
  return {"/usr/sbin/sendmail", "-t", "-oi"};
}

CommandMail::CommandMail(std::vector<std::string> words, std::chrono::milliseconds timeout,
                         MimeWriterSource writer)
    : MimeMail(std::move(writer)),
      noCommand_(words.empty()),
      command_(std::move(words), timeout, "sending through") {}

// A message left unended before (the program gave it up on its way out of
// a step) is not part of the new one.
void CommandMail::beginMessage(const std::string& /*orderFileName*/) {
  writer();
  command_.abandonRun();
}

void CommandMail::write(std::string_view bytes) {
  if (noCommand_) throw Failure(errors::deviceUnavailable, "starting the mail command", "");
  command_.write(bytes);
}

void CommandMail::endMessage() {
  command_.endRun();
}

void CommandMail::abandonMessage() {
  command_.abandonRun();
}

std::string CommandMail::sentTo() const {
  return "handed to the mail system";
}

void CommandMail::watchWaits(WaitWatcher* watcher) {
  command_.watchWaits(watcher);
}

}  // namespace quillon
