// Names in the folder that are not plain files of the program's own: links
// planted where a new file is written, links in place of order and settings
// files, pipes and devices where a file is read or appended to. None of them
// makes the program read or write elsewhere or wait forever. The printer
// file, often a device, is the one name that is followed.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/attempt.h"
#include "files/header_files.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "platform/print/file_printer.h"
#include "platform/print/printer_setting.h"
#include "support/failure_recorder.h"
#include "support/linked_documents.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::Rig;
using testing::TempFolder;

const std::string fileName = "MAP8142.ORD";

std::string item(const std::string& stock) {
  OrderRecord record;
  record.docId = "A0D";
  record.stockNumber = stock;
  record.serial = "0001";
  return recordText(record);
}

struct PlantedLink {
  const char* name;
  const char* linkName;  // where the writer puts its new file
  const char* fileName;  // the file it replaces
  std::function<void(Context&)> write;
};

const PlantedLink plantedLinks[] = {
    {"rewrite", "MAP8142.TMP", "MAP8142.ORD",
     [](Context& ctx) {
       rewriteOrderFile(ctx, fileName, [](const std::string&, int) { return RewriteDecision{}; });
     }},
    {"requisition definition", "REQDEF.NEW", requisitionDefinitionFileName,
     [](Context& ctx) {
       writeRequisitionDefinition(ctx, format::autodin, OrderRecord{}, JumpOverFlags{});
     }},
    {"header file", "HEADSALE.NEW", SalesAgentHeader::fileName,
     [](Context& ctx) { writeHeaderFile(ctx, SalesAgentHeader{}); }},
};

TEST(PlantedLinks, NewFileIsWrittenInPlaceOfTheLinkNeverThroughIt) {
  for (const auto& planted : plantedLinks) {
    SCOPED_TRACE(planted.name);
    Rig rig;
    TempFolder elsewhere;
    const std::string victim = "the file the link points to\r\n";
    elsewhere.write("VICTIM", victim);
    rig.folder.write(planted.fileName, orderFileLine(item("OLD")));
    std::filesystem::create_symlink(elsewhere.path() / "VICTIM",
                                    rig.folder.path() / planted.linkName);

    planted.write(rig.ctx);

    EXPECT_EQ(elsewhere.read("VICTIM"), victim);
    EXPECT_FALSE(std::filesystem::is_symlink(rig.folder.path() / planted.fileName));
    EXPECT_TRUE(std::filesystem::is_regular_file(rig.folder.path() / planted.fileName));
    EXPECT_EQ(rig.folder.names(), planted.fileName);
    EXPECT_EQ(rig.console.row(1), "");
  }
}

// Runs a step in a child process that is killed after a few seconds, so a
// step that waits forever fails the test instead of hanging it. The child's
// exit status is what `step` returns; -1 when it had to be killed.
int inChildWithTimeLimit(const std::function<int()>& step) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);
    ::_exit(step());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What stands under the order file's name.
struct NotPlainFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};

