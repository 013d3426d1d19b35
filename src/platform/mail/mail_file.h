#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/mail/mime_mail.h"
#include "platform/system/replacing_file.h"

namespace quillon {

// A mail channel for an office without a mail system: each message is
// written to a file, which any mail program opens (a path ending in
// ".eml"). The path is a template: "%f" is the order file's name without
// ".ORD", "%%" a "%" ("%f.eml" leaves "MAP8142.eml"). The message takes the
// file's place in one step once it is whole (ReplacingFile), so the path
// never holds part of a message; one given up leaves the path as it was. A
// folder that is missing or may not be written is error 68, a full disk 61;
// Resume writes the failed bytes again at their place.
class FileMail : public MimeMail {
 public:
  FileMail(std::string pathTemplate, MimeWriterSource writer);

  void beginMessage(const std::string& orderFileName) override;
  void write(std::string_view bytes) override;
  void endMessage() override;
  void abandonMessage() override;
  std::string sentTo() const override;
  // A file has no mail system to put a sender in: without one set, the
  // message is the operator's, login name at this machine's domain name, as
  // a mail submission program would make it.
  AddressList ownSender() override;

 private:
  std::string pathTemplate_;
  std::string path_;
  std::optional<ReplacingFile> file_;
  std::uint64_t written_ = 0;
};

}  // namespace quillon
