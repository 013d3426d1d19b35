// Orders sent as mail: the program in tmux with output format 4 hands the
// order to msmtp, which delivers it to an SMTP server of the test's own
// (aiosmtpd); and the ways it fails, each of which delivers nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/menu_steps.h"
#include "e2e/private_smtp.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/mail_reading.h"
#include "support/order_fixtures.h"
#include "support/print_fixtures.h"
#include "support/printer_runs.h"

namespace quillon::testing {
namespace {

const std::string sentLine =
    "Order MAP8142.ORD (3 items) handed to the mail system for orders@example.org";

#define SKIP_WITHOUT_MAIL_SYSTEM() \
  if (const auto why = PrivateSmtp::whyItCannotRun()) GTEST_SKIP() << *why

// A folder with electronic mail chosen and an order of three items.
void prepareFolder(const TempFolder& folder, int items = 3) {
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::electronicMail, standardDefaults(), {}));
  writeOrderFile(folder, orderItems(items));
}

// Option 5 on the order file, up to the screen that follows the name.
void sendOrder(TmuxSession& terminal) {
  ASSERT_TRUE(terminal.waitFor(menuPrompt)) << terminal.capture();
  chooseTheOrderToPrint(terminal);
}

void backToTheMenu(TmuxSession& terminal) {
  terminal.type("x");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
}

// The first line a shell command prints.
std::string commandOutput(const std::string& command) {
  std::string line(256, '\0');
  FILE* output = ::popen(command.c_str(), "r");
  if (output == nullptr) return "";
  const bool read = std::fgets(line.data(), static_cast<int>(line.size()), output) != nullptr;
  ::pclose(output);
  if (!read) return "";
  line.resize(std::strcspn(line.c_str(), "\n"));
  return line;
}

std::string environment(const PrivateSmtp& smtp, const std::string& to = "orders@example.org") {
  return "QUILLON_MAIL='" + smtp.msmtpChannel() + "' QUILLON_MAIL_TO=" + to;
}

TEST(MailInTerminal, OptionFiveDeliversOneMessageThroughTheMailSystem) {
  SKIP_WITHOUT_MAIL_SYSTEM();
  PrivateSmtp smtp;
  TmuxSession terminal(environment(smtp));
  prepareFolder(terminal.folder());
  sendOrder(terminal);
  ASSERT_TRUE(terminal.waitForRow(23, sentLine, std::chrono::seconds(15))) << terminal.capture();
  EXPECT_EQ(terminal.row(24), "(Press Any Key to Continue)");
  backToTheMenu(terminal);

  ASSERT_TRUE(smtp.waitForMessages(1));
  const auto taken = smtp.messages();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].recipients, std::vector<std::string>{"orders@example.org"});
  const ReadMessage message = readMailMessage(taken[0].bytes);
  EXPECT_EQ(message.header("To"), "orders@example.org");
  EXPECT_EQ(message.header("Subject"), "Requisitions MAP8142.ORD from W12ABC: 3 items");
  // Without QUILLON_MAIL_FROM the sender is the mail system's.
  EXPECT_EQ(message.header("From"), "office@example.org");
  ASSERT_EQ(message.parts.size(), 2u);
  const auto text = crlfLines(message.parts[0].content);
  ASSERT_EQ(text.size(), 8u);
  EXPECT_EQ(text[0], "Order file MAP8142.ORD: 3 items, total quantity 36");
  EXPECT_EQ(text[2], "1.  A0D/RT1/0/7654ABC123/EA/00011/W12ABC/8142/0001/R/Y12345/A/");
  EXPECT_EQ(text[3], "NS/BLNK/P01/15/999/2B.");
  std::string cards;
  for (const auto& item : orderItems(3)) cards += recordText(item) + crlf;
  EXPECT_EQ(message.parts[1].fileName, "MAP8142.TXT");
  EXPECT_EQ(message.parts[1].content, cards);
  EXPECT_EQ(terminal.folder().names(), "MAP8142.ORD REQDEF.DAT");

  endWithOptionNine(terminal);
}

