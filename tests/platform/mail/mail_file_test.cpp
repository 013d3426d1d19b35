#include "platform/mail/mail_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/return_to_main_menu.h"
#include "platform/documents/module/mime_message.h"
#include "platform/mail/mail_setting.h"
#include "platform/system/own_address.h"
#include "print/print_order.h"
#include "support/mail_reading.h"
#include "support/print_fixtures.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::Rig;

// Option 5 with format 4 through a message file.
struct FileRig {
  FileRig() {
    testing::writeRequisitionDefinitionFile(rig.folder, format::electronicMail);
    testing::writeOrderFile(rig.folder, testing::orderItems(3));
    rig.state.mailAddresses = {"orders@example.org", ""};
  }
  std::string path(const std::string& name) const { return (rig.folder.path() / name).string(); }
  // Runs option 5 on the channel; false when it returned to the main menu.
  bool send(MailChannel& mail) {
    Context ctx = rig.with({.mail = &mail});
    try {
      printOrder(ctx);
      return true;
    } catch (const ReturnToMainMenu&) {
      return false;
    }
  }
  // The folder's names but for the order's own files.
  std::string otherNames() const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(rig.folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name != "MAP8142.ORD" && name != "REQDEF.DAT") names += name + " ";
    }
    return names;
  }

  Rig rig;
};

TEST(MailFile, APathTemplateTakesTheMessageUnderTheOrdersName) {
  FileRig run;
  const auto mail = mailChannelFor(run.path("%f.eml"), linkedMimeWriter());
  run.rig.console.press({"MAP8142", "x"});
  EXPECT_TRUE(run.send(*mail));
  EXPECT_EQ(run.otherNames(), "MAP8142.eml ");
  const std::string bytes = run.rig.folder.read("MAP8142.eml");
  EXPECT_TRUE(testing::onlyCrlfLineEnds(bytes));
  const auto message = testing::readMailMessage(bytes);
  EXPECT_EQ(message.header("To"), "orders@example.org");
  EXPECT_EQ(message.header("Subject"), "Requisitions MAP8142.ORD from W12ABC: 3 items");
  ASSERT_EQ(message.parts.size(), 2u);
  EXPECT_EQ(message.parts[1].fileName, "MAP8142.TXT");
  EXPECT_EQ(mail->sentTo(), "written to " + run.path("MAP8142.eml"));
  // The recipient is named whole, or counted where the folder's path leaves
  // it no room on row 24 beside the prompt; never cut.
  const std::string toldBefore =
      "Order MAP8142.ORD (3 items) written to " + run.path("MAP8142.eml") + " for ";
  // On rows 23 and 24 where it does not fit on one, broken between words.
  std::string shown = run.rig.console.row(23);
  const std::string row24 = run.rig.console.row(24);
  if (!row24.starts_with("(Press")) {
    const std::string words = row24.substr(0, row24.find("(Press"));
    // A row filled to its last column goes on in the next: a word longer
    // than the room left (the folder's path) is cut there.
    shown += (shown.size() == 80 ? "" : " ") + words.substr(0, words.find_last_not_of(' ') + 1);
  }
  EXPECT_TRUE(shown == toldBefore + "orders@example.org" || shown == toldBefore + "1 address")
      << shown;
}

// A file has no mail system to put in a sender: without one set the
// message is the operator's, and its id is of the sender's domain.
TEST(MailFile, WithoutASenderTheMessageIsTheOperators) {
  FileRig run;
  const auto mail = mailChannelFor(run.path("%f.eml"), linkedMimeWriter());
  EXPECT_EQ(mail->ownSender(), (AddressList{{Mailbox{"", operatorMailAddress()}}}));
  run.rig.console.press({"MAP8142", "x"});
  EXPECT_TRUE(run.send(*mail));
  const auto message = testing::readMailMessage(run.rig.folder.read("MAP8142.eml"));
  EXPECT_EQ(message.header("From"), operatorMailAddress());
  EXPECT_TRUE(message.messageId.ends_with("@" + hostDomainName())) << message.messageId;

  // A sender set is the message's, and so is its domain.
  FileRig set;
  set.rig.state.mailAddresses.from = "Office <office@example.org>";
  set.rig.console.press({"MAP8142", "x"});
  EXPECT_TRUE(set.send(*mailChannelFor(set.path("%f.eml"), linkedMimeWriter())));
  const auto other = testing::readMailMessage(set.rig.folder.read("MAP8142.eml"));
  EXPECT_EQ(other.header("From"), "Office <office@example.org>");
  EXPECT_TRUE(other.messageId.ends_with("@example.org")) << other.messageId;
}

TEST(MailFile, PercentPercentIsAPercentSign) {
  FileRig run;
  const auto mail = mailChannelFor(run.path("100%% %f %d.eml"), linkedMimeWriter());
  run.rig.console.press({"MAP8142", "x"});
  EXPECT_TRUE(run.send(*mail));
  EXPECT_EQ(run.otherNames(), "100% MAP8142 %d.eml ");
}

// A message takes the file's place only when it is whole: a folder that is
// missing is error 68, and Resume once it is made writes the message.
TEST(MailFile, AMissingFolderIsUnavailableUntilItIsMade) {
  FileRig run;
  const auto mail = mailChannelFor(run.path("outbox/%f.eml"), linkedMimeWriter());
  run.rig.console.press({"MAP8142", Key::escape});
  EXPECT_FALSE(run.send(*mail));
  EXPECT_EQ(run.rig.console.row(3), "Device Unavailable");
  EXPECT_EQ(run.otherNames(), "");

  std::filesystem::create_directory(run.rig.folder.path() / "outbox");
  run.rig.console.press({"MAP8142", "x"});
  EXPECT_TRUE(run.send(*mail));
  EXPECT_EQ(testing::readMailMessage(run.rig.folder.read("outbox/MAP8142.eml")).parts.size(), 2u);
}

// A message given up (here at a path it cannot take, a folder) leaves
// nothing behind, and a message file already there stays as it was.
TEST(MailFile, AMessageGivenUpLeavesThePathAsItWas) {
  FileRig run;
  std::filesystem::create_directory(run.rig.folder.path() / "MAP8142.eml");
  const auto mail = mailChannelFor(run.path("%f.eml"), linkedMimeWriter());
  run.rig.console.press({"MAP8142", Key::escape});
  EXPECT_FALSE(run.send(*mail));
  EXPECT_EQ(run.rig.console.row(3), "Device Unavailable");
  EXPECT_EQ(run.otherNames(), "MAP8142.eml ");
  EXPECT_TRUE(std::filesystem::is_directory(run.rig.folder.path() / "MAP8142.eml"));

  FileRig again;
  again.rig.folder.write("MAP8142.eml", "the message before");
  const auto other = mailChannelFor(again.path("%f.eml"), linkedMimeWriter());
  other->beginMessage("MAP8142.ORD");
  other->write("half a message");
  other->abandonMessage();
  EXPECT_EQ(again.rig.folder.read("MAP8142.eml"), "the message before");
  EXPECT_EQ(again.otherNames(), "MAP8142.eml ");
}

}  // namespace
}  // namespace quillon
