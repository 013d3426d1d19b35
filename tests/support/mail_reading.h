#pragma once

#include <map>
#include <string>
#include <vector>

namespace quillon::testing {

// One part of a mail message as GMime's parser reads it.
struct ReadPart {
  std::string mimeType;  // "text/plain"
  std::string charset;   // empty when none is given
  std::string encoding;  // the Content-Transfer-Encoding, e.g. "7bit"
  std::string disposition;
  std::string fileName;
  std::string content;  // decoded, as it stands in the part
};

// A mail message as GMime's parser reads it: the headers of its header
// block as they stand (unfolded), and its parts in order.
struct ReadMessage {
  bool parsed = false;
  std::multimap<std::string, std::string> headers;
  std::string mimeType;  // of the message's body, "multipart/mixed"
  std::string messageId;
  std::vector<ReadPart> parts;

  // The value of the one header of that name; "" when it has none.
  std::string header(const std::string& name) const;
  int count(const std::string& name) const { return static_cast<int>(headers.count(name)); }
};

ReadMessage readMailMessage(const std::string& bytes);

// A mailbox of an address header as a mail reader shows it: the name
// decoded (RFC 2047), and the address.
struct ReadMailbox {
  std::string name;
  std::string address;
  bool operator==(const ReadMailbox&) const = default;
};
// Every mailbox an address header's value names, those of its groups
// among them, in order.
std::vector<ReadMailbox> readMailboxes(const std::string& headerValue);
// Their addresses alone: whom a mail system sends the message to.
std::vector<std::string> addressesOf(const std::string& headerValue);

// The lines of a text split at CR LF; a last piece without a line end is a
// line of its own.
std::vector<std::string> crlfLines(const std::string& text);
// Whether every line break of the text is CR LF (no LF or CR alone).
bool onlyCrlfLineEnds(const std::string& text);

}  // namespace quillon::testing
