#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "core/mail_channel.h"
#include "core/mail_message.h"

namespace quillon {

// The function that writes a message as Internet mail (writeMimeMessage).
using MimeWriter = void (*)(const MailMessage& message,
                            const std::function<void(std::string_view bytes)>& output);

// Where a mail channel gets that function the first time it needs it: the
// program loads it with the MIME library when its first message begins
// (DocumentsLoader); a program that links the library hands it on as it is.
using MimeWriterSource = std::function<MimeWriter()>;

// What every mail channel of the program shares: its messages are written
// by the MIME writer.
class MimeMail : public MailChannel {
 public:
  explicit MimeMail(MimeWriterSource source) : source_(std::move(source)) {}

  void compose(const MailMessage& message,
               const std::function<void(std::string_view bytes)>& output) override {
    writer()(message, output);
  }

 protected:
  // The writer, found on first use. A channel asks for it as its message
  // begins, which the operator's retry covers: a writer that cannot be
  // found is a fault reported there, and Resume looks for it again.
  MimeWriter writer() {
    if (writer_ == nullptr) writer_ = source_();
    return writer_;
  }

 private:
  MimeWriterSource source_;
  MimeWriter writer_ = nullptr;
};

}  // namespace quillon
