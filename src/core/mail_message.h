#pragma once

#include <cstddef>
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

// How a part's content travels in the message, which stays 7-bit.
enum class Transfer {
  // As it is: lines of ASCII text for a person to read.
  sevenBit,
  // Quoted-printable: every byte arrives as it is, the blanks that end a
  // line and bytes outside ASCII among them, through gateways and clients
  // that strip trailing white space or take only ASCII.
  quotedPrintable,
};

// One part of the message, plain text: in the body, or an attachment when it
// has a file name.
struct MessagePart {
  PartContent& content;
  std::string fileName;  // empty: shown as the message's text
  Transfer transfer = Transfer::sevenBit;
};

struct MessageHeaders {
  DateTime date;     // local time with its offset from UTC
  std::string from;  // empty: no From line, the mail system puts its own
  std::string to;    // one address or more, separated by commas
  std::string subject;
};

// A mail message as the program describes it: whom it is for, what it is
// about, and its parts, each plain text. The mail channel writes it in the
// form of Internet mail.
struct MailMessage {
  MessageHeaders headers;
  std::vector<MessagePart> parts;
};

}  // namespace quillon
