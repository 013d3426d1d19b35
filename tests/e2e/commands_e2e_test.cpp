// The command line of the real program: run without a terminal in a
// folder of the test's, with its standard input, output and error in
// files, beside the screens in tmux where they share a folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/order_record.h"
#include "e2e/tmux_session.h"
#include "files/julian_date.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "support/mail_reading.h"
#include "support/order_fixtures.h"
#include "support/print_fixtures.h"
#include "support/temp_folder.h"

namespace quillon::testing {
namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// The status stays -1 if the fork or the wait failed, so a test that expects an exit status fails
// then too.
struct Outcome {
  int status = -1;  // 128 + n after signal n
  std::string out;
  std::string err;
};

// The program in `folder` with the arguments, without a controlling
// terminal, `input` on its standard input.
pid_t startProgram(const TempFolder& folder, const TempFolder& captured,
                   const std::vector<std::string>& arguments, int in,
                   const Environment& environment) {
  // A copy of the arguments, because execv takes pointers to writable characters; the child's argv
  // points into these strings.
  std::vector<std::string> words{QUILLON_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const std::string outPath = (captured.path() / "out").string();
  const std::string errPath = (captured.path() / "err").string();
  const pid_t child = ::fork();
  // The child leaves by execv or _exit, so it does not return into the test runner. Status 126
  // means that its files or folder could not be set up, 127 that the program could not be started.
  if (child == 0) {
    ::setsid();
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Set after the fork, so the variables reach this child and leave the test's own environment
    // as it was. They are added to what the child inherits and replace a variable of the same
    // name.
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A failed open in the caller arrives here as a negative `in` and ends as status 126.
    if (in < 0 || out < 0 || err < 0 || ::chdir(folder.path().c_str()) < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // The parent gets here with the child's process id, or -1 if the fork failed. The caller still
  // owns `in`, and must hand the id to finish, which collects the child.
  return child;
}

// Waits without a time limit until the child has ended and only then reads the captured files, so
// the output is complete. A child ended by SIGINT (2) gives 130, the same as one that exits with
// status 130 itself.
Outcome finish(pid_t child, const TempFolder& captured) {
  Outcome outcome;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child) {
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.status = 128 + WTERMSIG(status);
  }
  outcome.out = captured.read("out");
  outcome.err = captured.read("err");
  return outcome;
}

Outcome run(const TempFolder& folder, const std::vector<std::string>& arguments,
            const std::string& input = "", const Environment& environment = {}) {
  // The input and the captured output lie in a folder of their own, so that the tests that list
  // the program's folder do not find them there. The folder must outlive finish, which reads from
  // it.
  TempFolder captured;
  captured.write("in", input);
  // Close-on-exec keeps this descriptor out of programs that another thread starts meanwhile. The
  // program still gets its input, since the copy dup2 makes on standard input does not carry the
  // flag.
  const int in = ::open((captured.path() / "in").c_str(), O_RDONLY | O_CLOEXEC);
  const Outcome outcome =
      finish(startProgram(folder, captured, arguments, in, environment), captured);
  ::close(in);
  return outcome;
}

// The day's order file by the system clock, as the program names it.
std::string daysFile() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  // The tm structure counts years from 1900 and months from 0, hence the two additions.
  return orderFileName(
      julianDateOf(DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}).text);
}

// Settings for the autodin format with the standard default values; without `flags`, an empty set
// of jump-over flags is written.
void writeDefaults(const TempFolder& folder, const JumpOverFlags& flags = {}) {
  folder.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::autodin, standardDefaults(), flags));
}

// Items the order screen could have made, numbered from 0001.
std::vector<OrderRecord> validItems(int count) {
  std::vector<OrderRecord> items;
  for (int i = 1; i <= count; ++i) {
    // The quantity stays at five digits for any count, since 10 + i % 90 runs from 10 to 99: item
    // 1 gets 00011, item 89 gets 00099 and item 90 gets 00010.
    OrderRecord item = recordFromText(standardItem("STOCK" + std::to_string(10000 + i),
                                                   "000" + std::to_string(10 + i % 90), "0000"));
    // Replaces the 0000 given above. Item 1 takes the serial that follows 0, which is 0001, as an
    // import into a new file would number it.
    item.serial = nextSerial(std::to_string(i - 1));
    items.push_back(item);
  }
  return items;
}

