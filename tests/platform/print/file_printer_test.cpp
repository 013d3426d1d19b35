// The printer file: made at the first run when it is missing, and then its
// folder flushed like after any other change of the folder, so that a power
// loss cannot take the file's name away from the bytes printed into it.
#include "platform/print/file_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/watched_folder_calls.h"

namespace quillon {
namespace {

using testing::TempFolder;
using testing::WatchedFolderCalls;

TEST(FilePrinter, MakingThePrinterFileFlushesItsFolderOnce) {
  TempFolder folder;
  WatchedFolderCalls calls(folder);
  FilePrinter printer((folder.path() / "LPT1.PRN").string(), defaultOutputTimeout, calls);
  // More than one output block.
  const std::string block(64 * 1024, 'x');
  printer.write(block);
  printer.write(block);
  printer.endRun();
  EXPECT_EQ(calls.flushes, std::vector<std::string>{"LPT1.PRN"});
  printer.write("the next run");
  printer.endRun();
  EXPECT_EQ(calls.flushes, std::vector<std::string>{"LPT1.PRN"}) << "the file was there";
  EXPECT_EQ(folder.read("LPT1.PRN"), block + block + "the next run");
}

}  // namespace
}  // namespace quillon
