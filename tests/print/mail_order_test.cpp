#include "print/mail_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "print/print_order.h"
#include "shell/error_screen.h"
#include "support/mail_reading.h"
#include "support/print_fixtures.h"
#include "support/rig.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;
using testing::crlf;
using testing::orderItem;
using testing::plainItem;
using testing::ReadMessage;
using testing::Rig;

// Three items: the plain one, one with every field (whose first line is
// full after the signal code), and one for folded maps.
std::vector<OrderRecord> smallOrder() {
  OrderRecord folded = orderItem(3, "9999ZZZ");
  folded.managementCode = "F";
  return {plainItem(), orderItem(2), folded};
}

const std::vector<std::string> smallOrderText{
    "Order file MAP8142.ORD: 3 items, total quantity 35",
    "",
    "1.  A0D/RT1/0/7654ABC123/EA/00010/W12ABC/8142/0001/BLNK/BLNK/",
    "BLNK/BLNK/BLNK/BLNK/15.",
    "2.  A0D/RT1/0/7654ABC123/EA/00012/W12ABC/8142/0002/R/Y12345/A/",
    "NS/BLNK/P01/15/999/2B.",
    "3.  A0D/RT1/0/9999ZZZ/EA/00013/W12ABC/8142/0003/R/Y12345/A/NS/BLNK/",
    "P01/15/999/2B/BLNK/F.",
};

// The order file's record texts, each with CR LF: what the card images
// attachment must hold, byte for byte.
std::string cardImages(const std::vector<OrderRecord>& items) {
  std::string cards;
  for (const auto& item : items) cards += recordText(item) + crlf;
  return cards;
}

// A rig with format 4 chosen, the addresses set and an order file.
struct MailRig : Rig {
  explicit MailRig(const std::vector<OrderRecord>& items = smallOrder()) {
    testing::writeRequisitionDefinitionFile(folder, format::electronicMail);
    testing::writeOrderFile(folder, items);
    state.mailAddresses = {"orders@example.org", "office@example.org"};
    clock.time = {1988, 5, 21, 10, 30, 15, -300};
  }
  ReadMessage message(std::size_t index = 0) const {
    return testing::readMailMessage(mail.sent.at(index));
  }
};

TEST(MailOrder, OneMessageWithEveryHeader) {
  MailRig rig;
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  ASSERT_EQ(rig.mail.sent.size(), 1u);
  const ReadMessage message = rig.message();
  ASSERT_TRUE(message.parsed);
  EXPECT_EQ(message.header("Date"), "Sat, 21 May 1988 10:30:15 -0500");
  EXPECT_EQ(message.header("From"), "office@example.org");
  EXPECT_EQ(message.header("To"), "orders@example.org");
  EXPECT_EQ(message.header("Subject"), "Requisitions MAP8142.ORD from W12ABC: 3 items");
  EXPECT_EQ(message.header("MIME-Version"), "1.0");
  EXPECT_EQ(message.mimeType, "multipart/mixed");
  EXPECT_TRUE(message.messageId.ends_with("@example.org")) << message.messageId;
  std::set<std::string> names;
  for (const auto& [name, value] : message.headers) {
    EXPECT_EQ(message.count(name), 1) << name;
    names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"Content-Type", "Date", "From", "MIME-Version",
                                          "Message-Id", "Subject", "To"}));
}

TEST(MailOrder, TheTextListsEveryItemAsItsMilstripText) {
  MailRig rig;
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  const ReadMessage message = rig.message();
  ASSERT_EQ(message.parts.size(), 2u);
  const testing::ReadPart& text = message.parts[0];
  EXPECT_EQ(text.mimeType, "text/plain");
  EXPECT_EQ(text.charset, "us-ascii");
  EXPECT_EQ(text.encoding, "7bit");
  EXPECT_EQ(text.disposition, "");
  EXPECT_EQ(testing::crlfLines(text.content), smallOrderText);
  EXPECT_TRUE(text.content.ends_with(crlf));
}

