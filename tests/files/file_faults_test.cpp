// Faults injected at every step of the operations that change files: the
// file on disk stays whole, and Resume completes the operation.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/attempt.h"
#include "core/return_to_main_menu.h"
#include "files/header_files.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "support/forwarding_file_system.h"
#include "support/rewrite_rules.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::FileOperation;
using testing::Rig;

const std::string fileName = "MAP8142.ORD";

std::string item(const std::string& stock) {
  OrderRecord record;
  record.docId = "A0D";
  record.stockNumber = stock;
  record.serial = "0001";
  return recordText(record);
}

const std::string firstLine = orderFileLine(item("FIRST"));
const std::string secondLine = orderFileLine(item("SECOND"));
const std::string thirdLine = orderFileLine(item("THIRD"));

struct Fault {
  FileOperation operation;
  int occurrence;
  const char* name;
};

void expectDiskFullScreen(Rig& rig) {
  EXPECT_EQ(rig.console.row(1), "An Error Has Been Detected!");
  EXPECT_EQ(rig.console.row(3), "Disk is Full");
}

// Injects the fault (a failing write first writes part of its bytes, as a
// full disk does) and answers the error screen with `answer`.
void inject(Rig& rig, const Fault& fault, std::string_view answer) {
  rig.files.writePartially(30);
  rig.files.failAt(fault.operation, errors::diskFull, fault.occurrence);
  rig.console.press({answer});
}

const Fault appendFaults[] = {
    {FileOperation::openForAppending, 1, "open"},
    {FileOperation::write, 1, "write"},
    {FileOperation::sync, 1, "sync"},
    {FileOperation::close, 1, "close"},
};

TEST(AppendFaults, AbortLeavesTheFileAsItWas) {
  for (const auto& fault : appendFaults) {
    SCOPED_TRACE(fault.name);
    Rig rig;
    rig.folder.write(fileName, firstLine);
    inject(rig, fault, "A");
    EXPECT_THROW(appendOrderRecord(rig.ctx, fileName, recordFromText(item("SECOND"))),
                 ProgramAbort);
    expectDiskFullScreen(rig);
    EXPECT_EQ(rig.folder.read(fileName), firstLine);
  }
}

TEST(AppendFaults, ResumeAppendsTheWholeLineOnce) {
  for (const auto& fault : appendFaults) {
    SCOPED_TRACE(fault.name);
    Rig rig;
    rig.folder.write(fileName, firstLine);
    inject(rig, fault, "R");
    appendOrderRecord(rig.ctx, fileName, recordFromText(item("SECOND")));
    expectDiskFullScreen(rig);
    EXPECT_EQ(rig.folder.read(fileName), firstLine + secondLine);
  }
}

TEST(AppendFaults, HalfLineLeftByAFailedCutIsCutOnResume) {
  Rig rig;
  rig.folder.write(fileName, firstLine);
  inject(rig, {FileOperation::write, 1, "write"}, "R");
  rig.files.failAt(FileOperation::truncate, errors::diskNotReady);
  appendOrderRecord(rig.ctx, fileName, recordFromText(item("SECOND")));
  EXPECT_EQ(rig.folder.read(fileName), firstLine + secondLine);
}

TEST(AppendFaults, NewFileIsRemovedOnAbort) {
  Rig rig;
  inject(rig, {FileOperation::write, 1, "write"}, "A");
  EXPECT_THROW(appendOrderRecord(rig.ctx, fileName, recordFromText(item("FIRST"))), ProgramAbort);
  EXPECT_EQ(rig.folder.names(), "");
}

// A console that, while the error screen waits, lets the test change the
// folder as someone mending the fault might, then answers with Resume.
class MendingConsole : public MemoryConsole {
 public:
  std::function<void()> mend;
  Key waitKey() override {
    if (mend && row(1) == "An Error Has Been Detected!") {
      std::exchange(mend, nullptr)();
      return Key::character('R');
    }
    return MemoryConsole::waitKey();
  }
};

struct Replacement {
  const char* name;
  std::string before;                      // the order file when the append starts
  std::size_t partial;                     // bytes the failing write writes
  std::optional<FileOperation> alsoFails;  // fails once after the write
  std::string replacement;                 // the file put in its place during the error screen
};

