#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/return_to_main_menu.h"
#include "platform/commands/child_process.h"
#include "platform/system/signal_handlers.h"
#include "platform/terminal/pseudo_terminal.h"
#include "support/temp_folder.h"
#include "ui/field_editor.h"

namespace quillon::testing {
namespace {

using namespace std::chrono_literals;

// Runs a step that waits for keys, but never hangs a test: a watchdog sends
// SIGTERM after the deadline, which ends the wait with ConsoleClosed.
template <class Step>
auto withinDeadline(Step step, std::chrono::milliseconds deadline = 3s) {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (!answered.wait_for(lock, deadline, [&] { return done; })) kill(getpid(), SIGTERM);
  });
  struct Finish {
    std::mutex& mutex;
    std::condition_variable& answered;
    bool& done;
    std::thread& watchdog;
    ~Finish() {
      {
        const std::lock_guard lock(mutex);
        done = true;
      }
      answered.notify_one();
      watchdog.join();
    }
  } finish{mutex, answered, done, watchdog};
  return step();
}

Key waitKeyWithin(TerminalConsole& console) {
  return withinDeadline([&] { return console.waitKey(); });
}

// Polls until a key arrives or the deadline passes: bytes typed into the
// master reach the slave a moment later.
std::optional<Key> pollKeyWithin(TerminalConsole& console, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  do {
    if (const auto key = console.pollKey()) return key;
    std::this_thread::sleep_for(5ms);
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

class TerminalConsoleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installStopSignalHandlers(); }
  void SetUp() override {
    tcgetattr(pty.slave(), &before);
    console = std::make_unique<TerminalConsole>(pty.input(), pty.output(), "xterm");
  }

  PseudoTerminal pty;
  termios before{};
  std::unique_ptr<TerminalConsole> console;
};

struct KeyCase {
  const char* name;
  std::string bytes;
  Key key;
};

// What xterm sends, in keypad mode and out of it, and what other terminals
// send for the same keys.
const std::vector<KeyCase> keyCases{
    {"F1", "\x1BOP", Key::f1},
    {"F1 (VT220)", "\x1B[11~", Key::f1},
    {"Shift-Tab", "\x1B[Z", Key::f1},
    {"Right", "\x1BOC", Key::right},
    {"Right (normal mode)", "\x1B[C", Key::right},
    {"Left", "\x1BOD", Key::left},
    {"Left (normal mode)", "\x1B[D", Key::left},
    {"Backspace (DEL)", "\x7F", Key::backspace},
    {"Backspace (Ctrl-H)", "\x08", Key::backspace},
    {"RETURN", "\r", Key::enter},
    {"Line feed", "\n", Key::enter},
    {"Keypad Enter", "\x1BOM", Key::enter},
    {"ESC", "\x1B", Key::escape},
    {"letter", "a", Key::character('a')},
    {"capital", "Z", Key::character('Z')},
    {"double quote", "\"", Key::character('"')},
    {"Ctrl-S (no flow control)", "\x13", Key::character(19)},
    {"Ctrl-Q", "\x11", Key::character(17)},
    {"Up", "\x1BOA", Key::extended(scan::up)},
    {"F2", "\x1BOQ", Key::extended(scan::f2)},
    {"Delete", "\x1B[3~", Key::extended(scan::del)},
};

TEST_F(TerminalConsoleTest, DecodesTheKeysTheScreensReactTo) {
  for (const auto& key : keyCases) {
    pty.type(key.bytes);
    EXPECT_EQ(waitKeyWithin(*console), key.key) << key.name;
  }
}

TEST_F(TerminalConsoleTest, KeysComeInTheOrderTyped) {
  pty.type("A\x1BOPB\x1B[ZC\x1BOC\r");
  for (const Key expected : {Key::character('A'), Key::f1, Key::character('B'), Key::f1,
                             Key::character('C'), Key::right, Key::enter}) {
    EXPECT_EQ(waitKeyWithin(*console), expected);
  }
}