TEST(MailOrder, TheCardImagesAreAttachedAsTheFileHoldsThem) {
  MailRig rig;
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  const ReadMessage message = rig.message();
  ASSERT_EQ(message.parts.size(), 2u);
  const testing::ReadPart& cards = message.parts[1];
  EXPECT_EQ(cards.mimeType, "text/plain");
  EXPECT_EQ(cards.encoding, "quoted-printable");
  EXPECT_EQ(cards.disposition, "attachment");
  EXPECT_EQ(cards.fileName, "MAP8142.TXT");
  EXPECT_EQ(cards.content, cardImages(smallOrder()));
}

// Every card ends in blanks (columns 67 to 71 always, 72 without a
// management code). A gateway that strips the blanks at the ends of lines
// leaves the cards whole: no line of the message ends in one.
TEST(MailOrder, CardImagesKeepTheirSeventyTwoColumnsThroughAGatewayThatStripsBlanks) {
  MailRig rig;
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  const std::string& bytes = rig.mail.sent.at(0);
  std::string stripped;
  for (std::string line : testing::crlfLines(bytes)) {
    EXPECT_FALSE(line.ends_with(' ') || line.ends_with('\t')) << line;
    line.erase(line.find_last_not_of(" \t") + 1);
    stripped += line + crlf;
  }
  const std::string card = recordText(plainItem());
  ASSERT_TRUE(card.ends_with("      ")) << card;
  EXPECT_NE(bytes.find(card.substr(0, card.find_last_not_of(' ') + 1)), std::string::npos);
  const ReadMessage message = testing::readMailMessage(stripped);
  ASSERT_EQ(message.parts.size(), 2u);
  const auto lines = testing::crlfLines(message.parts[1].content);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], card);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].size(), 72u) << lines[i];
  EXPECT_EQ(message.parts[1].content, cardImages(smallOrder()));
  // The text part stays plain 7-bit text.
  EXPECT_EQ(message.parts[0].encoding, "7bit");
}

TEST(MailOrder, SevenBitLinesOfAtMost78CharactersEndingInCrLf) {
  // Enough items for several blocks of the channel, and counters of five
  // digits.
  std::vector<OrderRecord> items;
  for (int serial = 1; serial <= 12000; ++serial) {
    OrderRecord item = orderItem(serial % 10000, "STOCK-NUMBER-15");
    item.managementCode = serial % 2 ? "F" : "";
    items.push_back(item);
  }
  MailRig rig(items);
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  ASSERT_EQ(rig.mail.sent.size(), 1u);
  const std::string& bytes = rig.mail.sent[0];
  EXPECT_GT(rig.mail.writes, 10);
  EXPECT_TRUE(testing::onlyCrlfLineEnds(bytes));
  EXPECT_TRUE(bytes.ends_with(crlf));
  std::size_t longest = 0;
  for (const auto& line : testing::crlfLines(bytes)) longest = std::max(longest, line.size());
  EXPECT_LE(longest, 78u);
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  const ReadMessage message = testing::readMailMessage(bytes);
  ASSERT_EQ(message.parts.size(), 2u);
  const auto lines = testing::crlfLines(message.parts[0].content);
  ASSERT_EQ(lines.size(), 2u + 2 * items.size());
  EXPECT_TRUE(lines[lines.size() - 2].starts_with("12000.  A0D/")) << lines[lines.size() - 2];
  EXPECT_EQ(message.parts[1].content, cardImages(items));
  EXPECT_EQ(message.header("Subject"), "Requisitions MAP8142.ORD from W12ABC: 12000 items");
}

TEST(MailOrder, EachMessageNumbersItsItemsFromOneAndHasAnIdOfItsOwn) {
  MailRig rig;
  rig.console.press({"MAP8142", "x", "MAP8142", "x"});
  printOrder(rig.ctx);
  printOrder(rig.ctx);
  ASSERT_EQ(rig.mail.sent.size(), 2u);
  EXPECT_EQ(testing::crlfLines(rig.message(1).parts.at(0).content), smallOrderText);
  EXPECT_NE(rig.message(0).messageId, rig.message(1).messageId);
}

TEST(MailOrder, WithoutASenderTheMessageHasNoFromLine) {
  MailRig rig;
  rig.state.mailAddresses.from = "";
  rig.state.mailAddresses.to = "orders@example.org, Map Desk <maps@example.org>";
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  const ReadMessage message = rig.message();
  EXPECT_EQ(message.count("From"), 0);
  EXPECT_EQ(message.header("To"), "orders@example.org, Map Desk <maps@example.org>");
  EXPECT_FALSE(message.messageId.empty());
}