// The serials of an order file's records, in file order.
std::vector<std::string> serialsOf(const std::string& bytes) {
  std::vector<std::string> serials;
  // A record takes 76 bytes in the file, with its 72 columns starting at the second byte: the
  // first text is at offset 1, the next at 77. An incomplete record at the end is left out.
  for (std::size_t at = 0; at + 76 <= bytes.size(); at += 76) {
    serials.push_back(field(bytes.substr(at + 1, 72), Field::serial));
  }
  return serials;
}

TEST(CommandsE2e, ImportsASpreadsheetsCsvExport) {
  TempFolder folder;
  writeDefaults(folder);
  // One file with the awkward points of such exports: a UTF-8 byte order mark before the first
  // heading, headings in several spellings, a quoted comma, both kinds of line end, and an empty
  // line.
  const std::string csv =
      "\xEF\xBB\xBF"
      "STK NO,Quantity,Proj Cd,Suppl Address\r\n"
      "\"ABCDE12345\",12,\"A,B\",W99XYZ\r\n"
      "AB CD 1234,5,,\n"
      "\r\n";
  folder.write("wants.csv", csv);
  const Outcome imported = run(folder, {"import", "--into", "MAP7001.ORD", "wants.csv"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "2 items appended to MAP7001.ORD (serials 0001-0002)\n");
  EXPECT_EQ(imported.err, "");  // no progress: standard error is no terminal
  const std::string bytes = folder.read("MAP7001.ORD");
  // Two records: the empty line at the end counts neither as an item nor as a refused row.
  ASSERT_EQ(bytes.size(), 2u * 76u) << bytes;
  EXPECT_EQ(field(bytes.substr(1, 72), Field::projectCode), "A,B");
  EXPECT_EQ(field(bytes.substr(1, 72), Field::quantity), "00012");
  EXPECT_EQ(field(bytes.substr(1, 72), Field::supplementaryAddress), "W99XYZ");
  // The blank in the third place is stored as X, while the one in the sixth place stays a blank.
  EXPECT_EQ(field(bytes.substr(77, 72), Field::stockNumber), "ABXCD 1234     ");
  EXPECT_EQ(field(bytes.substr(77, 72), Field::supplementaryAddress), "      ");
}

TEST(CommandsE2e, RefusalsAreToldWithTheirLinesAndNothingIsWritten) {
  TempFolder folder;
  writeDefaults(folder);
  // The second row has the letter O where A0D has a zero, and the third row's stock number is too
  // short. The first row is valid but must not be appended either, because one refused row stops
  // the whole import.
  const Outcome refused = run(folder, {"import", "-"},
                              "stockNumber,quantity,docId\nABCDE12345,1,A0D\nABCDE12346,1,AOD\n"
                              "ABC,1,A0D\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err.rfind("-:3: docId \"AOD\": Required entry, fixed length, enter one of", 0),
            0u)
      << refused.err;
  EXPECT_NE(refused.err.find("\n-:4: stockNumber \"ABC\": Required entry, must be at least 6"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(
      refused.err.find("quillon: nothing appended to " + daysFile() + ": 2 of 3 rows refused\n"),
      std::string::npos)
      << refused.err;
  EXPECT_EQ(folder.names(), "REQDEF.DAT");
}

TEST(CommandsE2e, ADryRunPrintsTheCardImagesAndWritesNothing) {
  TempFolder folder;
  writeDefaults(folder);
  const Outcome dry =
      run(folder, {"import", "--dry-run", "-"}, "stockNumber,quantity\nABCDE12345,7\n");
  EXPECT_EQ(dry.status, 0) << dry.err;
  OrderRecord item = standardDefaults();
  item.stockNumber = "ABCDE12345";
  item.quantity = "00007";
  // Without --into, the item is dated as the day's file is named: from MAP8142.ORD, the four
  // characters from offset 3 are 8142.
  item.julianDate = daysFile().substr(3, 4);
  EXPECT_EQ(dry.out, recordText(item) + "\r\n");
  EXPECT_EQ(folder.names(), "REQDEF.DAT");
}

TEST(CommandsE2e, ExportThenImportGivesTheSameRecordsBack) {
  TempFolder from;
  writeOrderFile(from, validItems(30), "MAP7001.ORD");
  TempFolder to;
  writeDefaults(to);
  for (const char* format : {"csv", "cards"}) {
    SCOPED_TRACE(format);
    // No file is named, so the export takes the folder's order file, here the only one.
    const Outcome exported = run(from, {"export", "--format", format});
    ASSERT_EQ(exported.status, 0) << exported.err;
    to.write("export", exported.out);
    // The second letter tells the formats apart, s in csv and a in cards. Each import gets a new
    // file, MAP7002.ORD or MAP7003.ORD; appending to the same one would continue its serials and
    // spoil the comparison below.
    const std::string target = std::string("MAP700") + (format[1] == 's' ? "2" : "3") + ".ORD";
    std::vector<std::string> arguments{"import", "--into", target, "export"};
    if (format[1] == 'a') arguments.insert(arguments.begin() + 1, "--cards");
    const Outcome imported = run(to, arguments);
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The whole files are compared, serials included. They agree because validItems numbers from
    // 0001, as the import does in a new file.
    EXPECT_EQ(to.read(target), from.read("MAP7001.ORD"));
  }
  const Outcome json = run(from, {"export", "--format", "json", "MAP7001"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out.rfind("[\n{\"file\":\"MAP7001.ORD\",\"record\":1,\"docId\":\"A0D\"", 0), 0u)
      << json.out;
}

TEST(CommandsE2e, FindsAStockNumberTypedWithOrWithoutItsBlanks) {
  TempFolder folder;
  std::vector<OrderRecord> items = validItems(3);
  // Stored with the X in the third place. Both spellings typed below must find it, the one with a
  // blank there and the one in small letters.
  items[1].stockNumber = "ABXCD 1234";
  writeOrderFile(folder, items, "MAP7001.ORD");
  writeOrderFile(folder, {items[1]}, "MAP7004.ORD");
  for (const char* typed : {"AB CD 1234", "abxcd 1234"}) {
    const Outcome found = run(folder, {"find", typed});
    EXPECT_EQ(found.status, 0) << found.err;
    // Each line gives a file and the place of the record in it, counted from 1, so items[1] is
    // record 2.
    EXPECT_EQ(found.out, "MAP7001.ORD 2\nMAP7004.ORD 1\n") << typed;
  }
  // Dropping the X and the inner blank altogether finds nothing, since the remaining characters no
  // longer stand in their places.
  EXPECT_EQ(run(folder, {"find", "ABCD1234"}).out, "");
  // The last number is the sum of the quantities: 11 + 12 + 13 = 36 in the first file, and 12 for
  // the single item in the second.
  EXPECT_EQ(run(folder, {"list"}).out, "MAP7001.ORD 3 36\nMAP7004.ORD 1 12\n");
}

// A screen keys items into the day's file while imports append to it: every
// item is there once, and no two share a serial.
TEST(CommandsE2e, ImportsWhileAScreenKeysItemsIntoTheSameFileGiveEverySerialOnce) {
  JumpOverFlags flags;
  // With every flag set, the order screen stops at few fields, which the short key sequence below
  // relies on.
  flags.fill(1);
  TmuxSession terminal;
  const TempFolder& folder = terminal.folder();
  writeDefaults(folder, flags);
  std::string csv = "stockNumber,quantity\n";
  for (int i = 0; i < 50; ++i) csv += "CLI" + std::to_string(1000 + i) + ",1\n";
  folder.write("wants.csv", csv);
  ASSERT_TRUE(terminal.waitFor("Enter a NUMBER from above (1 thru 9)")) << terminal.capture();
  terminal.type("1");
  ASSERT_TRUE(terminal.waitFor("ORDER SCREEN")) << terminal.capture();

  // The imports run beside the typing, with a short pause between them, so that both sides get
  // turns at the file.
  std::thread imports([&] {
    for (int i = 0; i < 12; ++i) {
      const Outcome imported = run(folder, {"import", "wants.csv"});
      EXPECT_EQ(imported.status, 0) << imported.err;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  });
  constexpr int screenItems = 12;
  for (int i = 0; i < screenItems; ++i) {
    terminal.type("SCREEN" + std::to_string(10 + i));
    terminal.sendKeys("Enter");
    terminal.type("00002");
    if (i == 0) terminal.sendKeys("Enter");  // the date, asked on the first item
    terminal.sendKeys("Enter");              // the save box
    // Waiting for the message keeps the next item's keys from being typed before this one is
    // stored.
    ASSERT_TRUE(terminal.waitFor("saved to disk")) << terminal.capture();
  }
  // The file may be read only after the last import has ended, or its items would be missing from
  // the count.
  imports.join();
  terminal.sendKeys("Escape");

  const std::vector<std::string> serials = serialsOf(folder.read(daysFile()));
  // Twelve imports of 50 rows and 12 items from the screen make 612 records. The count shows that
  // no append was lost or overwritten, and the set below that no serial was given twice.
  EXPECT_EQ(serials.size(), 12u * 50u + screenItems);
  EXPECT_EQ(std::set<std::string>(serials.begin(), serials.end()).size(), serials.size());
}

TEST(CommandsE2e, ImportsTheCardsOfAMailedOrder) {
  TempFolder office;
  office.write(requisitionDefinitionFileName,
               requisitionDefinitionBytes(format::electronicMail, standardDefaults(), {}));
  writeOrderFile(office, validItems(25), "MAP7001.ORD");
  // The program puts the order file's name without its extension in place of %f, so the message is
  // written to MAP7001.eml.
  const Outcome mailed = run(office, {"mail", "MAP7001"}, "",
                             {{"QUILLON_MAIL", "%f.eml"}, {"QUILLON_MAIL_TO", "maps@example.org"}});
  ASSERT_EQ(mailed.status, 0) << mailed.err;
  EXPECT_EQ(mailed.out,
            "Order MAP7001.ORD (25 items) written to MAP7001.eml for maps@example.org\n");
  const ReadMessage message = readMailMessage(office.read("MAP7001.eml"));
  // Checked before the second part, which holds the cards, is used by its index.
  ASSERT_EQ(message.parts.size(), 2u);
  EXPECT_EQ(message.parts[1].fileName, "MAP7001.TXT");

  TempFolder supply;
  writeDefaults(supply);
  supply.write("MAP7001.TXT", message.parts[1].content);
  const Outcome imported =
      run(supply, {"import", "--cards", "--into", "MAP7001.ORD", "MAP7001.TXT"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "25 items appended to MAP7001.ORD (serials 0001-0025)\n");
  // The cards carry every column, and a new file in the second folder numbers from 0001 again, so
  // the two files agree byte for byte.
  EXPECT_EQ(supply.read("MAP7001.ORD"), office.read("MAP7001.ORD"));
}

// Option 5 in the screens and `quillon print` on the same files give the
// printer the same bytes.
TEST(CommandsE2e, PrintGivesThePrinterWhatOptionFiveGivesIt) {
  // Both folders are prepared by the same steps, so a difference in the printed bytes can come
  // only from the way the program is run.
  const auto prepare = [](const TempFolder& folder) {
    writeRequisitionDefinitionFile(folder, format::autodin);
    writeHeader(folder, sampleAutodinHeader());
    writeOrderFile(folder, orderItems(30));
  };
  TmuxSession terminal;
  prepare(terminal.folder());
  ASSERT_TRUE(terminal.waitFor("Enter a NUMBER from above (1 thru 9)")) << terminal.capture();
  terminal.type("5");
  ASSERT_TRUE(terminal.waitFor("Which Order (.ORD) File to Print?")) << terminal.capture();
  terminal.type("MAP8142");
  ASSERT_TRUE(terminal.waitFor("DATE/TIME BLOCK [")) << terminal.capture();
  // The same value is given to the command as an option below. Printed text that differed in its
  // date and time would not compare equal.
  terminal.type("010203Z");
  terminal.sendKeys("Enter");
  ASSERT_TRUE(terminal.waitFor("Before proceeding please make sure:")) << terminal.capture();
  terminal.type("c");
  // Thirty items fill two pages, and the screen waits for a key after each.
  for (int page = 1; page <= 2; ++page) {
    ASSERT_TRUE(terminal.waitFor("Page " + std::to_string(page) + " is completed."))
        << terminal.capture();
    terminal.type("x");
  }
  // Back at the menu the print job is over, so the printer file can be read whole.
  ASSERT_TRUE(terminal.waitFor("***  MAIN MENU  ***")) << terminal.capture();

  TempFolder folder;
  prepare(folder);
  const Outcome printed = run(folder, {"print", "--date-time-group", "010203Z", "MAP8142.ORD"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(folder.read("LPT1.PRN"), terminal.folder().read("LPT1.PRN"));
}

// The commands read the agency's settings file as the screens do: its
// routing table addresses the message, and a file that is not the
// agency's ends a command at once with its one line and status 2, though
// the program's own --help still answers.
TEST(CommandsE2e, TheAgencySettingsFileServesTheCommandsToo) {
  TempFolder settings;
  settings.write("agency.toml", "[routing]\nfirst_supply_office = \"ZEB TEST OFFICE//T1//\"\n");
  // The value is a number where text is wanted, on the second line of the file, which the message
  // must name.
  settings.write("bad.toml", "[routing]\nfirst_supply_office = 7\n");
  TempFolder folder;
  writeRequisitionDefinitionFile(folder, format::autodin);
  writeHeader(folder, sampleAutodinHeader());
  writeOrderFile(folder, orderItems(3));

  const Outcome printed = run(folder, {"print", "--date-time-group", "010203Z", "MAP8142.ORD"}, "",
                              {{"QUILLON_AGENCY", (settings.path() / "agency.toml").string()}});
  ASSERT_EQ(printed.status, 0) << printed.err;
  // The thirteen blanks are part of the check: the office from the settings must stand at its
  // place in the message, not just appear somewhere.
  EXPECT_NE(folder.read("LPT1.PRN").find(std::string(13, ' ') + "ZEB TEST OFFICE//T1//"),
            std::string::npos);

  const Environment bad{{"QUILLON_AGENCY", (settings.path() / "bad.toml").string()}};
  // Listing files prints no address, yet the bad settings file stops this command as well.
  const Outcome refused = run(folder, {"list"}, "", bad);
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(
      refused.err.starts_with("quillon: " + (settings.path() / "bad.toml").string() + ", line 2: "))
      << refused.err;
  EXPECT_EQ(refused.out, "");
  const Outcome help = run(folder, {"--help"}, "", bad);
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_TRUE(help.out.starts_with("Usage: quillon")) << help.out;
}

TEST(CommandsE2e, MailSendsWhatOptionFiveSends) {
  const auto prepare = [](const TempFolder& folder) {
    folder.write(requisitionDefinitionFileName,
                 requisitionDefinitionBytes(format::electronicMail, standardDefaults(), {}));
    writeOrderFile(folder, orderItems(4));
  };
  const std::string environment = "QUILLON_MAIL=%f.eml QUILLON_MAIL_TO=maps@example.org";
  TmuxSession terminal(environment);
  prepare(terminal.folder());
  ASSERT_TRUE(terminal.waitFor("Enter a NUMBER from above (1 thru 9)")) << terminal.capture();
  terminal.type("5");
  ASSERT_TRUE(terminal.waitFor("Which Order (.ORD) File to Print?")) << terminal.capture();
  terminal.type("MAP8142");
  ASSERT_TRUE(terminal.waitFor("(Press Any Key to Continue)")) << terminal.capture();
  // The message on the screen is read before the key press below moves on from it; the command
  // must print the same sentence.
  const std::string told = terminal.row(23);
  terminal.type("x");

  TempFolder folder;
  prepare(folder);
  const Outcome mailed = run(folder, {"mail", "MAP8142"}, "",
                             {{"QUILLON_MAIL", "%f.eml"}, {"QUILLON_MAIL_TO", "maps@example.org"}});
  ASSERT_EQ(mailed.status, 0) << mailed.err;
  EXPECT_EQ(mailed.out, told + "\n");
  const ReadMessage sent = readMailMessage(folder.read("MAP8142.eml"));
  const ReadMessage shown = readMailMessage(terminal.folder().read("MAP8142.eml"));
  ASSERT_TRUE(sent.parsed);
  // Only these headers are compared, as others, such as a date, may differ between two sendings.
  for (const char* header : {"To", "Subject", "MIME-Version"}) {
    EXPECT_EQ(sent.header(header), shown.header(header)) << header;
  }
  // The sizes must agree before the loop uses one index for both lists.
  ASSERT_EQ(sent.parts.size(), shown.parts.size());
  for (std::size_t i = 0; i < sent.parts.size(); ++i) {
    EXPECT_EQ(sent.parts[i].content, shown.parts[i].content);
  }
}

TEST(CommandsE2e, ASlowSpoolerIsToldOnceOnStandardError) {
  TempFolder folder;
  writeRequisitionDefinitionFile(folder, format::sf344);
  writeHeader(folder, Sf344Header{});
  writeOrderFile(folder, orderItems(3));
  const std::string spooler = (folder.path() / "spool.sh").string();
  // The script waits two seconds before it reads its input, long enough for the program to report
  // the wait. It writes to a relative name, which lands in the program's current folder. It needs
  // execute permission because it is started by its path.
  folder.write("spool.sh", "#!/bin/sh\nsleep 2\ncat > spooled\n");
  ::chmod(spooler.c_str(), 0755);
  const Outcome printed =
      run(folder, {"print", "MAP8142"}, "", {{"QUILLON_PRINTER", "|" + spooler}});
  EXPECT_EQ(printed.status, 0) << printed.err;
  // Comparing the whole of standard error also shows that the notice came once and that nothing
  // else was written.
  EXPECT_EQ(printed.err, "quillon: waiting for the printer (" + spooler + ") ...\n");
  EXPECT_FALSE(folder.read("spooled").empty());
}

TEST(CommandsE2e, AFolderHeldByAnotherCopyIsWaitedForAndToldOnce) {
  TempFolder folder;
  writeDefaults(folder);
  // Close-on-exec matters here: the program is forked from this process, and if it kept the
  // descriptor, it would keep the lock alive after the test had closed its own.
  const int lock =
      ::open((folder.path() / "QUILLON.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Zeroed on purpose: a start and length of 0 cover the whole file, and this kind of lock
  // requires a process id of 0.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // The lock belongs to the open file, not to the process, so closing the descriptor in the thread
  // below releases it.
  ASSERT_EQ(::fcntl(lock, F_OFD_SETLK, &whole), 0);
  // The release needs its own thread, since run blocks until the import has ended. The hold of
  // 11.5 seconds is long enough for a repeated notice to show up in the comparison below.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(11500));
    ::close(lock);
  });
  const Outcome imported =
      run(folder, {"import", "--into", "MAP7001", "-"}, "stockNumber,quantity\nABCDE1,1\n");
  release.join();
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err,
            "quillon: waiting for the folder, which another copy of QUILLON holds ...\n");
  // A single item is told in the singular, and --into accepts the name without its extension.
  EXPECT_EQ(imported.out, "1 item appended to MAP7001.ORD (serial 0001)\n");
}

TEST(CommandsE2e, ControlCEndsAnImportWithNothingWritten) {
  TempFolder folder;
  writeDefaults(folder);
  TempFolder captured;
  int ends[2];
  // Close-on-exec on both ends keeps the writing end out of the program; only the copy of the
  // reading end on standard input remains there.
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  const pid_t child =
      startProgram(folder, captured, {"import", "--into", "MAP7001", "-"}, ends[0], {});
  ::close(ends[0]);
  std::string rows = "stockNumber,quantity\n";
  for (int i = 0; i < 1000; ++i) rows += "ABCDE" + std::to_string(10000 + i) + ",1\n";
  // The rows come to 13,021 bytes, 21 for the heading and 13 for each item. That fits the usual 64
  // KiB of a Linux pipe, so the write goes through in one piece even before the program reads.
  ASSERT_EQ(::write(ends[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
  // Gives the program time to start and read the rows. The writing end stays open until it has
  // ended: closing it sooner would end the input, and the import could finish instead of being
  // interrupted.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(child, SIGINT);
  const Outcome stopped = finish(child, captured);
  ::close(ends[1]);
  EXPECT_EQ(stopped.status, 128 + SIGINT) << stopped.err;
  EXPECT_EQ(stopped.out, "");
  // Although a thousand valid rows had been sent, no order file was made.
  EXPECT_EQ(folder.names(), "REQDEF.DAT");
}

}  // namespace
}  // namespace quillon::testing