const Replacement replacements[] = {
    {"new file replaced by a copy holding an earlier item", "", 30, std::nullopt, firstLine},
    {"file replaced by a copy holding an earlier item", firstLine, 30, std::nullopt, thirdLine},
    {"half line left, file replaced by a longer copy", firstLine, 30, FileOperation::truncate,
     thirdLine + firstLine},
    {"file replaced by one of the same length", firstLine, 0, std::nullopt, thirdLine},
};

TEST(AppendFaults, ResumeAfterTheFileWasReplacedKeepsEveryItemOfTheNewFile) {
  for (const auto& replaced : replacements) {
    SCOPED_TRACE(replaced.name);
    Rig rig;
    MendingConsole console;
    Context ctx = rig.with({.console = &console});
    if (!replaced.before.empty()) rig.folder.write(fileName, replaced.before);
    rig.files.writePartially(replaced.partial);
    rig.files.failAt(FileOperation::write, errors::diskFull);
    if (replaced.alsoFails) rig.files.failAt(*replaced.alsoFails, errors::diskNotReady);
    console.mend = [&] { rig.folder.write(fileName, replaced.replacement); };
    appendOrderRecord(ctx, fileName, recordFromText(item("SECOND")));
    EXPECT_EQ(console.row(3), "Disk is Full");
    EXPECT_EQ(rig.folder.read(fileName), replaced.replacement + secondLine);
  }
}

TEST(AppendFaults, ResumeAfterAnotherCopyAppendedKeepsItsItem) {
  Rig rig;
  MendingConsole console;
  Context ctx = rig.with({.console = &console});
  rig.folder.write(fileName, firstLine);
  rig.files.writePartially(30);
  rig.files.failAt(FileOperation::write, errors::diskFull);
  console.mend = [&] { rig.folder.write(fileName, firstLine + thirdLine); };
  appendOrderRecord(ctx, fileName, recordFromText(item("SECOND")));
  EXPECT_EQ(rig.folder.read(fileName), firstLine + thirdLine + secondLine);
}

TEST(AppendFaults, FileThatWasThereEmptyIsNotRemovedOnAbort) {
  Rig rig;
  rig.folder.write(fileName, "");
  inject(rig, {FileOperation::write, 1, "write"}, "A");
  EXPECT_THROW(appendOrderRecord(rig.ctx, fileName, recordFromText(item("FIRST"))), ProgramAbort);
  EXPECT_EQ(rig.folder.read(fileName), "");
}

TEST(AppendFaults, NewFileWhoseCutFailedIsRemovedOnAbort) {
  Rig rig;
  inject(rig, {FileOperation::write, 1, "write"}, "A");
  rig.files.failAt(FileOperation::truncate, errors::diskNotReady);
  EXPECT_THROW(appendOrderRecord(rig.ctx, fileName, recordFromText(item("FIRST"))), ProgramAbort);
  EXPECT_EQ(rig.folder.names(), "");
}

TEST(AppendFaults, NewFileIsRemovedOnEscapeAndCreatedAgainOnResume) {
  Rig escaped;
  inject(escaped, {FileOperation::sync, 1, "sync"}, "");
  escaped.console.press({Key::escape});
  EXPECT_THROW(appendOrderRecord(escaped.ctx, fileName, recordFromText(item("FIRST"))),
               ReturnToMainMenu);
  EXPECT_EQ(escaped.folder.names(), "");

  Rig resumed;
  inject(resumed, {FileOperation::sync, 1, "sync"}, "R");
  appendOrderRecord(resumed.ctx, fileName, recordFromText(item("FIRST")));
  EXPECT_EQ(resumed.folder.read(fileName), firstLine);
}