// Settings of addresses that RFC 5322 allows: the message carries every
// mailbox they name, and the screen names the same addresses.
struct SentCase {
  const char* name;
  std::string to;
  std::string from;
  std::vector<testing::ReadMailbox> recipients;  // as the To line names them
  std::string row23;
  std::string row24;
  std::string fromLine = "office@example.org";
};

TEST(MailOrder, EveryAddressTheSettingNamesIsOneTheMessageCarries) {
  const std::string told = "Order MAP8142.ORD (3 items) handed to the mail system for ";
  const std::string prompt = "(Press Any Key to Continue)";
  const SentCase cases[] = {
      {"a quoted name with a comma",
       "\"Depot, Map\" <maps@example.org>, orders@example.net",
       "office@example.org",
       {{"Depot, Map", "maps@example.org"}, {"", "orders@example.net"}},
       told + "maps@example.org,",
       "orders@example.net" + std::string(35, ' ') + prompt},
      {"Last, First",
       "\"Smith, J.\" <js@example.org>",
       "\"Clerk, A.\" <office@example.org>",
       {{"Smith, J.", "js@example.org"}},
       told + "js@example.org",
       prompt,
       "\"Clerk, A.\" <office@example.org>"},
      // GMime takes a word without "@" before a name and address for part
      // of the name, as the writer of the setting meant it.
      {"a comma in a name without quotes",
       "Depot, Map <maps@example.org>",
       "office@example.org",
       {{"Depot, Map", "maps@example.org"}},
       told + "maps@example.org",
       prompt},
      {"a group",
       "Depot: a@example.org, b@example.org;",
       "office@example.org",
       {{"", "a@example.org"}, {"", "b@example.org"}},
       told + "a@example.org,",
       "b@example.org" + std::string(40, ' ') + prompt},
      {"names outside ASCII",
       "J\xC3\xBCrgen Gro\xC3\x9F <jg@example.org>",
       "Zo\xC3\xAB <office@example.org>",
       {{"J\xC3\xBCrgen Gro\xC3\x9F", "jg@example.org"}},
       told + "jg@example.org",
       prompt,
       "=?"},
  };
  for (const SentCase& c : cases) {
    SCOPED_TRACE(c.name);
    MailRig rig;
    rig.state.mailAddresses = {c.to, c.from};
    rig.console.press({"MAP8142", "x"});
    printOrder(rig.ctx);
    ASSERT_EQ(rig.mail.sent.size(), 1u);
    const ReadMessage message = rig.message();
    EXPECT_EQ(testing::readMailboxes(message.header("To")), c.recipients);
    EXPECT_EQ(rig.console.row(23), c.row23);
    EXPECT_EQ(rig.console.row(24), c.row24);
    EXPECT_TRUE(message.header("From").starts_with(c.fromLine)) << message.header("From");
    EXPECT_TRUE(message.messageId.ends_with("@example.org")) << message.messageId;
    // The header stays ASCII: names outside it are encoded.
    const std::string& bytes = rig.mail.sent[0];
    const std::string headerBlock = bytes.substr(0, bytes.find("\r\n\r\n"));
    EXPECT_TRUE(std::all_of(headerBlock.begin(), headerBlock.end(),
                            [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
  }
}

TEST(MailOrder, ANameOutsideAsciiIsEncodedAndReadsBackWhole) {
  MailRig rig;
  rig.state.mailAddresses = {"J\xC3\xBCrgen Gro\xC3\x9F <jg@example.org>",
                             "Zo\xC3\xAB <office@example.org>"};
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  const ReadMessage message = rig.message();
  EXPECT_TRUE(message.header("To").starts_with("=?")) << message.header("To");
  EXPECT_EQ(testing::readMailboxes(message.header("From")),
            (std::vector<testing::ReadMailbox>{{"Zo\xC3\xAB", "office@example.org"}}));
}

// Forty recipients: the To line carries them all, folded so that no line
// of the header passes 78 characters; the screen names the first ones that
// fit on rows 23 and 24, whole, and counts the others.
TEST(MailOrder, AVeryLongListIsFoldedAndCountedOnTheScreen) {
  std::string to;
  std::vector<std::string> all;
  for (int i = 1; i <= 40; ++i) {
    const std::string address = "desk" + std::to_string(i) + "@example.org";
    to += (to.empty() ? "" : ", ") + ("\"Map Desk " + std::to_string(i) + "\" <" + address + ">");
    all.push_back(address);
  }
  MailRig rig;
  rig.state.mailAddresses.to = to;
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  const std::string& bytes = rig.mail.sent.at(0);
  const auto lines = testing::crlfLines(bytes.substr(0, bytes.find("\r\n\r\n")));
  for (const auto& line : lines) EXPECT_LE(line.size(), 78u) << line;
  EXPECT_GT(lines.size(), 20u);
  EXPECT_EQ(testing::addressesOf(rig.message().header("To")), all);
  EXPECT_EQ(rig.console.row(23),
            "Order MAP8142.ORD (3 items) handed to the mail system for desk1@example.org,");
  EXPECT_EQ(rig.console.row(24),
            "desk2@example.org, desk3@example.org and 37 more     (Press Any Key to Continue)");
}

TEST(MailOrder, RowTwentyThreeTellsWhereTheOrderWentAndAnyKeyEndsTheRun) {
  MailRig rig;
  rig.console.press({"MAP8142", Key::escape});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(23),
            "Order MAP8142.ORD (3 items) handed to the mail system for orders@example.org");
  EXPECT_EQ(rig.console.row(24), "(Press Any Key to Continue)");
  EXPECT_EQ(rig.console.keysLeft(), 0u);
  // No checklist, no date-time screen, no page prompt: the file prompt
  // screen stays.
  EXPECT_EQ(rig.console.row(1), "These are the current Order (.ORD) files on your disk:");
  EXPECT_EQ(rig.printer.printed, "");
}

TEST(MailOrder, OneItemIsSaidSo) {
  MailRig rig({plainItem()});
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  EXPECT_EQ(rig.console.row(23),
            "Order MAP8142.ORD (1 item) handed to the mail system for orders@example.org");
  EXPECT_EQ(rig.message().header("Subject"), "Requisitions MAP8142.ORD from W12ABC: 1 item");
}

struct StopCase {
  const char* name;
  std::string to;
  std::string from;
  const char* row23;
  const char* row24;
};

TEST(MailOrder, AddressesThatCannotMakeTheirHeaderLineStopTheRun) {
  const StopCase cases[] = {
      {"no address", "", "",
       "No Mail Address Given!  Press a key, set QUILLON_MAIL_TO and start again", ""},
      {"blanks only", "   ", "",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \"   \""},
      {"a line break", "orders@example.org\r\nBcc: all@example.org", "",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \"orders@example.org^M^JBcc: all@example.org\""},
      {"no @", "orders@example.org, maps", "",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \"maps\""},
      {"a sender with a line break", "orders@example.org", "office@example.org\nX-Spam: no",
       "Bad Mail Address in QUILLON_MAIL_FROM!  Press a key, mend it and start again",
       "Not an address: \"office@example.org^JX-Spam: no\""},
      {"a semicolon between addresses", "a@b.org;c@d.org", "",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \";c@d.org\""},
      {"an at sign alone", "@", "",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \"@\""},
      {"no domain after the at sign", "orders@example.org, a@", "",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \"a@\""},
      {"an address outside ASCII", "j\xC3\xBCrgen@example.org", "",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \"j??rgen@example.org\""},
      {"an empty group", "undisclosed-recipients:;", "",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \"undisclosed-recipients:;\""},
      {"two senders", "orders@example.org", "office@example.org, clerk@example.org",
       "Bad Mail Address in QUILLON_MAIL_FROM!  Press a key, mend it and start again",
       "Not one address: \"office@example.org, clerk@example.org\""},
      {"a sender that is a group", "orders@example.org", "Office: office@example.org;",
       "Bad Mail Address in QUILLON_MAIL_FROM!  Press a key, mend it and start again",
       "Not one address: \"Office: office@example.org;\""},
      {"a bad sender", "orders@example.org", "office@",
       "Bad Mail Address in QUILLON_MAIL_FROM!  Press a key, mend it and start again",
       "Not an address: \"office@\""},
  };
  for (const auto& c : cases) {
    MailRig rig;
    rig.state.mailAddresses = {c.to, c.from};
    rig.console.press({"MAP8142", Key::escape});
    EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu) << c.name;
    EXPECT_EQ(rig.console.row(23), c.row23) << c.name;
    EXPECT_EQ(rig.console.row(24), c.row24) << c.name;
    EXPECT_EQ(rig.console.keysLeft(), 0u) << c.name;
    EXPECT_EQ(rig.mail.begun, 0) << c.name;
    EXPECT_TRUE(rig.mail.sent.empty()) << c.name;
  }
}

TEST(MailOrder, AnOrderFileWithoutItemsSendsNothing) {
  MailRig rig;
  rig.folder.write("MAP8142.ORD", "");
  rig.console.press({"MAP8142", "x"});
  EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.row(23), "The Order File Has No Items!  Press a key");
  EXPECT_EQ(rig.mail.begun, 0);
  EXPECT_TRUE(rig.mail.sent.empty());
}

