#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/mail_channel.h"
#include "core/program_state.h"
#include "platform/commands/output_wait.h"
#include "platform/mail/mime_mail.h"

namespace quillon {

// The mail channel a setting of QUILLON_MAIL names, read as QUILLON_PRINTER
// is: none or empty, the system's mail submission program
// ("/usr/sbin/sendmail -t -oi"); "|command words", that command; anything
// else, the path of a file each message is written to, "%f" standing for
// the order's name ("%f.eml"). The channel writes its messages with the
// writer that `writer` finds.
std::unique_ptr<MailChannel> mailChannelFor(
    const std::optional<std::string>& setting, MimeWriterSource writer,
    std::chrono::milliseconds timeout = defaultOutputTimeout);

// The mail channel of the running program, chosen by QUILLON_MAIL, with the
// printer's time-out (QUILLON_PRINTER_TIMEOUT): its commands are run as the
// printer's are. Its waits end on the stop signals once their handlers are
// installed.
std::unique_ptr<MailChannel> makeMailChannel(MimeWriterSource writer);

// QUILLON_MAIL_TO and QUILLON_MAIL_FROM as the program starts with them.
MailAddresses mailAddressesFromEnvironment();

}  // namespace quillon
