#include "platform/mail/mail_command.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/failure.h"
#include "core/return_to_main_menu.h"
#include "platform/documents/module/mime_message.h"
#include "platform/mail/mail_setting.h"
#include "print/print_order.h"
#include "support/mail_reading.h"
#include "support/print_fixtures.h"
#include "support/printer_runs.h"
#include "support/rig.h"
#include "ui/memory_console.h"

namespace quillon {
namespace {

using testing::Rig;

// The console of the program, noting every error report the program waits
// on, and what row 24 shows whenever the program looks for a key without
// waiting.
class WatchedConsole : public MemoryConsole {
 public:
  Key waitKey() override {
    if (row(1) == "An Error Has Been Detected!") reports.push_back(row(3) + "|" + row(4));
    return MemoryConsole::waitKey();
  }
  std::optional<Key> pollKey() override {
    seen.push_back(row(24));
    return MemoryConsole::pollKey();
  }
  std::vector<std::string> reports;
  std::vector<std::string> seen;
};

// Stands between the program and a real mail channel: the first fault that
// passes has its cause removed, as the operator would before Resume.
class MendedMail : public MailChannel {
 public:
  MendedMail(MailChannel& mail, std::function<void()> mend) : mail_(mail), mend_(std::move(mend)) {}
  void compose(const MailMessage& message,
               const std::function<void(std::string_view)>& output) override {
    mail_.compose(message, output);
  }
  AddressReading readAddresses(const std::string& setting) override {
    return mail_.readAddresses(setting);
  }
  AddressList ownSender() override { return mail_.ownSender(); }
  void beginMessage(const std::string& name) override { mail_.beginMessage(name); }
  void write(std::string_view bytes) override {
    pass([&] { mail_.write(bytes); });
  }
  void endMessage() override {
    pass([&] { mail_.endMessage(); });
  }
  void abandonMessage() override { mail_.abandonMessage(); }
  std::string sentTo() const override { return mail_.sentTo(); }
  void watchWaits(WaitWatcher* watcher) override { mail_.watchWaits(watcher); }

 private:
  void pass(const std::function<void()>& step) {
    try {
      step();
    } catch (const Failure&) {
      if (mend_) std::exchange(mend_, nullptr)();
      throw;
    }
  }
  MailChannel& mail_;
  std::function<void()> mend_;
};

// Option 5 with format 4 through a real mail channel.
struct CommandRig {
  CommandRig() {
    testing::writeRequisitionDefinitionFile(rig.folder, format::electronicMail);
    testing::writeOrderFile(rig.folder, testing::orderItems(3));
    rig.state.mailAddresses = {"orders@example.org", ""};
  }
  std::string path(const std::string& name) const { return (rig.folder.path() / name).string(); }
  void writeScript(const std::string& name, const std::string& body) const {
    rig.folder.write(name, "#!/bin/sh\n" + body);
    ::chmod(path(name).c_str(), 0755);
  }
  // Runs option 5 on the channel; false when it returned to the main menu.
  bool send(MailChannel& mail) {
    Context ctx = rig.with({.console = &console, .mail = &mail});
    try {
      printOrder(ctx);
      return true;
    } catch (const ReturnToMainMenu&) {
      return false;
    }
  }

  Rig rig;
  WatchedConsole console;
};

TEST(MailCommand, UnsetIsTheSystemsMailSubmissionProgram) {
  EXPECT_EQ(systemMailCommand(), (std::vector<std::string>{"/usr/sbin/sendmail", "-t", "-oi"}));
  if (std::filesystem::exists("/usr/sbin/sendmail")) {
    GTEST_SKIP() << "a mail system is installed here; the program it would be is checked above";
  }
  for (const auto& setting : {std::optional<std::string>(), std::optional<std::string>("")}) {
    const auto mail = mailChannelFor(setting, linkedMimeWriter());
    mail->beginMessage("MAP8142.ORD");
    try {
      mail->write("Subject: x\r\n\r\n");
      FAIL() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), errors::deviceUnavailable);
      EXPECT_EQ(failure.step(), "starting /usr/sbin/sendmail");
    }
  }
}

