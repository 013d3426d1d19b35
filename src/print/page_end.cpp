#include "print/page_end.h"

#include "core/return_to_main_menu.h"
#include "print/print_run.h"
#include "ui/field_editor.h"
#include "ui/output_channel.h"

namespace quillon {

PageChoice endPage(PrintRun& run, int page, int totalPages) {
  run.printer.write(std::string(1, formFeed));
  // The sheet reaches the printer before the operator is asked about it.
  run.printer.flush();
  // A document takes the next sheet at once: there is no paper to insert.
  if (!run.onPaper) return PageChoice::next;
  Console& console = run.ctx.console;
  clearMessageArea(console);
  console.writeAt(22, 17, "Page");
  console.writeNumber(page);
  console.write("is completed.  ");
  console.write(page != totalPages ? "Please insert next sheet" : "   This is the Last Page!");
  console.endLine();
  console.writeAt(23, 8, "Press R to Redo Page, [ESC] to abort, any other key to continue");
  console.endLine();
  const Key key = console.waitKey();
  if (key == Key::escape) {
    run.closeOrderFile();
    // The sheets printed so far stay printed: a spooler takes them as the
    // run's job, and a fault in ending it still has the error screen.
    run.printer.finish();
    returnToMainMenu();
  }
  if (key == Key::character('R') || key == Key::character('r')) return PageChoice::redo;
  return PageChoice::next;
}

}  // namespace quillon
