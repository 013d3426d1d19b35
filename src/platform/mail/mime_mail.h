#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/mail_channel.h"
#include "core/mail_message.h"

namespace quillon {

// What the MIME library does for the mail channels: it writes a message as
// Internet mail (writeMimeMessage), and reads a setting of addresses as the
// message's header lines will carry them (readMailAddresses).
struct MimeWriter {
  void (*message)(const MailMessage& message,
                  const std::function<void(std::string_view bytes)>& output) = nullptr;
  AddressReading (*addresses)(const std::string& setting) = nullptr;
};

// Where a mail channel gets those functions the first time it needs them:
// the program loads them with the MIME library when it first reads
// addresses or a message begins (DocumentsLoader); a program that links the
// library hands them on as they are.
using MimeWriterSource = std::function<MimeWriter()>;

// What every mail channel of the program shares: its messages are written,
// and its addresses read, by the MIME writer.
class MimeMail : public MailChannel {
 public:
  explicit MimeMail(MimeWriterSource source) : source_(std::move(source)) {}

  void compose(const MailMessage& message,
               const std::function<void(std::string_view bytes)>& output) override {
    writer().message(message, output);
  }
  AddressReading readAddresses(const std::string& setting) override {
    return writer().addresses(setting);
  }

 protected:
  // The writer, found on first use. A channel asks for it as its message
  // begins, and the addresses are read before, both steps that the
  // operator's retry covers: a writer that cannot be found is a fault
  // reported there, and Resume looks for it again.
  const MimeWriter& writer() {
    if (!writer_) writer_ = source_();
    return *writer_;
  }

 private:
  MimeWriterSource source_;
  std::optional<MimeWriter> writer_;
};

}  // namespace quillon