TEST(MailCommand, TheCommandTakesTheWholeMessageOnItsInput) {
  CommandRig run;
  run.writeScript("submit.sh", "cat > \"$1\"\n");
  const auto mail =
      mailChannelFor("|" + run.path("submit.sh") + " " + run.path("sent.eml"), linkedMimeWriter());
  run.console.press({"MAP8142", "x"});
  EXPECT_TRUE(run.send(*mail));
  const auto message = testing::readMailMessage(run.rig.folder.read("sent.eml"));
  EXPECT_EQ(message.header("To"), "orders@example.org");
  ASSERT_EQ(message.parts.size(), 2u);
  EXPECT_EQ(message.parts[1].fileName, "MAP8142.TXT");
  EXPECT_EQ(run.console.row(23),
            "Order MAP8142.ORD (3 items) handed to the mail system for orders@example.org");
}

// A command that exits with another status than 0 has not sent the
// message: the error screen says what it said, and Resume hands the whole
// message to a fresh command.
TEST(MailCommand, ACommandThatFailsShowsItsComplaintAndResumeSendsAgainFromTheStart) {
  CommandRig run;
  run.writeScript("submit.sh",
                  "if [ -e \"$2\" ]; then cat > /dev/null\n"
                  "  echo 'submit.sh: no route to mail server' >&2; exit 1; fi\n"
                  "cat >> \"$1\"\n");
  run.rig.folder.write("offline", "");
  // Found in the path, as a mail command usually is.
  const testing::ScopedEnvironment path("PATH", run.rig.folder.path().string() + ":/usr/bin:/bin");
  const auto mail = mailChannelFor("|submit.sh " + run.path("sent.eml") + " " + run.path("offline"),
                                   linkedMimeWriter());
  MendedMail mended(*mail, [&] { std::filesystem::remove(run.rig.folder.path() / "offline"); });
  run.console.press({"MAP8142", "R", "x"});
  EXPECT_TRUE(run.send(mended));
  ASSERT_FALSE(run.console.reports.empty());
  const std::string& report = run.console.reports.front();
  EXPECT_TRUE(report.starts_with("Device I/O Error|Occurred on Line ")) << report;
  EXPECT_TRUE(report.ends_with(" sending through submit.sh: no route to mail server")) << report;
  const std::string sent = run.rig.folder.read("sent.eml");
  EXPECT_EQ(sent.find("Subject:"), sent.rfind("Subject:")) << "one message";
  const auto message = testing::readMailMessage(sent);
  ASSERT_EQ(message.parts.size(), 2u);
  EXPECT_EQ(testing::crlfLines(message.parts[0].content).size(), 2u + 2 * 3);
  EXPECT_EQ(run.console.row(23),
            "Order MAP8142.ORD (3 items) handed to the mail system for orders@example.org");
}

TEST(MailCommand, AMissingCommandIsUnavailable) {
  CommandRig run;
  const auto mail = mailChannelFor("|" + run.path("no-such-mailer") + " -t", linkedMimeWriter());
  run.console.press({"MAP8142", Key::escape});
  EXPECT_FALSE(run.send(*mail));
  EXPECT_EQ(run.console.row(3), "Device Unavailable");
  EXPECT_EQ(mailChannelFor("|", linkedMimeWriter())->sentTo(), "handed to the mail system");
  const auto nothing = mailChannelFor("|  ", linkedMimeWriter());
  nothing->beginMessage("MAP8142.ORD");
  try {
    nothing->write("x");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errors::deviceUnavailable);
    EXPECT_EQ(failure.step(), "starting the mail command");
  }
}

// A command that does not read its input: ESC at the wait line ends it
// before its input is closed, so it never takes what it has for a whole
// message, and the operator is back at the main menu.
TEST(MailCommand, EscapeWhileTheCommandDoesNotReadEndsItBeforeItsInputIsComplete) {
  CommandRig run;
  run.writeScript("slow.sh", "sleep 5\ncat > \"$1\"\n");
  const auto mail =
      mailChannelFor("|" + run.path("slow.sh") + " " + run.path("sent.eml"), linkedMimeWriter());
  run.console.press({"MAP8142", Key::escape});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(run.send(*mail));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GT(took, std::chrono::seconds(1));
  EXPECT_LT(took, std::chrono::seconds(4));
  std::erase(run.console.seen, "");
  ASSERT_FALSE(run.console.seen.empty());
  const std::string script = run.path("slow.sh");
  EXPECT_EQ(run.console.seen.front(), "Waiting for the mail system (" +
                                          script.substr(script.size() - 16) +
                                          ") ...   Press [ESC] to stop sending");
  EXPECT_TRUE(run.console.reports.empty());
  EXPECT_EQ(run.console.row(24), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(run.rig.folder.exists("sent.eml"));
}

}  // namespace
}  // namespace quillon