TEST(ReadFaults, ResumeDeliversEveryRecordOnce) {
  const Fault faults[] = {
      {FileOperation::openForReading, 1, "open"},
      {FileOperation::read, 1, "first read"},
      {FileOperation::read, 2, "read at the end"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    Rig rig;
    rig.folder.write(fileName, firstLine + secondLine + thirdLine);
    inject(rig, fault, "R");
    std::string read;
    readOrderRecords(rig.ctx, fileName,
                     [&](const std::string& text) { read += orderFileLine(text); });
    expectDiskFullScreen(rig);
    EXPECT_EQ(read, firstLine + secondLine + thirdLine);
    EXPECT_EQ(lastSerial(rig.ctx, fileName), "0001");
  }
}

// The order files a rewrite fault is tried on.
enum class Original {
  threeRecords,
  onlyRecord,
  manyBlocks,  // read and written in several blocks
};

std::vector<std::string> recordsOf(Original original) {
  switch (original) {
    case Original::threeRecords:
      return {item("FIRST"), item("SECOND"), item("THIRD")};
    case Original::onlyRecord:
      return {item("ONLY")};
    case Original::manyBlocks:
      break;
  }
  std::vector<std::string> records;
  for (int n = 1; n <= 3000; ++n) records.push_back(item("ITEM" + std::to_string(n)));
  return records;
}

std::string linesOf(const std::vector<std::string>& records) {
  std::string lines;
  for (const auto& record : records) lines += orderFileLine(record);
  return lines;
}

// Drops the second record, or the only record of one.
struct RewriteFault {
  Fault fault;
  Original original;
};

const RewriteFault rewriteFaults[] = {
    {{FileOperation::openForReading, 1, "open the order file"}, Original::threeRecords},
    {{FileOperation::openForWriting, 1, "open the temporary file"}, Original::threeRecords},
    {{FileOperation::read, 1, "read"}, Original::threeRecords},
    {{FileOperation::write, 1, "first write"}, Original::threeRecords},
    {{FileOperation::write, 2, "second write"}, Original::manyBlocks},
    {{FileOperation::write, 3, "write of a block in the middle"}, Original::manyBlocks},
    {{FileOperation::read, 2, "read of a block in the middle"}, Original::manyBlocks},
    {{FileOperation::sync, 1, "sync"}, Original::threeRecords},
    {{FileOperation::sync, 1, "sync of many blocks"}, Original::manyBlocks},
    {{FileOperation::close, 1, "close"}, Original::threeRecords},
    {{FileOperation::rename, 1, "rename"}, Original::threeRecords},
    {{FileOperation::lockFolder, 1, "lock the folder"}, Original::threeRecords},
    {{FileOperation::sync, 1, "sync of the empty temporary file"}, Original::onlyRecord},
    {{FileOperation::remove, 1, "remove the temporary file"}, Original::onlyRecord},
    {{FileOperation::remove, 2, "remove the order file"}, Original::onlyRecord},
};

const RewriteRule dropFirstOrSecond = [](const std::string& text, int number) {
  const bool drop = number == 2 || text == item("ONLY");
  return drop ? RewriteDecision{RewriteAction::drop, {}} : RewriteDecision{};
};

TEST(RewriteFaults, AbortLeavesTheOrderFileByteForByte) {
  for (const auto& [fault, kind] : rewriteFaults) {
    SCOPED_TRACE(fault.name);
    Rig rig;
    const std::string original = linesOf(recordsOf(kind));
    rig.folder.write(fileName, original);
    inject(rig, fault, "A");
    EXPECT_THROW(rewriteOrderFile(rig.ctx, fileName, dropFirstOrSecond), ProgramAbort);
    expectDiskFullScreen(rig);
    EXPECT_EQ(rig.folder.read(fileName), original);
  }
}

TEST(RewriteFaults, ResumeCompletesTheRewrite) {
  for (const auto& [fault, kind] : rewriteFaults) {
    SCOPED_TRACE(fault.name);
    Rig rig;
    std::vector<std::string> records = recordsOf(kind);
    rig.folder.write(fileName, linesOf(records));
    inject(rig, fault, "R");
    rewriteOrderFile(rig.ctx, fileName, dropFirstOrSecond);
    expectDiskFullScreen(rig);
    if (kind == Original::onlyRecord) {
      EXPECT_EQ(rig.folder.names(), "");
    } else {
      records.erase(records.begin() + 1);
      EXPECT_EQ(rig.folder.read(fileName), linesOf(records));
      EXPECT_EQ(rig.folder.names(), fileName);
    }
  }
}

TEST(RewriteFaults, ResumeAfterAFirstMatchRuleReplacesTheSameRecord) {
  Rig rig;
  rig.folder.write(fileName, firstLine + secondLine + secondLine);
  inject(rig, {FileOperation::rename, 1, "rename"}, "R");
  const std::string changed = item("CHANGED");
  rewriteOrderFile(
      rig.ctx, fileName,
      testing::firstMatchRule([](const std::string& text, int) { return text == item("SECOND"); },
                              {RewriteAction::replace, changed}));
  EXPECT_EQ(rig.folder.read(fileName), firstLine + orderFileLine(changed) + secondLine);
}

// A file system whose first rename takes effect and then reports a fault,
// as when the folder cannot be flushed after the rename.
class LateRenameFault : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  void rename(const std::string& from, const std::string& to) override {
    real_.rename(from, to);
    if (renames_++ == 0) throw Failure(errors::diskNotReady, "injected");
  }

 private:
  int renames_ = 0;
};