// Items another copy of the program saves while the message is on its way
// wait for the next message: the message holds the items counted.
TEST(MailOrder, WhatIsCountedIsWhatIsSent) {
  std::vector<OrderRecord> items;
  for (int serial = 1; serial <= 3000; ++serial) items.push_back(orderItem(serial));
  MailRig rig(items);
  rig.mail.beforeWrite = [&](testing::FakeMail& mail) {
    if (mail.writes > 0) return;
    std::ofstream(rig.folder.path() / "MAP8142.ORD", std::ios::binary | std::ios::app)
        << "\"" << recordText(orderItem(9999, "LATECOMER")) << "\"" << crlf;
  };
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  const ReadMessage message = rig.message();
  EXPECT_EQ(message.header("Subject"), "Requisitions MAP8142.ORD from W12ABC: 3000 items");
  EXPECT_EQ(testing::crlfLines(message.parts.at(0).content).size(), 2u + 2 * 3000);
  EXPECT_EQ(message.parts.at(1).content, cardImages(items));
  EXPECT_EQ(rig.console.row(23).substr(0, 30), "Order MAP8142.ORD (3000 items)");
}

// A failed hand-over shows the error screen; Resume repeats it, and the
// message that gets through is whole and sent once.
TEST(MailOrder, ResumeAfterAFailedWriteOrEndSendsTheWholeMessageOnce) {
  for (const bool atTheEnd : {false, true}) {
    MailRig rig;
    if (atTheEnd) {
      rig.mail.failNextEnds(errors::deviceIoError);
    } else {
      rig.mail.failNextWrites(errors::deviceUnavailable);
    }
    rig.console.press({"MAP8142", "R", "x"});
    printOrder(rig.ctx);
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    ASSERT_EQ(rig.mail.sent.size(), 1u) << atTheEnd;
    EXPECT_EQ(rig.mail.abandoned, 0);
    const ReadMessage message = rig.message();
    EXPECT_EQ(testing::crlfLines(message.parts.at(0).content), smallOrderText);
    EXPECT_EQ(message.parts.at(1).content, cardImages(smallOrder()));
    EXPECT_EQ(rig.console.row(23),
              "Order MAP8142.ORD (3 items) handed to the mail system for orders@example.org");
  }
}

