/*
 * Chooses the mail channel by the first character of one environment setting. makeMailChannel
 * reads the environment and mailChannelFor decides from its arguments alone, so the choice can be
 * made without touching the environment. The sender and recipient texts are read separately.
 */
#include "platform/mail/mail_setting.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/commands/command_setting.h"
#include "platform/mail/mail_command.h"
#include "platform/mail/mail_file.h"

namespace quillon {

namespace {

std::string environmentText(const char* name) {
  // getenv gives null for an unset variable, from which no std::string may be built.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::unique_ptr<MailChannel> mailChannelFor(const std::optional<std::string>& setting,
                                            MimeWriterSource writer,
                                            std::chrono::milliseconds timeout) {
  if (!setting || setting->empty()) {
    return std::make_unique<CommandMail>(systemMailCommand(), timeout, std::move(writer));
  }
  if (setting->front() == '|') {
    // "|msmtp -t" passes on "msmtp -t". If no words result, CommandMail throws at the first write,
    // not here.
    return std::make_unique<CommandMail>(commandWords(std::string_view(*setting).substr(1)),
                                         timeout, std::move(writer));
  }
  // Anything else is a path template, expanded at each beginMessage.
  return std::make_unique<FileMail>(*setting, std::move(writer));
}

std::unique_ptr<MailChannel> makeMailChannel(MimeWriterSource writer) {
  const char* setting = std::getenv("QUILLON_MAIL");
  return mailChannelFor(setting ? std::optional<std::string>(setting) : std::nullopt,
                        std::move(writer),
                        outputTimeoutFor(std::getenv("QUILLON_PRINTER_TIMEOUT")));
}

MailAddresses mailAddressesFromEnvironment() {
  return {environmentText("QUILLON_MAIL_TO"), environmentText("QUILLON_MAIL_FROM")};
}

}  // namespace quillon
