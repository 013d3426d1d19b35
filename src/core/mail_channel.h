#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/mail_message.h"
#include "core/wait_watcher.h"

namespace quillon {

// The mail system as the program sees it: the form in which a message is
// written (`compose`), and the way it leaves, one message at a time as its
// bytes between `beginMessage` and `endMessage`. A message counts as
// sent only once `endMessage` has returned, and a message given up never
// reaches anybody in part. Faults are thrown as a Failure with the error
// number; a write or an end of message that failed is repeated when the
// operator resumes, and the message that then gets through is whole.
class MailChannel {
 public:
  virtual ~MailChannel() = default;
  // Writes the message as Internet mail (RFC 5322 with MIME, 7-bit, CR LF)
  // to `output`, its bytes as they are made, so a message of any length
  // takes no more memory than a short one. A fault while a part's content
  // is read or the bytes are taken ends the writing and leaves by its
  // exception.
  virtual void compose(const MailMessage& message,
                       const std::function<void(std::string_view bytes)>& output) = 0;
  // Reads a setting of addresses as the message's header line will carry
  // them, with the library that writes the message, so that what is
  // checked is what is sent. A library that cannot be had is a Failure.
  virtual AddressReading readAddresses(const std::string& setting) = 0;
  // The sender of a message for which none is set: none where the mail
  // system puts its own, as a mail submission program does.
  virtual AddressList ownSender() { return {}; }
  // A new message, of the order file named (e.g. "MAP8142.ORD").
  virtual void beginMessage(const std::string& orderFileName) = 0;
  virtual void write(std::string_view bytes) = 0;
  // Hands the message over; it has been taken and accepted once this returns.
  virtual void endMessage() = 0;
  // The operator gave the message up, or the program is ending: nothing of
  // it is handed on, and a command that took part of it is ended before it
  // could take that part for a whole message.
  virtual void abandonMessage() = 0;
  // What became of the last message sent, as the operator is told it, e.g.
  // "handed to the mail system" or "written to MAP8142.eml".
  virtual std::string sentTo() const = 0;
  // The watcher that each wait for the mail system tells how long it has
  // lasted from now on; none, nobody.
  virtual void watchWaits(WaitWatcher* /*watcher*/) {}
};

}  // namespace quillon