const NotPlainFile unreadable[] = {
    {"pipe nobody writes to", [](const auto& path) { ::mkfifo(path.c_str(), 0644); }},
    {"link to /dev/zero",
     [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    {"folder", [](const auto& path) { std::filesystem::create_directory(path); }},
};

// The error screen's text row after the step, answered with Abort.
std::string errorTextOf(Rig& rig, const std::function<void(Context&)>& step) {
  rig.console.press({"A"});
  try {
    step(rig.ctx);
  } catch (const ProgramAbort&) {
    return rig.console.row(3);
  }
  return "no error screen";
}

struct Reader {
  const char* name;
  const char* fileName;
  std::function<void(Context&)> read;
};

const Reader readers[] = {
    {"order records", "MAP8142.ORD",
     [](Context& ctx) { readOrderRecords(ctx, fileName, [](const std::string&) {}); }},
    {"last serial", "MAP8142.ORD", [](Context& ctx) { lastSerial(ctx, fileName); }},
    {"requisition definition", requisitionDefinitionFileName,
     [](Context& ctx) { readRequisitionDefinition(ctx); }},
    {"header file", SalesAgentHeader::fileName,
     [](Context& ctx) {
       SalesAgentHeader header;
       readHeaderFile(ctx, header);
     }},
};

TEST(NotPlainFiles, OnlyPlainFilesAreReadAnythingElseIsABadFileName) {
  for (const auto& file : unreadable) {
    for (const auto& reader : readers) {
      SCOPED_TRACE(std::string(file.name) + ", " + reader.name);
      Rig rig;
      file.make(rig.folder.path() / reader.fileName);
      const int shown = inChildWithTimeLimit(
          [&] { return errorTextOf(rig, reader.read) == "Bad File Name" ? 0 : 1; });
      EXPECT_EQ(shown, 0);
    }
  }
}

struct AppendTarget {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  const char* errorText;
};

const AppendTarget appendTargets[] = {
    {"pipe nobody reads", [](const auto& path) { ::mkfifo(path.c_str(), 0644); },
     "Device Unavailable"},
    {"link to /dev/full",
     [](const auto& path) { std::filesystem::create_symlink("/dev/full", path); }, "Bad File Name"},
    {"pipe that someone reads",
     [](const auto& path) {
       ::mkfifo(path.c_str(), 0644);
       // Left open for the rest of the test, as a reader would keep it.
       ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
     },
     "Bad File Name"},
};

TEST(NotPlainFiles, AppendToAPipeOrADeviceIsAnErrorNotAWait) {
  for (const auto& target : appendTargets) {
    SCOPED_TRACE(target.name);
    Rig rig;
    target.make(rig.folder.path() / fileName);
    const int shown = inChildWithTimeLimit([&] {
      const std::string text = errorTextOf(
          rig, [](Context& ctx) { appendOrderRecord(ctx, fileName, recordFromText(item("NEW"))); });
      return text == target.errorText ? 0 : 1;
    });
    EXPECT_EQ(shown, 0);
  }
}

TEST(NotPlainFiles, LinkToNowhereIsNotFollowedWhenAppending) {
  Rig rig;
  TempFolder elsewhere;
  std::filesystem::create_symlink(elsewhere.path() / "CREATED", rig.folder.path() / fileName);
  EXPECT_EQ(
      errorTextOf(
          rig, [](Context& ctx) { appendOrderRecord(ctx, fileName, recordFromText(item("NEW"))); }),
      "Bad File Name");
  EXPECT_FALSE(elsewhere.exists("CREATED"));
}

// An order or settings file that is a link to a file outside the folder.
struct LinkedFile {
  const char* name;
  const char* fileName;
  std::function<void(Context&)> use;
  const char* step;  // what the refusal names
};

const std::string sameItem = item("LINKED");

const LinkedFile linkedFiles[] = {
    {"order file read", "MAP8142.ORD",
     [](Context& ctx) { readOrderRecords(ctx, fileName, [](const std::string&) {}); },
     "opening MAP8142.ORD"},
    {"last record read", "MAP8142.ORD", [](Context& ctx) { lastRecord(ctx, fileName); },
     "opening MAP8142.ORD"},
    {"order file appended to", "MAP8142.ORD",
     [](Context& ctx) { appendOrderRecord(ctx, fileName, recordFromText(item("NEW"))); },
     "appending to MAP8142.ORD"},
    {"new item appended", "MAP8142.ORD",
     [](Context& ctx) {
       OrderRecord saved = recordFromText(item("NEW"));
       std::optional<std::string> lastKnown;
       appendNewItem(ctx, fileName, saved, lastKnown);
     },
     "appending to MAP8142.ORD"},
    {"order file rewritten", "MAP8142.ORD",
     [](Context& ctx) {
       rewriteOrderFile(ctx, fileName, [](const std::string&, int) { return RewriteDecision{}; });
     },
     "opening MAP8142.ORD"},
    {"item edited", "MAP8142.ORD",
     [](Context& ctx) {
       rewriteFoundItem(ctx, fileName, FoundItem{1, sameItem},
                        RewriteDecision{RewriteAction::replace, item("EDITED")});
     },
     "opening MAP8142.ORD"},
    {"requisition definition read", requisitionDefinitionFileName,
     [](Context& ctx) { readRequisitionDefinition(ctx); }, "opening REQDEF.DAT"},
    {"requisition definition saved", requisitionDefinitionFileName,
     [](Context& ctx) {
       writeRequisitionDefinition(ctx, format::autodin, OrderRecord{}, JumpOverFlags{});
     },
     "replacing REQDEF.DAT"},
    {"header file read", SalesAgentHeader::fileName,
     [](Context& ctx) {
       SalesAgentHeader header;
       readHeaderFile(ctx, header);
     },
     "opening HEADSALE.DAT"},
    {"header file saved", SalesAgentHeader::fileName,
     [](Context& ctx) { writeHeaderFile(ctx, SalesAgentHeader{}); }, "replacing HEADSALE.DAT"},
};

// A link is refused like any other file that is not a plain file, with the
// file's name: nothing is read through it, written through it or put in
// its place, and the file it points to stays as it was.
TEST(LinkedFiles, AreRefusedAsABadFileNameForReadingAppendingAndRewriting) {
  for (const auto& linked : linkedFiles) {
    SCOPED_TRACE(linked.name);
    Rig rig;
    testing::FailureRecorder failures;
    Context ctx = rig.with({.failures = &failures});
    TempFolder elsewhere;
    const std::string bytes = orderFileLine(sameItem);
    elsewhere.write("TARGET", bytes);
    const auto link = rig.folder.path() / linked.fileName;
    std::filesystem::create_symlink(elsewhere.path() / "TARGET", link);

    EXPECT_THROW(linked.use(ctx), ReturnToMainMenu);
    EXPECT_EQ(failures.reported.value_or(Failure(0)).number(), errors::badFileName);
    EXPECT_EQ(failures.reported.value_or(Failure(0)).step(), linked.step);
    EXPECT_EQ(elsewhere.read("TARGET"), bytes);
    EXPECT_EQ(elsewhere.names(), "TARGET");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(rig.folder.names(), linked.fileName);
  }
}

// A printer is often a device, and a link names it: the printer file, and
// the path QUILLON_PRINTER names, are written through links.
TEST(LinkedFiles, ThePrinterFileIsWrittenThroughALink) {
  TempFolder folder;
  TempFolder elsewhere;
  elsewhere.write("PRINTER", "");
  const auto link = folder.path() / "LPT1.PRN";
  std::filesystem::create_symlink(elsewhere.path() / "PRINTER", link);
  FilePrinter lpt1(link.string(), std::chrono::seconds(1));
  lpt1.write("SHEET ONE\f");
  lpt1.endRun();
  const auto named =
      printerFor(link.string(), testing::linkedPdfPrinter(), std::chrono::seconds(1));
  named->write("SHEET TWO\f");
  named->endRun();
  EXPECT_EQ(elsewhere.read("PRINTER"), "SHEET ONE\fSHEET TWO\f");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
}  // namespace quillon
