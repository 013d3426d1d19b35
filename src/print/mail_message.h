#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"

namespace quillon {

// The content of one part of a message, read in order a block at a time,
// lines ending with LF: the message's own line ends are put in as it is
// written.
class PartContent {
 public:
  virtual ~PartContent() = default;
  // Puts the next bytes of the content, at most `size`, into the buffer and
  // returns how many; 0 at the end.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// One part of the message, plain text: in the body, or an attachment when it
// has a file name.
struct MessagePart {
  PartContent& content;
  std::string fileName;  // empty: shown as the message's text
  // Whether the content holds bytes outside ASCII: it is then sent
  // quoted-printable, so that the message stays 7-bit and the bytes arrive
  // as they are.
  bool eightBit = false;
};

struct MessageHeaders {
  DateTime date;     // local time with its offset from UTC
  std::string from;  // empty: no From line, the mail system puts its own
  std::string to;    // one address or more, separated by commas
  std::string subject;
};

// Writes an Internet mail message (RFC 5322 with MIME, 7-bit, CR LF line
// ends): Date, From, To, Subject, a Message-ID of its own, MIME-Version and
// a multipart/mixed body of the parts in order, each text/plain. The bytes
// go to `output` as they are made, so a message of any length takes no
// more memory than a short one. A fault while a part's content is read or
// the bytes are taken ends the writing and leaves by its exception.
void writeMailMessage(const MessageHeaders& headers, const std::vector<MessagePart>& parts,
                      const std::function<void(std::string_view bytes)>& output);

}  // namespace quillon