// A key whose CSI or SS3 sequence the terminal description does not know is
// one key the screens refuse, not an ESC followed by letters.
TEST_F(TerminalConsoleTest, UnknownSequencesAreOneRefusedKey) {
  const std::vector<std::pair<const char*, std::string>> unknown{
      {"CSI with parameters", "\x1B[99;7~"},
      {"CSI letter", "\x1B[1;9X"},
      {"SS3", "\x1BOz"},
      {"Linux console F2", "\x1B[[B"},
  };
  for (const auto& [name, bytes] : unknown) {
    pty.type(bytes);
    EXPECT_EQ(waitKeyWithin(*console), Key::extended(0)) << name;
    pty.type("k");
    EXPECT_EQ(waitKeyWithin(*console), Key::character('k')) << "after " << name;
  }
  pty.type("\x1B\x1B");
  EXPECT_EQ(waitKeyWithin(*console), Key::escape);
  EXPECT_EQ(waitKeyWithin(*console), Key::escape);
  pty.type("\x1B[2");  // cut off
  EXPECT_EQ(pollKeyWithin(*console, 2s), Key::extended(0));
  pty.type("m");
  EXPECT_EQ(pollKeyWithin(*console, 2s), Key::character('m'));
}

// ESC and a key that begins no key sequence, read together as over a slow
// link, are the two keys typed.
TEST_F(TerminalConsoleTest, EscapeAndAKeyInOneReadAreTwoKeys) {
  const std::vector<std::pair<std::string, Key>> keys{
      {"4", Key::character('4')}, {"x", Key::character('x')}, {"\r", Key::enter}};
  for (const auto& [bytes, key] : keys) {
    pty.type("\x1B" + bytes);
    EXPECT_EQ(waitKeyWithin(*console), Key::escape) << bytes;
    EXPECT_EQ(waitKeyWithin(*console), key) << bytes;
  }
}

TEST_F(TerminalConsoleTest, EscapeActsAtOnce) {
  EXPECT_LE(get_escdelay(), 50);
  pty.type("\x1B");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(waitKeyWithin(*console), Key::escape);
  // curses' own default would hold a lone ESC for a whole second.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  pty.type("x");
  EXPECT_EQ(waitKeyWithin(*console), Key::character('x'));
}

TEST_F(TerminalConsoleTest, PollKeyNeverWaits) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(console->pollKey(), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
  pty.type("7");
  EXPECT_EQ(pollKeyWithin(*console, 2s), Key::character('7'));
}

TEST_F(TerminalConsoleTest, SendsOnlyWhatChangedOncePerKeyRead) {
  console->writeAt(1, 1, "FIRST SCREEN");
  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("FIRST SCREEN"));
  std::this_thread::sleep_for(50ms);

  pty.mark();
  console->writeAt(5, 10, "HELLO");
  console->writeAt(5, 10, "W");
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(pty.sinceMark(), "") << "written before the key read";

  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("WELLO"));
  std::this_thread::sleep_for(50ms);
  const std::string sent = pty.sinceMark();
  EXPECT_EQ(sent.find("FIRST"), std::string::npos) << "unchanged text sent again";
  EXPECT_LT(sent.size(), 80u) << sent;

  pty.mark();
  EXPECT_EQ(console->pollKey(), std::nullopt);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(pty.sinceMark(), "") << "nothing changed, nothing sent";
}

TEST_F(TerminalConsoleTest, ShowsRowsOneToTwentyFourOnly) {
  console->writeAt(24, 1, "LAST ROW");
  console->writeAt(25, 1, "NOT SHOWN");
  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("LAST ROW"));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(pty.sinceMark().find("NOT SHOWN"), std::string::npos);
}

TEST_F(TerminalConsoleTest, LightGreyOnBlack) {
  console->writeAt(1, 1, "X");
  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("X"));
  const std::string sent = pty.sinceMark();
  EXPECT_NE(sent.find("\x1B[37m"), std::string::npos);  // foreground 7
  EXPECT_NE(sent.find("\x1B[40m"), std::string::npos);  // background 0
}

TEST_F(TerminalConsoleTest, BellIsTheTerminalsBell) {
  pty.mark();
  console->beep();
  EXPECT_TRUE(pty.waitForOutput("\a"));
}

