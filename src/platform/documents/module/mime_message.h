#pragma once

#include <functional>
#include <string_view>

#include "core/mail_message.h"
#include "platform/documents/module/mime_addresses.h"
#include "platform/mail/mime_mail.h"

namespace quillon {

// Writes a message as Internet mail with GMime: Date, From (when there is a
// sender), To, Subject, a Message-ID of its own, MIME-Version and a
// multipart/mixed body of the parts in order, each text/plain, 7-bit or
// quoted-printable as the part asks, every line ending in CR LF.
// Each part's content is read while it is written and the bytes go to
// `output` as GMime makes them, so nothing of the message is held whole.
void writeMimeMessage(const MailMessage& message,
                      const std::function<void(std::string_view bytes)>& output);

// The writer as a program that links the MIME library finds it.
inline MimeWriterSource linkedMimeWriter() {
  return [] { return MimeWriter{&writeMimeMessage, &readMailAddresses}; };
}

}  // namespace quillon
