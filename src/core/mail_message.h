#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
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

// A mailbox as a header line names it: its address, a local part and a
// domain ("maps@example.org", ASCII), and the name shown with it, if any
// ("Depot, Map", any letters: the message encodes them).
struct Mailbox {
  std::string name;
  std::string address;
  bool operator==(const Mailbox&) const = default;
};

// Mailboxes under a name of their own ("Depot: a@example.org,
// b@example.org;").
struct MailboxGroup {
  std::string name;
  std::vector<Mailbox> members;
  bool operator==(const MailboxGroup&) const = default;
};

// The addresses of one header line, in order, as the mail library read
// them from a setting and as the message carries them.
struct AddressList {
  std::vector<std::variant<Mailbox, MailboxGroup>> entries;

  bool operator==(const AddressList&) const = default;
  // Every mailbox, those of the groups among them, in order: whom the line
  // names.
  std::vector<Mailbox> mailboxes() const {
    std::vector<Mailbox> all;
    for (const auto& entry : entries) {
      if (const auto* mailbox = std::get_if<Mailbox>(&entry)) {
        all.push_back(*mailbox);
      } else {
        const auto& members = std::get<MailboxGroup>(entry).members;
        all.insert(all.end(), members.begin(), members.end());
      }
    }
    return all;
  }
};

// A setting of addresses (QUILLON_MAIL_TO, QUILLON_MAIL_FROM) as the mail
// library reads it by RFC 5322: the addresses it read, and the part of the
// setting it could not read as addresses, from where it gave up (";c@d.org"
// of "a@b.org;c@d.org"); that part is empty when it read the setting whole.
struct AddressReading {
  AddressList list;
  std::string unread;
};

struct MessageHeaders {
  DateTime date;     // local time with its offset from UTC
  AddressList from;  // none: no From line, the mail system puts its own
  AddressList to;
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
