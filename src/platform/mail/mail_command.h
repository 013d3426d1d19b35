#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/commands/command_printer.h"
#include "platform/mail/mime_mail.h"

namespace quillon {

// The mail system's submission program for a mail channel that names none:
// the interface every Linux mail transfer agent installs (exim4, postfix,
// msmtp-mta, nullmailer). "-t" takes the recipients from the message's
// header, "-oi" keeps a line of a single dot from ending it.
std::vector<std::string> systemMailCommand();

// A mail channel that hands each message to a command on its standard
// input, the command run as a printer command is (CommandPrinter): without
// a shell, looked up in PATH's absolute folders, waited for with the
// time-out counted from the last byte it took, its last line of error
// output kept for the error report. A message given up ends the command
// before its input is closed, and a mail submission program submits only
// at the end of its input, so part of a message is never sent. Resume after
// a failure hands the whole message to a fresh command.
class CommandMail : public MimeMail {
 public:
  CommandMail(std::vector<std::string> words, std::chrono::milliseconds timeout,
              MimeWriterSource writer);

  void beginMessage(const std::string& orderFileName) override;
  void write(std::string_view bytes) override;
  void endMessage() override;
  void abandonMessage() override;
  std::string sentTo() const override;
  void watchWaits(WaitWatcher* watcher) override;

 private:
  bool noCommand_;
  CommandPrinter command_;
};

}  // namespace quillon