TEST_F(TerminalConsoleTest, SmallTerminalShowsANoticeUntilEnlarged) {
  console->writeAt(3, 1, "THE MENU");
  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("THE MENU"));

  pty.mark();
  pty.resize(20, 60);
  EXPECT_EQ(console->pollKey(), std::nullopt);
  EXPECT_TRUE(pty.waitForOutput("at least 80 x 24"));
  // Keys typed at the notice are not answers to the hidden screen.
  pty.type("1");
  EXPECT_EQ(pollKeyWithin(*console, 200ms), std::nullopt);

  pty.mark();
  pty.resize(24, 80);
  EXPECT_EQ(console->pollKey(), std::nullopt);
  EXPECT_TRUE(pty.waitForOutput("THE MENU")) << "repainted from the screen model";
  pty.type("2");
  EXPECT_EQ(waitKeyWithin(*console), Key::character('2'));
}

TEST_F(TerminalConsoleTest, ResizeRepaintsEverything) {
  console->writeAt(2, 5, "KEPT TEXT");
  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("KEPT TEXT"));
  pty.mark();
  pty.resize(30, 100);
  pty.type("k");
  EXPECT_EQ(waitKeyWithin(*console), Key::character('k'));
  EXPECT_TRUE(pty.waitForOutput("KEPT TEXT"));
}

// Each size change clears the terminal (xterm's clear sequence also puts
// the cursor home) and paints everything again, also from one size too
// small to another.
TEST_F(TerminalConsoleTest, EverySizeChangeClearsAndPaintsAgain) {
  const std::string clearScreen = "\x1B[H\x1B[2J";
  console->writeAt(2, 61, "Format: AUTODIN");
  console->writeAt(3, 1, "Requisitioner  [      ]");
  console->moveTo(3, 17);
  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("Requisitioner"));
  struct Step {
    int rows;
    int columns;
    std::vector<std::string> shown;
  };
  const Step steps[] = {
      {15, 60, {"at least 80 x 24", "Please enlarge this one."}},
      {22, 75, {"at least 80 x 24", "Please enlarge this one."}},
      {25, 80, {"Format: AUTODIN", "Requisitioner"}},
      {20, 70, {"at least 80 x 24"}},
      {25, 79, {"at least 80 x 24"}},
      {23, 80, {"at least 80 x 24"}},
      {24, 80, {"Format: AUTODIN", "Requisitioner"}},
  };
  for (const auto& step : steps) {
    pty.mark();
    pty.resize(step.rows, step.columns);
    EXPECT_EQ(console->pollKey(), std::nullopt);
    for (const auto& text : step.shown) {
      EXPECT_TRUE(pty.waitForOutput(text)) << step.columns << "x" << step.rows << ": " << text;
    }
    const std::string sent = pty.sinceMark();
    EXPECT_NE(sent.find(clearScreen), std::string::npos) << step.columns << "x" << step.rows;
    EXPECT_LT(sent.find(clearScreen), sent.find(step.shown[0])) << "cleared first";
  }
}

// Each signal in a child process of its own, since it stays noted: it ends
// the wait with its number, and every wait after it, also with a key
// waiting, so the clean-up on the way out sees it too.
using TerminalConsoleDeathTest = TerminalConsoleTest;

