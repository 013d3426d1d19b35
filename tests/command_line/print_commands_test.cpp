// `quillon print` and `quillon mail`: option 5 without the screen gives the
// printer and the mail system what option 5 on the screen gives them, and a
// stop message of option 5 ends the command with its words.
#include <gtest/gtest.h>

#include <string>

#include "command_line/command_rig.h"
#include "print/print_order.h"
#include "support/mail_reading.h"
#include "support/print_fixtures.h"

namespace quillon::testing {
namespace {

// All three header files are written whatever the format, so the definition alone decides which
// form is printed. A missing header would stop the order before anything reached the printer.
void prepare(Rig& rig, int outputFormat, int items) {
  writeRequisitionDefinitionFile(rig.folder, outputFormat);
  writeHeader(rig.folder, sampleAutodinHeader());
  writeHeader(rig.folder, Sf344Header{});
  writeHeader(rig.folder, SalesAgentHeader{});
  writeOrderFile(rig.folder, orderItems(items));
}

TEST(PrintCommand, PrintsTheBytesOptionFivePrintsOnTheScreen) {
  struct Case {
    int outputFormat;
    int items;
    std::vector<MemoryConsole::Keystroke> screens;  // after the file name, on paper
  };
  // The AUTODIN message with the group typed on the date-time screen, its
  // identifier kept; then the checklist and the page prompts.
  const Case cases[] = {
      {format::autodin, 40, {"151200Z", Key::enter, "C", "x", "x", "x"}},
      {format::sf344, 17, {"C", "x", "x"}},
      {format::salesAgent, 37, {"C", "x", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outputFormat);
    Rig screen;
    prepare(screen, c.outputFormat, c.items);
    screen.console.type("MAP8142");
    for (const auto& key : c.screens) screen.console.press({key});
    printOrder(screen.ctx);
    // Keys left over would mean that the screen asked for less than the script supposes, and the
    // comparison below would then rest on a different run.
    EXPECT_EQ(screen.console.keysLeft(), 0u) << screen.console.dump();

    CommandRig command;
    prepare(command.rig, c.outputFormat, c.items);
    // The group is given for each format, though only the AUTODIN message uses one; the others
    // accept the option. The small "z" must print as the "Z" typed on the screen.
    ASSERT_EQ(command.run({"print", "--date-time-group", "151200z", "MAP8142"}), 0)
        << command.err.str();
    // The screen's own output is the expected value, so a change to the printed form needs no
    // change here as long as both ways share it.
    EXPECT_EQ(command.rig.printer.printed, screen.printer.printed);
    EXPECT_EQ(command.rig.printer.runs, 1);
    EXPECT_EQ(command.out.str(), "");
    EXPECT_EQ(command.err.str(), "");
  }
}

TEST(PrintCommand, WithoutAGroupTheMessageCarriesTheOneTheScreenOffers) {
  Rig screen;
  prepare(screen, format::autodin, 3);
  screen.printer.onPaper = false;
  // The clerk keeps the date-time group the screen offers, and the command has to arrive at the
  // same one without being given any.
  screen.console.press({"MAP8142", Key::enter, Key::enter});
  printOrder(screen.ctx);
  CommandRig command;
  prepare(command.rig, format::autodin, 3);
  ASSERT_EQ(command.run({"print", "MAP8142.ORD"}), 0) << command.err.str();
  EXPECT_EQ(command.rig.printer.printed, screen.printer.printed);
}

TEST(PrintCommand, AStopMessageEndsItWithItsWordsAndPrintsNothing) {
  CommandRig command;
  writeOrderFile(command.rig.folder, orderItems(2));
  // The folder is filled step by step, because each stop hides the next: first the definition is
  // missing, then the header of the form it chooses.
  EXPECT_EQ(command.run({"print", "MAP8142"}), 1);
  EXPECT_EQ(command.err.str(), "quillon: No Requisition Definition File Created!\n");
  writeRequisitionDefinitionFile(command.rig.folder, format::sf344);
  EXPECT_EQ(command.run({"print", "MAP8142"}), 1);
  EXPECT_EQ(command.err.str(), "quillon: No SF344 Header File Created!\n");
  EXPECT_EQ(command.rig.printer.printed, "");
  // Now the definition exists but the order file does not, and the message gives the file's full
  // name.
  EXPECT_EQ(command.run({"print", "MAP9999"}), 1);
  EXPECT_EQ(command.err.str(), "quillon: MAP9999.ORD: File Not in Current Directory\n");
  // A group needs six digits before the Z; "1512Z" has four and is refused as wrong usage, status
  // 2.
  EXPECT_EQ(command.run({"print", "--date-time-group", "1512Z", "MAP8142"}), 2);
  // The definition asks for SF344, so mail refuses the order and names the command that does
  // handle it.
  EXPECT_EQ(command.run({"mail", "MAP8142"}), 1);
  EXPECT_NE(command.err.str().find("print the order with quillon print"), std::string::npos);
}

TEST(PrintCommand, APrinterFaultEndsItWithTheErrorNumber) {
  CommandRig command;
  prepare(command.rig, format::sf344, 3);
  command.rig.printer.failNextWrites(errors::outOfPaper);
  // A printer fault gives status 3 with its error number, as a full disk does for import; the stop
  // messages above give 1.
  EXPECT_EQ(command.run({"print", "MAP8142"}), 3);
  EXPECT_EQ(command.err.str().rfind("quillon: error 27 Out of Paper", 0), 0u) << command.err.str();
  // The print run that failed must be given up, once, and not left open.
  EXPECT_EQ(command.rig.printer.abandoned, 1);
}

TEST(MailCommand, SendsTheMessageOptionFiveSendsAndSaysWhereItWent) {
  // The screen reads the addresses from the rig's state. The command does not see that state, so
  // it is given the same addresses through its platform further down.
  const auto prepareMail = [](Rig& rig) {
    writeRequisitionDefinitionFile(rig.folder, format::electronicMail);
    writeOrderFile(rig.folder, orderItems(3));
    rig.state.mailAddresses = {"orders@example.org", ""};
  };
  Rig screen;
  prepareMail(screen);
  screen.console.press({"MAP8142", "x"});
  printOrder(screen.ctx);
  // The check must stop the test here, since the first message is read by index later.
  ASSERT_EQ(screen.mail.sent.size(), 1u);

  CommandRig command;
  prepareMail(command.rig);
  command.platform.mailAddresses = {"orders@example.org", ""};
  ASSERT_EQ(command.run({"mail", "MAP8142"}), 0) << command.err.str();
  // The line counts the order's three items and names only the address that is filled in, not the
  // empty second one.
  EXPECT_EQ(command.out.str(),
            "Order MAP8142.ORD (3 items) handed to the mail system for orders@example.org\n");
  ASSERT_EQ(command.rig.mail.sent.size(), 1u);
  const ReadMessage sent = readMailMessage(command.rig.mail.sent[0]);
  const ReadMessage shown = readMailMessage(screen.mail.sent[0]);
  ASSERT_TRUE(sent.parsed);
  // The messages are compared by these headers and by their decoded parts, not byte for byte.
  for (const char* header : {"Date", "To", "Subject", "MIME-Version"}) {
    EXPECT_EQ(sent.header(header), shown.header(header)) << header;
  }
  // Equal counts are required before the loop, which uses one index for both messages.
  ASSERT_EQ(sent.parts.size(), shown.parts.size());
  for (std::size_t i = 0; i < sent.parts.size(); ++i) {
    EXPECT_EQ(sent.parts[i].content, shown.parts[i].content);
    EXPECT_EQ(sent.parts[i].fileName, shown.parts[i].fileName);
  }

  // Without an address the order is refused with status 1, in the words of a stop message.
  command.platform.mailAddresses = {};
  EXPECT_EQ(command.run({"mail", "MAP8142"}), 1);
  EXPECT_EQ(command.err.str(), "quillon: No Mail Address Given!\n");
  // The reverse of the mail refusal in the print test: an order defined for electronic mail is not
  // printed, and the message points to mail.
  EXPECT_EQ(command.run({"print", "MAP8142"}), 1);
  EXPECT_NE(command.err.str().find("send the order with quillon mail"), std::string::npos);
}

}  // namespace
}  // namespace quillon::testing