TEST(RewriteFaults, FaultReportedAfterTheRenameDoesNotRunTheRuleAgain) {
  Rig rig;
  LateRenameFault files(rig.realFiles);
  Context ctx = rig.with({.files = &files});
  rig.folder.write(fileName, firstLine + secondLine + thirdLine);
  rig.console.press({"R"});
  rewriteOrderFile(ctx, fileName, dropFirstOrSecond);
  EXPECT_EQ(rig.console.row(3), "Disk Not Ready");
  EXPECT_EQ(rig.folder.read(fileName), firstLine + thirdLine);
}

// The two kinds of settings files, each replaced while an old one exists.
struct SettingsWriter {
  const char* name;
  const char* fileName;
  std::function<void(Context&)> write;
};

const SettingsWriter settingsWriters[] = {
    {"REQDEF.DAT", requisitionDefinitionFileName,
     [](Context& ctx) {
       OrderRecord working;
       working.docId = "NEW";
       writeRequisitionDefinition(ctx, format::autodin, working, JumpOverFlags{});
     }},
    {"HEADSALE.DAT", SalesAgentHeader::fileName,
     [](Context& ctx) {
       SalesAgentHeader header;
       header[1] = "NEW";
       writeHeaderFile(ctx, header);
     }},
};

const Fault settingsFaults[] = {
    {FileOperation::openForWriting, 1, "open"}, {FileOperation::write, 1, "write"},
    {FileOperation::sync, 1, "sync"},           {FileOperation::close, 1, "close"},
    {FileOperation::rename, 1, "rename"},
};

TEST(SettingsFileFaults, AbortLeavesTheOldFileWhole) {
  for (const auto& writer : settingsWriters) {
    for (const auto& fault : settingsFaults) {
      SCOPED_TRACE(std::string(writer.name) + ": " + fault.name);
      Rig rig;
      const std::string old = "the customer's old settings\r\n";
      rig.folder.write(writer.fileName, old);
      inject(rig, fault, "A");
      EXPECT_THROW(writer.write(rig.ctx), ProgramAbort);
      expectDiskFullScreen(rig);
      EXPECT_EQ(rig.folder.read(writer.fileName), old);
      EXPECT_EQ(rig.folder.names(), writer.fileName);
    }
  }
}

TEST(SettingsFileFaults, ResumeWritesTheWholeFile) {
  for (const auto& writer : settingsWriters) {
    Rig expected;
    writer.write(expected.ctx);
    for (const auto& fault : settingsFaults) {
      SCOPED_TRACE(std::string(writer.name) + ": " + fault.name);
      Rig rig;
      rig.folder.write(writer.fileName, "the customer's old settings\r\n");
      inject(rig, fault, "R");
      writer.write(rig.ctx);
      expectDiskFullScreen(rig);
      EXPECT_EQ(rig.folder.read(writer.fileName), expected.folder.read(writer.fileName));
      EXPECT_EQ(rig.folder.names(), writer.fileName);
    }
  }
}

// A power loss after a replace finds the new file under its name: the folder
// is flushed once the new file has taken it, the temporary name gone.
TEST(FolderFlush, EveryReplacedFileIsFlushedUnderItsName) {
  for (const auto& writer : settingsWriters) {
    SCOPED_TRACE(writer.name);
    Rig rig;
    rig.folder.write(writer.fileName, "the customer's old settings\r\n");
    writer.write(rig.ctx);
    ASSERT_FALSE(rig.folderCalls.flushes.empty());
    EXPECT_EQ(rig.folderCalls.flushes.back(), writer.fileName);
  }
  Rig rig;
  rig.folder.write(fileName, firstLine + secondLine + thirdLine);
  rewriteOrderFile(rig.ctx, fileName, dropFirstOrSecond);
  ASSERT_FALSE(rig.folderCalls.flushes.empty());
  EXPECT_EQ(rig.folderCalls.flushes.back(), fileName);
}

}  // namespace
}  // namespace quillon