TEST_F(TerminalConsoleDeathTest, ASignalEndsTheWaitAndEveryWaitAfterIt) {
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          kill(getpid(), signal);
          int ended = 0;
          for (int wait = 0; wait < 3; ++wait) {
            pty.type("z");
            try {
              console->waitKey();
            } catch (const ConsoleClosed& closed) {
              if (closed.signal() == signal) ++ended;
            }
          }
          std::_Exit(ended == 3 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Whether a child ended by the fault it met: killed by the signal, or,
// under the address sanitizer, whose handler comes after the rescue, by
// the sanitizer's report.
bool endedByTheFault(int status) {
#if defined(__SANITIZE_ADDRESS__)
  return status != 0;
#else
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV;
#endif
}

// A fault of the program itself, here a write to an address that is not the
// program's, gives the terminal back before the program ends with it: the
// alternate screen is left and the modes are those before the console.
TEST_F(TerminalConsoleDeathTest, AFaultGivesTheTerminalBackFirst) {
  pty.mark();
  EXPECT_EXIT(
      {
        volatile std::uintptr_t nowhere = 16;
        *reinterpret_cast<volatile int*>(nowhere) = 1;
      },
      endedByTheFault, "");
  EXPECT_TRUE(pty.waitForOutput("\x1B[?1049l")) << "the alternate screen is left";
  EXPECT_TRUE(pty.waitForOutput("\x1B[?25h")) << "the cursor is shown";
  termios after{};
  tcgetattr(pty.slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

// Recursion deeper than any stack (it ends at `floor`, which is never
// reached), which the optimiser may not turn into a loop.
int descend(long depth, long floor) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (depth == floor) return frame[0];
  return descend(depth + 1, floor) + frame[0];
}

// A program that overflows its stack gets the terminal back too: the rescue
// runs on a stack of its own.
TEST_F(TerminalConsoleDeathTest, AStackOverflowGivesTheTerminalBackFirst) {
  pty.mark();
  volatile long floor = std::numeric_limits<long>::max();
  EXPECT_EXIT(std::_Exit(descend(0, floor)), endedByTheFault, "");
  EXPECT_TRUE(pty.waitForOutput("\x1B[?1049l")) << "the alternate screen is left";
  termios after{};
  tcgetattr(pty.slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

// A crash ends a printer or mail command that still runs before the
// program's end closes the command's input: a command that saw its input
// end would take the part it had for a whole job. Here the command notes
// the end of its input in a file, which stays missing.
TEST_F(TerminalConsoleDeathTest, ACrashEndsARunningCommandBeforeItsInputEnds) {
  const testing::TempFolder folder;
  const std::string noted = (folder.path() / "input-ended").string();
  EXPECT_EXIT(
      {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) std::_Exit(3);
        ChildProcess command("/bin/sh", {"sh", "-c", "cat >/dev/null; echo ended >" + noted},
                             ends[0]);
        ::close(ends[0]);
        if (::write(ends[1], "PAGE 1\r\n", 8) != 8) std::_Exit(3);
        volatile std::uintptr_t nowhere = 16;
        *reinterpret_cast<volatile int*>(nowhere) = 1;
      },
      endedByTheFault, "");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(folder.exists("input-ended")) << "the command saw its input end";
}

TEST_F(TerminalConsoleTest, ClosedTerminalEndsTheWait) {
  pty.hangUp();
  try {
    waitKeyWithin(*console);
    ADD_FAILURE() << "no ConsoleClosed";
  } catch (const ConsoleClosed& closed) {
    EXPECT_EQ(closed.signal(), SIGHUP);
  }
}

TEST_F(TerminalConsoleTest, RestoreGivesTheTerminalBack) {
  termios during{};
  tcgetattr(pty.slave(), &during);
  EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u);
  EXPECT_EQ(during.c_iflag & IXON, 0u);
  ASSERT_NE(before.c_iflag & IXON, 0u);

  console->clearScreen();
  pty.mark();
  console->restore();
  EXPECT_TRUE(pty.waitForOutput("\x1B[?1049l")) << "the alternate screen is left";
  termios after{};
  tcgetattr(pty.slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  console->restore();  // a second time does nothing
}

// The field editor on the terminal: the keys as xterm sends them edit a
// field showing "HELLO" at row 5, column 10.
TEST_F(TerminalConsoleTest, FieldEditorOnTheTerminal) {
  const FieldInput field{5, 10, 5, 0, true};
  const auto edit = [&](const std::string& bytes) {
    pty.type(bytes);
    return withinDeadline([&] { return editField(*console, field); });
  };
  const auto shown = [&] { return console->screen().rowText(5).substr(9, 5); };
  console->writeAt(5, 10, "HELLO");

  // Right copies, DEL and Left delete, Shift-Tab goes back with what is typed.
  FieldResult result = edit("\x1BOC\x1B[Cx\x7F\x1BOD\x1B[Z");
  EXPECT_EQ(result.fieldText, "H");
  EXPECT_FALSE(result.fieldForward);
  EXPECT_EQ(shown(), "H    ");

  console->writeAt(5, 10, "HELLO");
  result = edit("ab\r");
  EXPECT_EQ(result.fieldText, "AB");
  EXPECT_TRUE(result.fieldEntered);
  EXPECT_TRUE(result.fieldForward);
  EXPECT_EQ(shown(), "AB   ");

  result = edit("\x1BOM");  // keypad Enter on an empty entry keeps the value
  EXPECT_FALSE(result.fieldEntered);
  EXPECT_EQ(shown(), "AB   ");

  result = edit("Z\x1BOP");  // F1
  EXPECT_EQ(result.fieldText, "Z");
  EXPECT_FALSE(result.fieldForward);

  EXPECT_THROW(edit("Q\x1B"), ReturnToMainMenu);

  result = edit("12345");  // a full field ends without RETURN
  EXPECT_EQ(result.fieldText, "12345");
  EXPECT_EQ(shown(), "12345");
}

// The bytes one key costs the terminal while the field editor runs on the
// order screen's first field: each key is typed once the one before has been
// answered, as the operator types.
class KeyBytes {
 public:
  KeyBytes(PseudoTerminal& pty, TerminalConsole& console) : pty_(pty) {
    console.writeAt(3, 1, "Requisitioner  [      ]");
    editor_ = std::thread([&console] {
      try {
        withinDeadline([&] { return editField(console, FieldInput{3, 17, 6, 0, true}); });
      } catch (const ConsoleClosed&) {
      }
    });
    waitUntilQuiet();
  }
  ~KeyBytes() {
    pty_.type("\r");
    editor_.join();
  }
  KeyBytes(const KeyBytes&) = delete;
  KeyBytes& operator=(const KeyBytes&) = delete;

  std::string of(const std::string& key) {
    pty_.mark();
    pty_.type(key);
    return waitUntilQuiet();
  }

 private:
  // What was sent since the mark, once nothing more has come for a while.
  std::string waitUntilQuiet() {
    std::string sent;
    const auto end = std::chrono::steady_clock::now() + 2s;
    for (int quiet = 0; quiet < 10 && std::chrono::steady_clock::now() < end;) {
      std::this_thread::sleep_for(5ms);
      const std::string now = pty_.sinceMark();
      quiet = (now == sent && !now.empty()) ? quiet + 1 : 0;
      sent = now;
    }
    return sent;
  }

  PseudoTerminal& pty_;
  std::thread editor_;
};

struct KeyBudget {
  const char* name;
  std::string bytes;
  std::size_t budget;
};

void expectWithinBudgets(PseudoTerminal& pty, TerminalConsole& console,
                         const std::vector<KeyBudget>& keys) {
  KeyBytes bytes(pty, console);
  for (const auto& key : keys) {
    const std::string sent = bytes.of(key.bytes);
    EXPECT_LE(sent.size(), key.budget) << key.name << ": " << ::testing::PrintToString(sent);
  }
}

// The keys of a field and the bytes each may cost at most.
std::vector<KeyBudget> fieldKeys(std::size_t budget) {
  return {
      {"typing A", "a", budget},         {"typing B", "b", budget},
      {"typing C", "c", budget},         {"Backspace", "\x7F", budget},
      {"Left", "\x1BOD", budget},        {"Right (copy)", "\x1BOC", budget},
      {"Right again", "\x1BOC", budget},
  };
}

// An update of plain cells carries no colour change: every cell is of the
// one colour the terminal is already set to.
TEST_F(TerminalConsoleTest, FewBytesPerKey) {
  expectWithinBudgets(pty, *console, fieldKeys(12));
}

// A typed character is sent as itself: the cursor already stands there and
// moves on by writing it.
TEST_F(TerminalConsoleTest, TypedCharacterIsSentAsItself) {
  KeyBytes bytes(pty, *console);
  for (const char* key : {"q", "r"}) {
    EXPECT_EQ(bytes.of(key), std::string(1, static_cast<char>(std::toupper(*key))));
  }
}

// Keys typed ahead are answered with one update, once none is waiting.
TEST_F(TerminalConsoleTest, NoUpdateWhileKeysAreWaiting) {
  console->writeAt(5, 10, "HELLO");
  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("HELLO"));
  std::this_thread::sleep_for(50ms);
  pty.mark();
  console->writeAt(6, 10, "FIRST");
  pty.type("xy");
  pollfd waiting{pty.slave(), POLLIN, 0};
  ASSERT_EQ(poll(&waiting, 1, 2000), 1);
  EXPECT_EQ(waitKeyWithin(*console), Key::character('x'));
  console->writeAt(7, 10, "SECOND");
  EXPECT_EQ(waitKeyWithin(*console), Key::character('y'));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(pty.sinceMark(), "") << "presented while a key was waiting";
  EXPECT_EQ(console->pollKey(), std::nullopt);
  EXPECT_TRUE(pty.waitForOutput("FIRST"));
  EXPECT_TRUE(pty.waitForOutput("SECOND"));
}

// Bytes the terminal holds that the console has not read, once this many
// typed have reached it from the master side.
int unreadOnceArrived(const PseudoTerminal& pty, int typed) {
  int unread = 0;
  for (int i = 0; i < 200; ++i) {
    if (ioctl(pty.slave(), FIONREAD, &unread) != 0 || unread >= typed) break;
    std::this_thread::sleep_for(5ms);
  }
  return unread;
}

// The write calls this process has made so far.
long long writeCalls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long count = 0;
  while (io >> name >> count) {
    if (name == "syscw:") return count;
  }
  return -1;
}

// Pasted text: the console reads on only when the bytes it has read hold no
// whole key, so what it holds of a paste is one read, however long the
// paste; the rest waits in the terminal's own queue.
TEST_F(TerminalConsoleTest, APasteWaitsInTheTerminalUntilItsKeysAreTaken) {
  const int typed = 3000;  // within what a terminal queues
  pty.type(std::string(typed, 'p'));
  ASSERT_EQ(unreadOnceArrived(pty, typed), typed);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(waitKeyWithin(*console), Key::character('p'));
  int unread = 0;
  ASSERT_EQ(ioctl(pty.slave(), FIONREAD, &unread), 0);
  EXPECT_GE(unread, typed - 256) << "read ahead of the keys taken";
  for (int i = 20; i < typed; ++i) ASSERT_EQ(waitKeyWithin(*console), Key::character('p')) << i;
  EXPECT_EQ(console->pollKey(), std::nullopt);
}

// Each key the screens refuse gets its bell, but the bells of keys typed
// ahead go out together, not one write each, with the screen that answers
// the keys.
TEST_F(TerminalConsoleTest, BellsOfKeysTypedAheadGoOutTogether) {
  const int typed = 1000;
  EXPECT_EQ(console->pollKey(), std::nullopt);
  std::this_thread::sleep_for(50ms);
  pty.type(std::string(typed, 'r'));
  ASSERT_EQ(unreadOnceArrived(pty, typed), typed);
  pty.mark();
  const long long before = writeCalls();
  for (int i = 0; i < typed; ++i) {
    ASSERT_EQ(waitKeyWithin(*console), Key::character('r'));
    console->beep();
  }
  console->writeAt(1, 1, "ANSWERED");
  EXPECT_EQ(console->pollKey(), std::nullopt);
  const long long writes = writeCalls() - before;
  ASSERT_TRUE(pty.waitForOutput("ANSWERED"));
  std::this_thread::sleep_for(50ms);
  const std::string sent = pty.sinceMark();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), typed);
  EXPECT_LT(sent.rfind('\a'), sent.find("ANSWERED")) << "the bells come with the answer";
  EXPECT_LE(writes, 20) << "write calls for " << typed << " bells";
}