struct StopCase {
  const char* name;
  std::string to;  // in shell syntax
  const char* row23;
  const char* row24;
  int items = 3;
};

TEST(MailInTerminal, NoAddressABadOneOrNoItemsStopTheRunAndSendNothing) {
  SKIP_WITHOUT_MAIL_SYSTEM();
  const StopCase cases[] = {
      {"no address", "", "No Mail Address Given!  Press a key, set QUILLON_MAIL_TO and start again",
       ""},
      {"a line break", "\"$(printf 'orders@example.org\\nBcc: all@example.org')\"",
       "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again",
       "Not an address: \"orders@example.org^JBcc: all@example.org\""},
      {"no items", "orders@example.org", "The Order File Has No Items!  Press a key", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrivateSmtp smtp;
    TmuxSession terminal(environment(smtp, c.to));
    prepareFolder(terminal.folder(), c.items);
    sendOrder(terminal);
    ASSERT_TRUE(terminal.waitForRow(23, c.row23)) << terminal.capture();
    EXPECT_EQ(terminal.row(24), c.row24);
    backToTheMenu(terminal);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(smtp.messages().empty());
  }
}

// msmtp cannot reach the server: the error screen shows the number a
// printer command gets and msmtp's last line; once the server runs, Resume
// sends the whole message again, and it arrives once.
TEST(MailInTerminal, AFailingCommandShowsItsLastLineAndResumeSendsAgain) {
  SKIP_WITHOUT_MAIL_SYSTEM();
  PrivateSmtp smtp(false);
  TmuxSession terminal(environment(smtp));
  prepareFolder(terminal.folder());
  sendOrder(terminal);
  ASSERT_TRUE(terminal.waitFor("An Error Has Been Detected!", std::chrono::seconds(15)))
      << terminal.capture();
  EXPECT_EQ(terminal.row(3), "Device I/O Error");
  EXPECT_TRUE(terminal.row(4).starts_with("Occurred on Line ")) << terminal.row(4);
  EXPECT_TRUE(terminal.row(4).ends_with(" sending through msmtp: could not send mail"))
      << terminal.row(4);
  // The cause stands on the line before msmtp's summary, under the report.
  EXPECT_EQ(terminal.row(12), "");
  EXPECT_EQ(terminal.row(13), "msmtp: cannot connect to 127.0.0.1, port " +
                                  std::to_string(smtp.port()) + ": Connection refused");
  EXPECT_EQ(terminal.row(14), "msmtp: could not send mail");
  EXPECT_EQ(terminal.row(15), "");
  smtp.start();
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitForRow(23, sentLine, std::chrono::seconds(15))) << terminal.capture();
  backToTheMenu(terminal);
  ASSERT_TRUE(smtp.waitForMessages(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(smtp.messages().size(), 1u);
  EXPECT_EQ(readMailMessage(smtp.messages()[0].bytes).parts.size(), 2u);
}

// A command that does not read its input (msmtp behind a long pause): the
// wait shows on row 24, ESC ends the command before its input is whole, and
// nothing reaches the server, then or later.
TEST(MailInTerminal, EscapeWhileTheMailSystemDoesNotReadDeliversNothing) {
  SKIP_WITHOUT_MAIL_SYSTEM();
  PrivateSmtp smtp;
  TmuxSession terminal("QUILLON_MAIL='" + smtp.msmtpChannel("./slow-msmtp") +
                       "' QUILLON_MAIL_TO=orders@example.org");
  writeScript(terminal.folder().path() / "slow-msmtp", "sleep 3\nexec msmtp \"$@\"\n");
  prepareFolder(terminal.folder());
  sendOrder(terminal);
  ASSERT_TRUE(terminal.waitForRow(
      24, "Waiting for the mail system (./slow-msmtp) ...   Press [ESC] to stop sending"))
      << terminal.capture();
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  std::this_thread::sleep_for(std::chrono::seconds(4));
  EXPECT_TRUE(smtp.messages().empty());
}

TEST(MailInTerminal, AMessageFileWithoutAMailSystem) {
  TmuxSession terminal("QUILLON_MAIL=%f.eml QUILLON_MAIL_TO=orders@example.org");
  prepareFolder(terminal.folder());
  sendOrder(terminal);
  ASSERT_TRUE(terminal.waitFor("(Press Any Key to Continue)")) << terminal.capture();
  EXPECT_EQ(terminal.row(23),
            "Order MAP8142.ORD (3 items) written to MAP8142.eml for orders@example.org");
  backToTheMenu(terminal);
  EXPECT_EQ(terminal.folder().names(), "MAP8142.ORD MAP8142.eml REQDEF.DAT");
  const ReadMessage message = readMailMessage(terminal.folder().read("MAP8142.eml"));
  EXPECT_EQ(message.header("To"), "orders@example.org");
  ASSERT_EQ(message.parts.size(), 2u);
  EXPECT_EQ(message.parts[1].fileName, "MAP8142.TXT");
  // Without QUILLON_MAIL_FROM the message is the operator's, as sendmail
  // would make it: the login name at the machine's full domain name, which
  // is also the right side of the message's id.
  const std::string domain = commandOutput("hostname -f");
  ASSERT_FALSE(domain.empty());
  EXPECT_EQ(message.header("From"), commandOutput("id -un") + "@" + domain);
  EXPECT_TRUE(message.messageId.ends_with("@" + domain)) << message.messageId;
}

// The addresses rows 23 and 24 name after "for", without a count of more.
std::vector<std::string> addressesOnTheScreen(const TmuxSession& terminal) {
  std::string told = terminal.row(23) + " " + terminal.row(24);
  told.erase(told.find("(Press Any Key to Continue)"));
  told.erase(0, told.find(" for ") + 5);
  told.erase(std::min(told.find(" and "), told.size()));
  std::vector<std::string> addresses;
  std::size_t at = 0;
  while (at < told.size()) {
    const std::size_t end = std::min(told.find(", ", at), told.size());
    std::string address = told.substr(at, end - at);
    address.erase(address.find_last_not_of(' ') + 1);
    addresses.push_back(address);
    at = end + 2;
  }
  return addresses;
}

struct AddressCase {
  const char* name;
  std::string to;  // in shell syntax
  std::vector<std::string> recipients;
  std::size_t shown;  // of them, on the screen
};

// Settings of addresses that RFC 5322 allows, through the real program to a
// message file and to an SMTP server: the To line and the envelope carry
// every mailbox, and each address the screen names is one of them.
TEST(MailInTerminal, EveryAddressOfTheSettingReachesTheServer) {
  SKIP_WITHOUT_MAIL_SYSTEM();
  std::string many;
  std::vector<std::string> manyAddresses;
  for (int i = 1; i <= 30; ++i) {
    const std::string address = "desk" + std::to_string(i) + "@example.org";
    many +=
        (many.empty() ? "" : ", ") + ("\"Desk " + std::to_string(i) + ", Maps\" <" + address + ">");
    manyAddresses.push_back(address);
  }
  const AddressCase cases[] = {
      {"quoted names with commas",
       "'\"Depot, Map\" <maps@example.org>, orders@example.net'",
       {"maps@example.org", "orders@example.net"},
       2},
      {"Last, First", "'\"Smith, J.\" <js@example.org>'", {"js@example.org"}, 1},
      {"a group", "'Depot: a@example.org, b@example.org;'", {"a@example.org", "b@example.org"}, 2},
      {"a name outside ASCII",
       "'J\xC3\xBCrgen Gro\xC3\x9F <jg@example.org>'",
       {"jg@example.org"},
       1},
      {"thirty recipients", "'" + many + "'", manyAddresses, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool toAFile : {true, false}) {
      SCOPED_TRACE(toAFile ? "to a file" : "to the server");
      PrivateSmtp smtp;
      TmuxSession terminal(toAFile ? "QUILLON_MAIL=%f.eml QUILLON_MAIL_TO=" + c.to
                                   : environment(smtp, c.to));
      prepareFolder(terminal.folder());
      sendOrder(terminal);
      ASSERT_TRUE(terminal.waitFor("(Press Any Key to Continue)", std::chrono::seconds(15)))
          << terminal.capture();
      const auto shown = addressesOnTheScreen(terminal);
      EXPECT_EQ(shown, std::vector<std::string>(c.recipients.begin(),
                                                c.recipients.begin() + static_cast<long>(c.shown)))
          << terminal.capture();
      if (c.shown < c.recipients.size()) {
        EXPECT_TRUE(terminal.row(24).find(" and " + std::to_string(c.recipients.size() - c.shown) +
                                          " more") != std::string::npos)
            << terminal.capture();
      }
      backToTheMenu(terminal);
      std::string bytes;
      if (toAFile) {
        bytes = terminal.folder().read("MAP8142.eml");
      } else {
        ASSERT_TRUE(smtp.waitForMessages(1));
        EXPECT_EQ(smtp.messages()[0].recipients, c.recipients);
        bytes = smtp.messages()[0].bytes;
      }
      const ReadMessage message = readMailMessage(bytes);
      EXPECT_EQ(addressesOf(message.header("To")), c.recipients);
      EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                              [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
      for (const auto& line : crlfLines(bytes)) EXPECT_LE(line.size(), 78u) << line;
    }
  }
}

// What RFC 5322 does not read as mailboxes, and two senders, stop the run
// before anything is written or sent.
TEST(MailInTerminal, WhatIsNotAnAddressListIsRefusedBeforeAnythingIsSent) {
  SKIP_WITHOUT_MAIL_SYSTEM();
  const std::string badTo =
      "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again";
  const std::string badFrom =
      "Bad Mail Address in QUILLON_MAIL_FROM!  Press a key, mend it and start again";
  const StopCase cases[] = {
      {"a semicolon", "'a@b.org;c@d.org'", badTo.c_str(), "Not an address: \";c@d.org\""},
      {"an at sign alone", "@", badTo.c_str(), "Not an address: \"@\""},
      {"no domain", "a@", badTo.c_str(), "Not an address: \"a@\""},
      {"two senders", "'orders@example.org' QUILLON_MAIL_FROM='a@example.org, b@example.org'",
       badFrom.c_str(), "Not one address: \"a@example.org, b@example.org\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool toAFile : {true, false}) {
      PrivateSmtp smtp;
      TmuxSession terminal(toAFile ? "QUILLON_MAIL=%f.eml QUILLON_MAIL_TO=" + c.to
                                   : environment(smtp, c.to));
      prepareFolder(terminal.folder());
      sendOrder(terminal);
      ASSERT_TRUE(terminal.waitForRow(23, c.row23)) << terminal.capture();
      EXPECT_EQ(terminal.row(24), c.row24);
      backToTheMenu(terminal);
      std::this_thread::sleep_for(std::chrono::milliseconds(toAFile ? 0 : 300));
      EXPECT_TRUE(smtp.messages().empty());
      EXPECT_EQ(terminal.folder().names(), "MAP8142.ORD REQDEF.DAT");
    }
  }
}

TEST(MailInTerminal, AMessageFileWhoseFolderIsMissingIsWrittenNowhere) {
  TmuxSession terminal("QUILLON_MAIL=outbox/%f.eml QUILLON_MAIL_TO=orders@example.org");
  prepareFolder(terminal.folder());
  sendOrder(terminal);
  ASSERT_TRUE(terminal.waitFor("An Error Has Been Detected!")) << terminal.capture();
  EXPECT_EQ(terminal.row(3), "Device Unavailable");
  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(terminal.folder().names(), "MAP8142.ORD REQDEF.DAT");
}

}  // namespace
}  // namespace quillon::testing
