#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/return_to_main_menu.h"
#include "entry/create_order.h"
#include "maintain/edit_or_delete.h"
#include "maintain/review_order.h"
#include "support/forwarding_file_system.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

// A file system that counts the files open at any moment.
class CountingFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  std::unique_ptr<InputFile> openForReading(const std::string& name) override {
    return std::make_unique<CountedInput>(real_.openForReading(name), *this);
  }
  std::unique_ptr<OutputFile> openForWriting(const std::string& name) override {
    return std::make_unique<CountedOutput>(real_.openForWriting(name), *this);
  }
  std::unique_ptr<OutputFile> openForAppending(const std::string& name) override {
    return std::make_unique<CountedOutput>(real_.openForAppending(name), *this);
  }

  int open = 0;
  int opened = 0;

 private:
  struct CountedInput : InputFile {
    CountedInput(std::unique_ptr<InputFile> file, CountingFileSystem& owner)
        : inner(std::move(file)), files(owner) {
      ++files.open;
      ++files.opened;
    }
    ~CountedInput() override { --files.open; }
    std::size_t read(char* buffer, std::size_t size) override { return inner->read(buffer, size); }
    std::uint64_t size() override { return inner->size(); }
    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
      return inner->readAt(offset, buffer, size);
    }
    std::unique_ptr<InputFile> inner;
    CountingFileSystem& files;
  };
  struct CountedOutput : OutputFile {
    CountedOutput(std::unique_ptr<OutputFile> file, CountingFileSystem& owner)
        : inner(std::move(file)), files(owner) {
      ++files.open;
      ++files.opened;
    }
    ~CountedOutput() override { --files.open; }
    void write(std::string_view bytes) override { inner->write(bytes); }
    void sync() override { inner->sync(); }
    std::uint64_t size() override { return inner->size(); }
    void truncate(std::uint64_t size) override { inner->truncate(size); }
    void close() override { inner->close(); }
    bool created() const override { return inner->created(); }
    std::unique_ptr<OutputFile> inner;
    CountingFileSystem& files;
  };
};

// A console that notes the most files open whenever the program waits for
// a key.
class WatchingConsole : public MemoryConsole {
 public:
  explicit WatchingConsole(const CountingFileSystem& files) : files_(files) {}
  Key waitKey() override {
    mostOpen = std::max(mostOpen, files_.open);
    openAtLastWait = files_.open;
    ++waits;
    return MemoryConsole::waitKey();
  }
  int mostOpen = 0;
  int openAtLastWait = 0;
  int waits = 0;

 private:
  const CountingFileSystem& files_;
};

struct Watched {
  Rig rig;
  CountingFileSystem files{rig.files};
  WatchingConsole console{files};
  Context ctx = rig.with({.console = &console, .files = &files});
};

TEST(NoFileOpenWhileTyping, CreatingAnOrderThatAppendsToItsFile) {
  Watched w;
  writeDefinition(w.rig, standardDefaults());
  w.rig.folder.write(todaysFile, lineOf(standardItem("OLD1234567", "00001", "0041")));
  w.console.press({"A"});
  typeItem(w.console, "ABCDE12345", "00010", true);
  typeItem(w.console, "XYZ999", "", false);
  w.console.press(Key::escape);
  EXPECT_THROW(createOrder(w.ctx), ReturnToMainMenu);
  EXPECT_EQ(w.rig.folder.read(todaysFile), lineOf(standardItem("OLD1234567", "00001", "0041")) +
                                               lineOf(standardItem("ABCDE12345", "00010", "0042")) +
                                               lineOf(standardItem("XYZ999", "00010", "0043")));
  EXPECT_GE(w.files.opened, 4);
  EXPECT_GT(w.console.waits, 30);
  EXPECT_EQ(w.console.mostOpen, 0);
  EXPECT_EQ(w.files.open, 0);
}

TEST(NoFileOpenWhileTyping, EditingAndDeletingItems) {
  Watched w;
  writeDefinition(w.rig, standardDefaults());
  const std::string name = "MAP8100.ORD";
  w.rig.folder.write(name, lineOf(standardItem("ABCDE11111", "00001", "0001")) +
                               lineOf(standardItem("ABCDE22222", "00001", "0002")));
  w.console.press({Key::enter, "2", Key::enter, "MAP8100", Key::enter});
  pressTimes(w.console, Key::enter, 6);
  w.console.press({"00020"});
  pressTimes(w.console, Key::enter, 11);
  w.console.press({"ABCDE11111", Key::enter, Key::enter, "MAP8100", "Y", Key::escape});
  EXPECT_THROW(editOrDeleteItem(w.ctx), ReturnToMainMenu);
  EXPECT_EQ(w.rig.folder.read(name), lineOf(standardItem("ABCDE22222", "00020", "0002")));
  EXPECT_GE(w.files.opened, 5);
  EXPECT_EQ(w.console.mostOpen, 0);
  EXPECT_EQ(w.files.open, 0);
}

// The review reads its file while it turns the pages, but closes it with the
// total: the file is shut while the last page waits for its key.
TEST(NoFileOpenWhileTyping, TheReviewsLastPause) {
  Watched w;
  w.rig.folder.write("MAP8142.ORD", lineOf(standardItem("ABCDE11111", "00001", "0001")) +
                                        lineOf(standardItem("ABCDE22222", "00002", "0002")));
  w.console.press({"MAP8142", Key::enter, Key::enter, "x"});
  reviewOrder(w.ctx);
  EXPECT_EQ(w.console.keysLeft(), 0u);
  EXPECT_EQ(w.console.row(24), "(Press Any Key to Continue)");
  EXPECT_EQ(w.console.mostOpen, 1);  // while the output is chosen
  EXPECT_EQ(w.console.openAtLastWait, 0);
  EXPECT_EQ(w.files.open, 0);
}

}  // namespace
}  // namespace quillon::testing