// A terminal's own colours under the NO_COLOR convention: no colour is sent.
class NoColourTerminalConsoleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installStopSignalHandlers(); }
  void SetUp() override {
    setenv("NO_COLOR", "1", 1);
    console = std::make_unique<TerminalConsole>(pty.input(), pty.output(), "xterm");
  }
  void TearDown() override {
    console.reset();
    unsetenv("NO_COLOR");
  }

  PseudoTerminal pty;
  std::unique_ptr<TerminalConsole> console;
};

TEST_F(NoColourTerminalConsoleTest, SendsNoColour) {
  console->writeAt(1, 1, "X");
  EXPECT_EQ(console->pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("X"));
  console->restore();
  const std::string sent = pty.sinceMark();
  for (const char* colour : {"\x1B[37m", "\x1B[40m", "\x1B[39;49m"}) {
    EXPECT_EQ(sent.find(colour), std::string::npos) << ::testing::PrintToString(colour);
  }
}

TEST_F(NoColourTerminalConsoleTest, FewBytesPerKey) {
  expectWithinBudgets(pty, *console, fieldKeys(3));
}

// NO_COLOR set but empty asks for nothing: light grey on black as ever.
TEST(TerminalConsoleColours, EmptyNoColorKeepsTheColours) {
  setenv("NO_COLOR", "", 1);
  PseudoTerminal pty;
  TerminalConsole console(pty.input(), pty.output(), "xterm");
  unsetenv("NO_COLOR");
  console.writeAt(1, 1, "X");
  EXPECT_EQ(console.pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("X"));
  EXPECT_NE(pty.sinceMark().find("\x1B[37m"), std::string::npos);
  EXPECT_NE(pty.sinceMark().find("\x1B[40m"), std::string::npos);
}