TEST(MailOrder, TheErrorScreenShowsWhatTheMailCommandSaid) {
  MailRig rig;
  rig.mail.failNextEnds(errors::deviceIoError);
  rig.console.press({"MAP8142", Key::escape});
  EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
  EXPECT_EQ(rig.console.row(3), "Device I/O Error");
  EXPECT_TRUE(rig.console.row(4).ends_with("sending through fake-mail: refused"))
      << rig.console.row(4);
}

// ESC or Abort at the error screen, ESC at the wait line: the message is
// given up, none of it sent.
TEST(MailOrder, AMessageGivenUpIsAbandonedAndNothingIsSent) {
  {
    MailRig rig;
    rig.mail.failNextEnds(errors::deviceIoError);
    rig.console.press({"MAP8142", Key::escape});
    EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
    EXPECT_TRUE(rig.mail.sent.empty());
    EXPECT_EQ(rig.mail.abandoned, 1);
  }
  {
    MailRig rig;
    rig.mail.failNextWrites(errors::deviceIoError);
    rig.console.press({"MAP8142", "A"});
    EXPECT_THROW(printOrder(rig.ctx), ProgramAbort);
    EXPECT_TRUE(rig.mail.sent.empty());
    EXPECT_EQ(rig.mail.abandoned, 1);
  }
  {
    MailRig rig;
    rig.mail.beforeWrite = [](testing::FakeMail& mail) {
      mail.watcher_->waiting("fake-mail", 1500ms);
    };
    rig.console.press({"MAP8142", Key::escape});
    EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
    EXPECT_TRUE(rig.mail.sent.empty());
    EXPECT_EQ(rig.mail.abandoned, 1);
    EXPECT_EQ(rig.console.row(24), "") << "the wait line is gone";
    EXPECT_EQ(rig.mail.watcher_, nullptr);
  }
}

