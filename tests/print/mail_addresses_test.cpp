#include "print/mail_addresses.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

AddressReading readAs(std::vector<std::variant<Mailbox, MailboxGroup>> entries,
                      std::string unread = "") {
  return {{std::move(entries)}, std::move(unread)};
}

TEST(MailAddresses, AControlCharacterIsRefusedBeforeTheSettingIsRead) {
  EXPECT_EQ(controlCharacterFault("orders@example.org\nBcc: all@example.org"),
            "Not an address: \"orders@example.org^JBcc: all@example.org\"");
  EXPECT_EQ(controlCharacterFault("a@b.org,\tc@d.org"), "Not an address: \"a@b.org,^Ic@d.org\"");
  EXPECT_EQ(controlCharacterFault("orders@example.org\x7F"),
            "Not an address: \"orders@example.org^?\"");
  EXPECT_EQ(controlCharacterFault("\"Depot, Map\" <maps@example.org>, J\xC3\xBCrgen <j@x.org>"),
            std::nullopt);
}

// The reading is the library's; what it may not be for a header line is
// the program's rule.
TEST(MailAddresses, AReadingMustBeWholeMailboxesAndOneSender) {
  struct Case {
    const char* name;
    AddressReading reading;
    AddressRole role;
    std::optional<std::string> fault;
  };
  const Mailbox maps{"Depot, Map", "maps@example.org"};
  const Mailbox orders{"", "orders@example.net"};
  const Case cases[] = {
      {"two mailboxes", readAs({maps, orders}), AddressRole::recipients, std::nullopt},
      {"a group", readAs({MailboxGroup{"Depot", {maps, orders}}}), AddressRole::recipients,
       std::nullopt},
      {"an empty group beside a mailbox", readAs({MailboxGroup{"none", {}}, orders}),
       AddressRole::recipients, std::nullopt},
      {"a name outside ASCII", readAs({Mailbox{"J\xC3\xBCrgen", "j@example.org"}}),
       AddressRole::sender, std::nullopt},
      {"not read whole", readAs({Mailbox{"", "a@b.org"}}, ";c@d.org"), AddressRole::recipients,
       "Not an address: \";c@d.org\""},
      {"no mailbox at all", readAs({MailboxGroup{"undisclosed-recipients", {}}}),
       AddressRole::recipients, "Not an address: \"SETTING\""},
      {"no domain", readAs({orders, Mailbox{"", "maps"}}), AddressRole::recipients,
       "Not an address: \"maps\""},
      {"no local part", readAs({Mailbox{"", "@example.org"}}), AddressRole::recipients,
       "Not an address: \"@example.org\""},
      {"an empty domain", readAs({Mailbox{"", "maps@"}}), AddressRole::recipients,
       "Not an address: \"maps@\""},
      {"an address outside ASCII", readAs({Mailbox{"", "j\xC3\xBCrgen@example.org"}}),
       AddressRole::recipients, "Not an address: \"j??rgen@example.org\""},
      {"two senders", readAs({maps, orders}), AddressRole::sender, "Not one address: \"SETTING\""},
      {"a group of one sender", readAs({MailboxGroup{"Depot", {maps}}}), AddressRole::sender,
       "Not one address: \"SETTING\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addressFault("SETTING", c.reading, c.role), c.fault) << c.name;
  }
}

std::vector<Mailbox> recipients(int count, const std::string& domain = "example.org") {
  std::vector<Mailbox> all;
  for (int i = 1; i <= count; ++i) {
    all.push_back({"Desk " + std::to_string(i), "desk" + std::to_string(i) + "@" + domain});
  }
  return all;
}

const std::string told = "Order MAP8142.ORD (3 items) handed to the mail system";

TEST(MailAddresses, TheRecipientsWholeOnOneRowWhereTheyFit) {
  EXPECT_EQ(toldRows(told, recipients(1), 52),
            std::vector<std::string>{told + " for desk1@example.org"});
}

// Past row 23, row 24 up to its room; an address that would not fit there
// whole is counted instead, with the others after it.
TEST(MailAddresses, OnTwoRowsTheFirstAddressesAndHowManyMore) {
  const auto two = toldRows(told, recipients(3), 52);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], told + " for desk1@example.org,");
  EXPECT_EQ(two[1], "desk2@example.org, desk3@example.org");

  const auto many = toldRows(told, recipients(40), 52);
  ASSERT_EQ(many.size(), 2u);
  EXPECT_EQ(many[0], told + " for desk1@example.org,");
  EXPECT_EQ(many[1], "desk2@example.org, desk3@example.org and 37 more");
  for (const auto& row : many) EXPECT_LE(row.size(), 80u) << row;
  EXPECT_LE(many[1].size(), 52u);
}

TEST(MailAddresses, AnAddressTooLongForEitherRowIsCountedNotCut) {
  const std::vector<Mailbox> long_{{"", std::string(90, 'x') + "@example.org"}};
  EXPECT_EQ(toldRows(told, long_, 52), std::vector<std::string>{told + " for 1 address"});
  EXPECT_EQ(toldRows(told, {long_[0], long_[0], {"", "a@b.org"}}, 52),
            std::vector<std::string>{told + " for 3 addresses"});
  // A long path in what is told breaks between words.
  const std::string path = "/" + std::string(20, 'p') + "/MAP8142.eml";
  EXPECT_EQ(toldRows("Order MAP8142.ORD (3 items) written to " + path, recipients(2), 52),
            (std::vector<std::string>{"Order MAP8142.ORD (3 items) written to " + path + " for",
                                      "desk1@example.org, desk2@example.org"}));
  // One that fits neither row is cut to them: it is no address.
  const std::string all = "Order MAP8142.ORD (3 items) written to /" + std::string(100, 'p') +
                          "/MAP8142.eml for 2 addresses";
  EXPECT_EQ(toldRows(all.substr(0, all.find(" for")), recipients(2), 52),
            (std::vector<std::string>{all.substr(0, 80), all.substr(80, 52)}));
}

TEST(MailAddresses, ControlCharactersShowInCaretNotation) {
  EXPECT_EQ(visibleText("a\r\nb\tc\x7F"), "a^M^Jb^Ic^?");
  EXPECT_EQ(visibleText("caf\xC3\xA9"), "caf??");
  EXPECT_EQ(visibleText("orders@example.org"), "orders@example.org");
}

}  // namespace
}  // namespace quillon
