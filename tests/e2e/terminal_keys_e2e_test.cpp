#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/menu_steps.h"
#include "e2e/screen_texts.h"
#include "e2e/tmux_session.h"
#include "files/requisition_definition.h"
#include "support/order_fixtures.h"

namespace quillon::testing {
namespace {

const std::string menuPromptRow = std::string(21, ' ') + menuPrompt;
const std::string informationTitle = std::string(24, ' ') + "*** Information on Program ***";
const std::string defaultsTitle = std::string(25, ' ') + "*** SYSTEM DEFAULTS MENU ***";
// ESC and the key after it in one write, as they arrive over a slow link.
const std::string escape = "\x1B";

void startAtTheMenu(TmuxSession& terminal) {
  ASSERT_TRUE(terminal.waitForRow(20, menuPromptRow)) << terminal.capture();
}

// On the information pages ESC returns to the main menu and the digit that
// came with it is read there, instead of the two being taken for one key
// that turns the page.
TEST(TerminalKeysInTmux, EscapeAndADigitInOneWriteOnTheInformationPages) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  terminal.type("6");
  ASSERT_TRUE(terminal.waitForRow(1, informationTitle)) << terminal.capture();

  terminal.type(escape + "4");
  ASSERT_TRUE(terminal.waitForRow(7, defaultsTitle)) << terminal.capture();
  EXPECT_EQ(terminal.capture().find("(Page Two)"), std::string::npos) << terminal.capture();