TEST(MailOrder, TheWaitLineSpeaksOfTheMailSystem) {
  MailRig rig;
  std::string shown;
  rig.mail.beforeWrite = [&](testing::FakeMail& mail) {
    mail.watcher_->waiting("msmtp", 1500ms);
    shown = rig.console.row(24);
    // The key for the end, typed once the wait has read those before it.
    rig.console.press({"x"});
  };
  rig.console.press({"MAP8142"});
  printOrder(rig.ctx);
  EXPECT_EQ(shown, "Waiting for the mail system (msmtp) ...   Press [ESC] to stop sending");
  EXPECT_EQ(rig.mail.sent.size(), 1u);
}

// A fault while the order file is read for the message goes to the error
// screen from the middle of the message: Resume goes on with the same
// bytes, ESC gives the message up.
TEST(MailOrder, AReadFaultOfTheOrderFileInTheMiddleOfTheMessage) {
  std::vector<OrderRecord> items;
  for (int serial = 1; serial <= 4000; ++serial) items.push_back(orderItem(serial));
  // The first block of the message is on its way: the next read of the
  // order file is the text's, and fails.
  const auto failTheNextRead = [](Rig& rig) {
    rig.mail.beforeWrite = [&rig](testing::FakeMail& mail) {
      if (mail.writes == 0) rig.files.failAt(testing::FileOperation::read, errors::deviceIoError);
    };
  };
  {
    MailRig rig(items);
    failTheNextRead(rig);
    rig.console.press({"MAP8142", "R", "x"});
    printOrder(rig.ctx);
    EXPECT_EQ(rig.console.keysLeft(), 0u);
    ASSERT_EQ(rig.mail.sent.size(), 1u);
    EXPECT_EQ(rig.message().parts.at(1).content, cardImages(items));
    EXPECT_EQ(testing::crlfLines(rig.message().parts.at(0).content).size(), 2u + 2 * 4000);
  }
  {
    MailRig rig(items);
    failTheNextRead(rig);
    rig.console.press({"MAP8142", Key::escape});
    EXPECT_THROW(printOrder(rig.ctx), ReturnToMainMenu);
    EXPECT_EQ(rig.console.row(3), "Device I/O Error");
    EXPECT_TRUE(rig.mail.sent.empty());
    EXPECT_EQ(rig.mail.abandoned, 1);
  }
}

// A record with bytes outside ASCII (a file edited by hand): the card
// images still arrive as the file holds them, quoted-printable, and the
// text shows them as "?"; the message stays 7-bit.
TEST(MailOrder, BytesOutsideAsciiKeepTheMessageSevenBit) {
  OrderRecord item = plainItem();
  item.stockNumber =
      "7654\xC3\x84"
      "BC";
  MailRig rig({item});
  rig.console.press({"MAP8142", "x"});
  printOrder(rig.ctx);
  const std::string& bytes = rig.mail.sent.at(0);
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  const ReadMessage message = testing::readMailMessage(bytes);
  EXPECT_EQ(message.parts.at(1).encoding, "quoted-printable");
  EXPECT_EQ(message.parts.at(1).content, cardImages({item}));
  EXPECT_EQ(testing::crlfLines(message.parts.at(0).content).at(2),
            "1.  A0D/RT1/0/7654??BC/EA/00010/W12ABC/8142/0001/BLNK/BLNK/BLNK/");
}

}  // namespace
}  // namespace quillon
