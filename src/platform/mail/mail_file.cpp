#include "platform/mail/mail_file.h"

#include <unistd.h>

#include <utility>

#include "core/failure.h"
#include "platform/commands/output_wait.h"
#include "platform/system/own_address.h"
#include "platform/system/path_template.h"
#include "platform/system/system_errors.h"

namespace quillon {

FileMail::FileMail(std::string pathTemplate, MimeWriterSource writer)
    : MimeMail(std::move(writer)), pathTemplate_(std::move(pathTemplate)) {}

void FileMail::beginMessage(const std::string& orderFileName) {
  writer();
  abandonMessage();
  path_ = expandPathTemplate(pathTemplate_, orderFileName);
}

// The file is made at the first byte, so a fault making it is the fault of
// a write, which Resume repeats. Each write goes to its place in the
// message: a write repeated after a full disk leaves every byte once.
void FileMail::write(std::string_view bytes) {
  // A stop signal gives the message up at its next block.
  throwIfStopSignalled();
  if (!file_) file_.emplace(path_, errors::deviceUnavailable);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto wrote = retryInterrupted([&] {
      return ::pwrite(file_->fd(), bytes.data() + done, bytes.size() - done,
                      static_cast<off_t>(written_ + done));
    });
    if (wrote < 0) {
      throw Failure(diskFullOr(errno, errors::deviceIoError), "writing", path_);
    }
    done += static_cast<std::size_t>(wrote);
  }
  written_ += bytes.size();
}

void FileMail::endMessage() {
  throwIfStopSignalled();
  if (!file_) file_.emplace(path_, errors::deviceUnavailable);
  file_->replace();
  file_.reset();
}

void FileMail::abandonMessage() {
  file_.reset();
  written_ = 0;
}

std::string FileMail::sentTo() const {
  return "written to " + path_;
}

AddressList FileMail::ownSender() {
  return {{Mailbox{"", operatorMailAddress()}}};
}

}  // namespace quillon