  terminal.sendKeys("Escape");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  terminal.type("6");
  ASSERT_TRUE(terminal.waitForRow(1, informationTitle)) << terminal.capture();
  // A key the menu refuses leaves the menu showing.
  terminal.type(escape + "0");
  ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
  EXPECT_EQ(terminal.row(20), menuPromptRow);
  EXPECT_EQ(terminal.row(1), std::string(30, ' ') + "Q U I L L O N");
  EXPECT_TRUE(terminal.waitForCursor("20,59")) << terminal.cursor();
  terminal.type("8");
  EXPECT_TRUE(terminal.waitFor("*** How ZEB can help YOU ***")) << terminal.capture();
}

// In a field ESC leaves the order screen and the digit after it chooses
// the next function at the main menu.
TEST(TerminalKeysInTmux, EscapeAndADigitInOneWriteFromAField) {
  TmuxSession terminal;
  startAtTheMenu(terminal);
  OrderRecord values;
  values.requisitioner = "W12ABC";
  terminal.folder().write(requisitionDefinitionFileName,
                          requisitionDefinitionBytes(format::autodin, values, {}));
  terminal.type("1");
  ASSERT_TRUE(terminal.waitFor("ORDER SCREEN")) << terminal.capture();
  ASSERT_TRUE(terminal.waitForCursor("3,17")) << terminal.cursor();

  terminal.type(escape + "6");
  ASSERT_TRUE(terminal.waitForRow(1, informationTitle)) << terminal.capture();
  EXPECT_EQ(terminal.folder().names(), requisitionDefinitionFileName) << "an item was saved";
}

// The first rows of a capture, each as one line.
std::vector<std::string> firstRows(const std::string& capture, int rows) {
  std::vector<std::string> shown;
  std::istringstream lines(capture);
  std::string line;
  while (static_cast<int>(shown.size()) < rows && std::getline(lines, line)) shown.push_back(line);
  return shown;
}

// The first rows of the screen as tmux shows them, each without trailing
// blanks.
std::vector<std::string> rowsOf(const TmuxSession& terminal, int rows) {
  return firstRows(terminal.capture(), rows);
}

// Waits until the screen shows exactly these rows.
bool waitForRows(const TmuxSession& terminal, const std::vector<std::string>& rows) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    if (rowsOf(terminal, static_cast<int>(rows.size())) == rows) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// The rows numbered and fenced, for a failure message.
std::string shownRows(const TmuxSession& terminal, int rows) {
  std::string text;
  const std::vector<std::string> shown = firstRows(terminal.capture(), rows);
  for (std::size_t r = 0; r < shown.size(); ++r) {
    text += std::to_string(r + 1) + "|" + shown[r] + "|\n";
  }
  return text;
}

// The notice of a terminal too small, alone on a screen of that many rows.
std::vector<std::string> noticeRows(int rows) {
  std::vector<std::string> notice(static_cast<std::size_t>(rows));
  notice[0] = "QUILLON needs a terminal of at least 80 x 24.";
  notice[1] = "Please enlarge this one.";
  return notice;
}

// Where the cursor stands and whether it shows.
std::string cursorStateOf(const TmuxSession& terminal) {
  return terminal.cursor() + (terminal.paneFormat("#{cursor_flag}") == "1" ? " shown" : " hidden");
}

bool waitForCursorState(const TmuxSession& terminal, const std::string& state) {
  for (int i = 0; i < 100; ++i) {
    if (cursorStateOf(terminal) == state) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

struct Size {
  int columns;
  int rows;
};

// Resizing in steps, the notice showing in between, ends with every cell
// as it was and the cursor where it was: nothing left over from the notice
// or from where the terminal moved the lines and the cursor as it changed
// its size.
void expectResizesKeepTheScreen(TmuxSession& terminal, const std::vector<Size>& steps) {
  const std::string before = terminal.capture();
  const std::string cursor = cursorStateOf(terminal);
  for (const Size& size : steps) {
    terminal.resize(size.columns, size.rows);
    const std::string step = std::to_string(size.columns) + "x" + std::to_string(size.rows);
    if (size.columns < 80 || size.rows < 24) {
      EXPECT_TRUE(waitForRows(terminal, noticeRows(size.rows))) << step << "\n"
                                                                << shownRows(terminal, size.rows);
    } else {
      EXPECT_TRUE(waitForRows(terminal, firstRows(before, size.rows)))
          << step << "\n"
          << shownRows(terminal, size.rows);
      EXPECT_TRUE(waitForCursorState(terminal, cursor)) << step << " " << cursorStateOf(terminal);
    }
  }
}

// The terminals the program meets: xterm can erase in a background colour
// and has an alternate screen; tmux and GNU screen with their TERM values
// can do neither (screen's default, tmux's with the option set), so the
// program's own blanks must reach every row of the screen it leaves.
struct TerminalKind {
  const char* name;
  std::string environment;
  std::string options;
};

const TerminalKind terminalKinds[] = {
    {"xterm", "", ""},
    {"tmux-256color without an alternate screen", "TERM=tmux-256color",
     "set -g alternate-screen off"},
    {"screen without an alternate screen", "TERM=screen", "set -g alternate-screen off"},
};

const std::vector<std::vector<Size>> resizeSequences{
    {{60, 15}, {75, 22}, {80, 25}},
    {{70, 20}, {79, 25}, {80, 23}, {80, 24}},
};

TEST(TerminalKeysInTmux, ResizingInStepsKeepsTheOrderScreen) {
  for (const TerminalKind& kind : terminalKinds) {
    for (const auto& steps : resizeSequences) {
      SCOPED_TRACE(kind.name);
      TmuxSession terminal(kind.environment, kind.options);
      startAtTheMenu(terminal);
      terminal.folder().write(requisitionDefinitionFileName,
                              requisitionDefinitionBytes(format::autodin, standardDefaults(), {}));
      terminal.type("1");
      ASSERT_TRUE(terminal.waitForRow(2, std::string(60, ' ') + "Format: AUTODIN"))
          << terminal.capture();
      for (int field = 0; field < 4; ++field) terminal.sendKeys("Enter");
      terminal.type("ABC");
      ASSERT_TRUE(terminal.waitFor("STK NO  [ABC            ]")) << terminal.capture();
      ASSERT_TRUE(terminal.waitForCursor("9,13")) << terminal.cursor();
      expectResizesKeepTheScreen(terminal, steps);
      terminal.type("x");
      EXPECT_TRUE(terminal.waitFor("STK NO  [ABCX           ]")) << terminal.capture();
    }
  }
}

TEST(TerminalKeysInTmux, ResizingInStepsKeepsTheMainMenu) {
  for (const TerminalKind& kind : terminalKinds) {
    for (const auto& steps : resizeSequences) {
      SCOPED_TRACE(kind.name);
      TmuxSession terminal(kind.environment, kind.options);
      startAtTheMenu(terminal);
      // The menu drawn after another screen, whose rows must not come back.
      terminal.type("8");
      ASSERT_TRUE(terminal.waitFor("*** How ZEB can help YOU ***")) << terminal.capture();
      terminal.type("q");
      ASSERT_TRUE(terminal.waitForRow(8, menuTitle)) << terminal.capture();
      expectResizesKeepTheScreen(terminal, steps);
      endWithOptionNine(terminal);
    }
  }
}

}  // namespace
}  // namespace quillon::testing