// On a terminal of exactly 24 rows the last cell is the terminal's
// bottom-right corner; writing there must not scroll the screen away.
// What was sent with the colour changes (SGR sequences) left out.
std::string withoutColours(const std::string& sent) {
  std::string text;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (sent.compare(i, 2, "\x1B[") == 0) {
      const std::size_t end = sent.find_first_not_of("0123456789;", i + 2);
      if (end != std::string::npos && sent[end] == 'm') {
        i = end;
        continue;
      }
    }
    text += sent[i];
  }
  return text;
}

// A terminal that cannot erase in the background colour (screen, tmux) is
// cleared with blanks row by row. After a change of size, when the terminal
// may have moved its cursor, the first of those rows is reached by the
// cursor's address, not by a move from where it stood before.
TEST(TerminalConsoleWithoutBackgroundErase, RepaintAfterAResizeStartsAtTheCursorsAddress) {
  PseudoTerminal pty(25, 80);
  TerminalConsole console(pty.input(), pty.output(), "screen");
  console.writeAt(2, 61, "Format: AUTODIN");
  console.moveTo(9, 13);
  EXPECT_EQ(console.pollKey(), std::nullopt);
  ASSERT_TRUE(pty.waitForOutput("Format: AUTODIN"));
  for (const auto& [rows, columns] : {std::pair{15, 60}, {22, 75}, {25, 80}}) {
    pty.mark();
    pty.resize(rows, columns);
    EXPECT_EQ(console.pollKey(), std::nullopt);
    ASSERT_TRUE(pty.waitForOutput(std::string(columns, ' '))) << columns << "x" << rows;
    const std::string sent = withoutColours(pty.sinceMark());
    const std::string beforeTheBlanks = sent.substr(0, sent.find(std::string(columns, ' ')));
    EXPECT_TRUE(beforeTheBlanks.ends_with("\x1B[1;1H") || beforeTheBlanks.ends_with("\x1B[H"))
        << columns << "x" << rows << ": " << ::testing::PrintToString(beforeTheBlanks);
  }
}

