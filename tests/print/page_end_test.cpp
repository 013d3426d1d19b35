#include "print/page_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/return_to_main_menu.h"
#include "print/print_run.h"
#include "support/rig.h"

namespace quillon {
namespace {

// Notes what the printer has been handed when the program waits for a key.
class WatchingConsole : public MemoryConsole {
 public:
  std::function<void()> atWait;
  Key waitKey() override {
    if (atWait) atWait();
    return MemoryConsole::waitKey();
  }
};

struct PageEndRig {
  testing::Rig rig;
  WatchingConsole console;
  Context ctx = rig.with({.console = &console});
  std::string printedAtThePrompt;
  PageEndRig() {
    console.atWait = [&] { printedAtThePrompt = rig.printer.printed; };
  }
};

TEST(PageEnd, TheSheetReachesThePrinterBeforeTheOperatorIsAsked) {
  struct Case {
    const char* name;
    Key key;
    PageChoice choice;
  };
  const Case cases[] = {{"next", Key::character('x'), PageChoice::next},
                        {"redo", Key::character('R'), PageChoice::redo}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageEndRig page;
    PrintRun run(page.ctx);
    run.printer.write("sheet one");
    run.printer.endLine();
    page.console.press(c.key);
    EXPECT_EQ(endPage(run, 1, 2), c.choice);
    EXPECT_EQ(page.printedAtThePrompt, "sheet one\r\n\x0C");
    EXPECT_EQ(page.rig.state.printerLine.column, 0);
  }
}

TEST(PageEnd, EscapeEndsTheRunWithTheSheetsPrinted) {
  PageEndRig page;
  {
    PrintRun run(page.ctx);
    run.printer.write("sheet one");
    page.console.press(Key::escape);
    EXPECT_THROW(endPage(run, 1, 3), ReturnToMainMenu);
    EXPECT_EQ(page.rig.printer.runs, 1);
  }
  EXPECT_EQ(page.printedAtThePrompt, "sheet one\x0C");
  EXPECT_EQ(page.rig.printer.printed, "sheet one\x0C");
  EXPECT_EQ(page.rig.printer.runs, 1);
  EXPECT_EQ(page.rig.printer.abandoned, 0);
}

}  // namespace
}  // namespace quillon
