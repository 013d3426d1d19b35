// Names in the folder that are not plain files of the program's own: links
// planted where a new file is written, pipes and devices where a file is
// read or appended to. None of them makes the program write elsewhere or
// wait forever.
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
     [](const auto& path) { std::filesystem::create_symlink("/dev/full", path); }, "Disk is Full"},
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

}  // namespace
}  // namespace quillon
