#include "support/mail_reading.h"

#include <gmime/gmime.h>

#include <memory>

namespace quillon::testing {

namespace {

struct ObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, ObjectRelease>;

std::string text(const char* value) {
  return value ? value : "";
}

std::string owned(char* value) {
  std::string copy = text(value);
  g_free(value);
  return copy;
}

std::string decodedContent(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr) return {};
  Owned<GMimeStream> memory(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(content, memory.get());
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

ReadPart readPart(GMimeObject* object) {
  ReadPart part;
  part.mimeType = owned(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object)));
  part.charset = text(g_mime_object_get_content_type_parameter(object, "charset"));
  part.encoding = text(g_mime_object_get_header(object, "Content-Transfer-Encoding"));
  part.disposition = text(g_mime_object_get_disposition(object));
  if (GMIME_IS_PART(object)) {
    part.fileName = text(g_mime_part_get_filename(GMIME_PART(object)));
    part.content = decodedContent(GMIME_PART(object));
  }
  return part;
}

}  // namespace

std::string ReadMessage::header(const std::string& name) const {
  const auto found = headers.find(name);
  return found == headers.end() ? "" : found->second;
}

ReadMessage readMailMessage(const std::string& bytes) {
  g_mime_init();
  ReadMessage read;
  Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
  Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
  Owned<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!message) return read;
  read.parsed = true;
  // The header block read as it stands, up to the first empty line: GMime
  // keeps the body's own headers (Content-Type) with the body.
  const std::size_t blockEnd = bytes.find("\r\n\r\n");
  std::string name;
  for (const auto& line : crlfLines(bytes.substr(0, blockEnd))) {
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      read.headers.find(name)->second += line;
      continue;
    }
    const std::size_t colon = line.find(':');
    name = line.substr(0, colon);
    read.headers.emplace(name, colon == std::string::npos ? "" : line.substr(colon + 1));
  }
  for (auto& [header, value] : read.headers) {
    value = owned(g_mime_utils_header_unfold(value.c_str()));
    value.erase(0, value.find_first_not_of(' '));
  }
  read.messageId = text(g_mime_message_get_message_id(message.get()));
  GMimeObject* body = g_mime_message_get_mime_part(message.get());
  if (body == nullptr) return read;
  read.mimeType = owned(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(body)));
  if (GMIME_IS_MULTIPART(body)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(body);
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
      read.parts.push_back(readPart(g_mime_multipart_get_part(multipart, i)));
    }
  }
  return read;
}

namespace {

void addMailboxes(InternetAddressList* list, std::vector<ReadMailbox>& into) {
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      addMailboxes(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), into);
    } else {
      into.push_back({text(internet_address_get_name(address)),
                      text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))});
    }
  }
}

}  // namespace

std::vector<ReadMailbox> readMailboxes(const std::string& headerValue) {
  g_mime_init();
  std::vector<ReadMailbox> mailboxes;
  Owned<InternetAddressList> list(internet_address_list_parse(nullptr, headerValue.c_str()));
  if (list) addMailboxes(list.get(), mailboxes);
  return mailboxes;
}

std::vector<std::string> addressesOf(const std::string& headerValue) {
  std::vector<std::string> addresses;
  for (const auto& mailbox : readMailboxes(headerValue)) addresses.push_back(mailbox.address);
  return addresses;
}

std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

bool onlyCrlfLineEnds(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return true;
}

}  // namespace quillon::testing
