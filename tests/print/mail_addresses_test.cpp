#include "print/mail_addresses.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct AddressCase {
  const char* setting;
  std::optional<std::string> bad;
};

TEST(MailAddresses, EveryAddressMustBeOneThatCanStandInItsHeaderLine) {
  const AddressCase cases[] = {
      {"orders@example.org", std::nullopt},
      {"orders@example.org, maps@example.org", std::nullopt},
      {"Map Desk <maps@example.org>,orders@example.org", std::nullopt},
      {"  orders@example.org  ", std::nullopt},
      {"orders", "orders"},
      {"orders@example.org, maps", "maps"},
      {"orders@example.org,", "orders@example.org,"},
      {",orders@example.org", ",orders@example.org"},
      {"orders@example.org\nBcc: all@example.org", "orders@example.org\nBcc: all@example.org"},
      {"orders@example.org\r\n", "orders@example.org\r\n"},
      {"maps@example.org, orders@exam\tple.org", "orders@exam\tple.org"},
      {"orders@example.org\x7F", "orders@example.org\x7F"},
      {"ordres\xC3\xA9@example.org", "ordres\xC3\xA9@example.org"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(badMailAddress(c.setting), c.bad) << c.setting;
  }
}

TEST(MailAddresses, ControlCharactersShowInCaretNotation) {
  EXPECT_EQ(visibleText("a\r\nb\tc\x7F"), "a^M^Jb^Ic^?");
  EXPECT_EQ(visibleText("caf\xC3\xA9"), "caf??");
  EXPECT_EQ(visibleText("orders@example.org"), "orders@example.org");
}

}  // namespace
}  // namespace quillon