TEST(TerminalConsoleExactSize, DrawsTheBottomRightCell) {
  PseudoTerminal pty(24, 80);
  TerminalConsole console(pty.input(), pty.output(), "xterm");
  console.writeAt(1, 1, "TOP");
  console.writeAt(24, 75, "CORNER");
  EXPECT_EQ(console.pollKey(), std::nullopt);
  EXPECT_TRUE(pty.waitForOutput("CORNE"));
  EXPECT_TRUE(pty.waitForOutput("TOP"));
  std::this_thread::sleep_for(50ms);
  const std::string sent = pty.sinceMark();
  EXPECT_EQ(sent.find("\x1B[S"), std::string::npos) << "scrolled";
  EXPECT_EQ(sent.find("CORNER\n"), std::string::npos);
  EXPECT_EQ(console.screen().charAt(24, 80), 'R');
}

TEST(TerminalConsoleStart, RefusesWhatIsNoTerminal) {
  std::FILE* file = std::tmpfile();
  EXPECT_THROW(TerminalConsole(file, file, "xterm"), std::runtime_error);
  std::fclose(file);
}

TEST(TerminalConsoleStart, RefusesATerminalWithoutCursorAddressing) {
  PseudoTerminal pty;
  termios before{};
  tcgetattr(pty.slave(), &before);
  try {
    TerminalConsole console(pty.input(), pty.output(), "dumb");
    ADD_FAILURE() << "started on a terminal that cannot place the cursor";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("dumb"), std::string::npos) << e.what();
  }
  termios after{};
  tcgetattr(pty.slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag) << "terminal left in program mode";
}

TEST(TerminalConsoleStart, NamesAnUnknownTerminalType) {
  PseudoTerminal pty;
  try {
    TerminalConsole console(pty.input(), pty.output(), "no-such-terminal");
    ADD_FAILURE() << "started on an unknown terminal";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-terminal"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace quillon::testing
