/*
 * Checks the reading of mail address settings and the writing of them back. A table pairs each
 * setting with the list and the remainder that readMailAddresses must return. A second test passes
 * a list it has read through appendAddresses and GMime's own formatting, then reads the resulting
 * line again, so reading and writing have to agree.
 */
#include "platform/documents/module/mime_addresses.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct ReadCase {
  const char* setting;
  AddressList list;
  std::string unread;
};

// GMime reads the settings as RFC 5322 does: a comma in a quoted name is
// the name's, a group is its members, and what it cannot read is left.
TEST(MimeAddresses, SettingsAreReadAsRfc5322ReadsThem) {
  const ReadCase cases[] = {
      {"orders@example.org", {{Mailbox{"", "orders@example.org"}}}, ""},
      {"\"Depot, Map\" <maps@example.org>, orders@example.net",
       {{Mailbox{"Depot, Map", "maps@example.org"}, Mailbox{"", "orders@example.net"}}},
       ""},
      {"\"Smith, J.\" <js@example.org>", {{Mailbox{"Smith, J.", "js@example.org"}}}, ""},
      {"Map Desk <maps@example.org>,orders@example.org",
       {{Mailbox{"Map Desk", "maps@example.org"}, Mailbox{"", "orders@example.org"}}},
       ""},
      {"Depot: a@example.org, b@example.org;",
       {{MailboxGroup{"Depot", {{"", "a@example.org"}, {"", "b@example.org"}}}}},
       ""},
      {"J\xC3\xBCrgen Gro\xC3\x9F <jg@example.org>",
       {{Mailbox{"J\xC3\xBCrgen Gro\xC3\x9F", "jg@example.org"}}},
       ""},
      {"a@b.org;c@d.org", {{Mailbox{"", "a@b.org"}}}, ";c@d.org"},
      {"@", {}, "@"},
      {"a@", {}, "a@"},
      {"<a@b.org", {}, "<a@b.org"},
      {"Map Desk <maps@example.org", {}, "Map Desk <maps@example.org"},
      // No domain: read as a mailbox, which the program then refuses.
      {"orders", {{Mailbox{"", "orders"}}}, ""},
  };
  for (const ReadCase& c : cases) {
    const AddressReading reading = readMailAddresses(c.setting);
    EXPECT_EQ(reading.list, c.list) << c.setting;
    EXPECT_EQ(reading.unread, c.unread) << c.setting;
  }
}

TEST(MimeAddresses, WhatIsReadIsWrittenBackWithNamesEncoded) {
  const AddressReading reading = readMailAddresses(
      "\"Depot, Map\" <maps@example.org>, J\xC3\xBCrgen <jg@example.org>, Team: t@example.org;");
  ASSERT_EQ(reading.unread, "");
  // The test owns this list and the string made from it. The string is copied into line before
  // g_free, and the list is released with g_object_unref.
  InternetAddressList* list = internet_address_list_new();
  appendAddresses(list, reading.list);
  char* written = internet_address_list_to_string(list, nullptr, TRUE);
  const std::string line = written;
  g_free(written);
  g_object_unref(list);
  // "=?" opens an encoded word and "?=" closes it; the charset and encoding between them are not
  // pinned.
  EXPECT_TRUE(line.starts_with("\"Depot, Map\" <maps@example.org>, =?")) << line;
  EXPECT_NE(line.find("?= <jg@example.org>, Team: t@example.org;"), std::string::npos) << line;
  EXPECT_EQ(readMailAddresses(line).list, reading.list) << line;
}

}  // namespace
}  // namespace quillon
