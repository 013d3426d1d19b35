// Two copies of the program on one folder, as two processes, each saving
// and rewriting many times at once: every item saved is in the file once,
// every change is made once, and neither copy meets an error.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "platform/system/posix_file_system.h"
#include "platform/system/signal_handlers.h"
#include "support/rig.h"
#include "support/temp_folder.h"
#include "ui/memory_console.h"

namespace quillon {
namespace {

const std::string fileName = "MAP8142.ORD";

// One copy of the program on the folder. Its console has no keys: an error
// screen ends the copy's work with ConsoleClosed.
using Copy = testing::CopyOnFolder;

std::string item(const std::string& stock, int quantity) {
  OrderRecord record;
  record.docId = "A0D";
  record.stockNumber = stock;
  record.quantity = std::to_string(quantity);
  return recordText(record);
}

// Adds one to the quantity of the item with that stock number.
void countUp(Context& ctx, const std::string& stock) {
  rewriteOrderFile(ctx, fileName, [&](const std::string& text, int) {
    if (field(text, Field::stockNumber).rfind(stock + " ", 0) != 0) return RewriteDecision{};
    OrderRecord record = recordFromText(text);
    record.quantity = std::to_string(std::stoi(record.quantity) + 1);
    return RewriteDecision{RewriteAction::replace, recordText(record)};
  });
}

// Runs `work` in a second process on the same folder while `ownWork` runs in
// this one; true when both finished without an error.
bool runBothCopies(const std::filesystem::path& folder, const std::function<void(Context&)>& work,
                   const std::function<void(Context&)>& ownWork) {
  const pid_t child = ::fork();
  if (child == 0) {
    Copy other(folder);
    int status = 0;
    try {
      work(other.ctx);
    } catch (...) {
      status = 1;
    }
    ::_exit(status);
  }
  Copy own(folder);
  bool finished = true;
  try {
    ownWork(own.ctx);
  } catch (...) {
    finished = false;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How many times each record text stands in the file.
std::map<std::string, int> recordCounts(const std::filesystem::path& folder) {
  Copy reader(folder);
  std::map<std::string, int> counts;
  readOrderRecords(reader.ctx, fileName, [&](const std::string& text) { ++counts[text]; });
  return counts;
}

constexpr int rounds = 150;

// Ctrl-C, SIGTERM or a closed terminal while the other copy holds the folder
// does not wait out the lock's time: the wait ends at once with a fault,
// whose screen then ends the program.
TEST(TwoCopiesDeathTest, AStopSignalEndsTheWaitForTheFolderAtOnce) {
  testing::TempFolder folder;
  EXPECT_EXIT(
      {
        installStopSignalHandlers();
        PosixFileSystem holder(folder.path());
        PosixFileSystem waiter(folder.path());
        const auto held = holder.lockFolder();
        std::raise(SIGTERM);
        const auto start = std::chrono::steady_clock::now();
        int number = 0;
        try {
          waiter.lockFolder();
        } catch (const Failure& failure) {
          number = failure.number();
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        std::_Exit(number == errors::diskNotReady && waited < std::chrono::seconds(1) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TwoCopies, ItemsSavedByOneWhileTheOtherRewritesAreAllKept) {
  testing::TempFolder folder;
  folder.write(fileName, orderFileLine(item("EDITED", 0)));
  const bool finished = runBothCopies(
      folder.path(),
      [](Context& ctx) {
        for (int n = 1; n <= rounds; ++n) {
          appendOrderRecord(ctx, fileName, recordFromText(item("SAVED" + std::to_string(n), 1)));
        }
      },
      [](Context& ctx) {
        for (int n = 1; n <= rounds; ++n) countUp(ctx, "EDITED");
      });
  ASSERT_TRUE(finished);
  std::map<std::string, int> expected{{item("EDITED", rounds), 1}};
  for (int n = 1; n <= rounds; ++n) expected[item("SAVED" + std::to_string(n), 1)] = 1;
  EXPECT_EQ(recordCounts(folder.path()), expected);
  EXPECT_EQ(folder.names(), fileName);
}

// Both copies key items into the day's file as fast as they can, each
// numbering on from the serial it saved last, as option 1 does.
TEST(TwoCopies, ItemsSavedByBothAtOnceAreWholeAndNoSerialIsGivenTwice) {
  testing::TempFolder folder;
  OrderRecord first = recordFromText(item("FIRST", 1));
  first.serial = "0001";
  folder.write(fileName, orderFileLine(recordText(first)));
  const auto keyItems = [&](const std::string& copy) {
    return [&, copy](Context& ctx) {
      // Both answered "A" to the same file: both go on from its last item.
      std::optional<std::string> lastKnown = recordText(first);
      std::string serial = "0002";
      for (int n = 1; n <= rounds; ++n) {
        OrderRecord saved = recordFromText(item(copy + std::to_string(n), 1));
        saved.serial = serial;
        appendNewItem(ctx, fileName, saved, lastKnown);
        serial = nextSerial(saved.serial);
      }
    };
  };
  ASSERT_TRUE(runBothCopies(folder.path(), keyItems("OWN"), keyItems("OTHER")));

  const std::string bytes = folder.read(fileName);
  ASSERT_EQ(bytes.size(), (1 + 2 * rounds) * orderFileLine(recordText(first)).size());
  std::map<std::string, int> stocks;
  std::set<std::string> serials;
  Copy reader(folder.path());
  readOrderRecords(reader.ctx, fileName, [&](const std::string& text) {
    ++stocks[field(text, Field::stockNumber)];
    serials.insert(field(text, Field::serial));
  });
  std::map<std::string, int> expected{{field(recordText(first), Field::stockNumber), 1}};
  for (int n = 1; n <= rounds; ++n) {
    for (const std::string copy : {"OWN", "OTHER"}) {
      expected[field(item(copy + std::to_string(n), 1), Field::stockNumber)] = 1;
    }
  }
  EXPECT_EQ(stocks, expected);
  EXPECT_EQ(serials.size(), 1u + 2 * rounds);
  EXPECT_EQ(*serials.begin(), "0001");
  EXPECT_EQ(*serials.rbegin(), std::string("0") + std::to_string(1 + 2 * rounds));
}

TEST(TwoCopies, RewritesAndSettingsSavesOfBothAreAllMade) {
  testing::TempFolder folder;
  folder.write(fileName, orderFileLine(item("FIRST", 0)) + orderFileLine(item("SECOND", 0)));
  const auto editAndSave = [](const std::string& stock) {
    return [stock](Context& ctx) {
      for (int n = 1; n <= rounds; ++n) {
        countUp(ctx, stock);
        OrderRecord values;
        values.docId = stock.substr(0, 3);
        writeRequisitionDefinition(ctx, format::autodin, values, JumpOverFlags{});
      }
    };
  };
  ASSERT_TRUE(runBothCopies(folder.path(), editAndSave("FIRST"), editAndSave("SECOND")));
  const std::map<std::string, int> expected{{item("FIRST", rounds), 1},
                                            {item("SECOND", rounds), 1}};
  EXPECT_EQ(recordCounts(folder.path()), expected);
  EXPECT_EQ(folder.names(), fileName + " " + requisitionDefinitionFileName);
}

TEST(TwoCopies, AnOrderFileErasedWhileTheOtherRewritesItStaysErased) {
  testing::TempFolder folder;
  const auto path = folder.path() / fileName;
  const bool finished = runBothCopies(
      folder.path(),
      [&](Context& ctx) {
        for (int cycle = 0; cycle < 30; ++cycle) {
          appendOrderRecord(ctx, fileName, recordFromText(item("EDITED", 0)));
          ::usleep(1000);
          deleteOrderFile(ctx, fileName);
          // A rewrite begun before the erase must not bring the file back.
          ::usleep(5000);
          if (std::filesystem::exists(path)) throw std::runtime_error("the erased file is back");
        }
      },
      [](Context& ctx) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < end) countUp(ctx, "EDITED");
      });
  EXPECT_TRUE(finished);
  EXPECT_EQ(folder.names(), "");
}

}  // namespace
}  // namespace quillon
