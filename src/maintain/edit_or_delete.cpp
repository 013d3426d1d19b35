#include "maintain/edit_or_delete.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/attempt.h"
#include "entry/item_checks.h"
#include "entry/order_screen.h"
#include "files/digits.h"
#include "files/order_file.h"
#include "files/typed_names.h"
#include "ui/console.h"
#include "ui/field_editor.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

const std::array<ScreenText, 10> editScreenTexts{{
    {1, 28, "EDIT OR DELETE ITEM SCREEN"},
    {9, 1, "Enter the STOCK NUMBER [               ]"},
    {11, 11, "or the"},
    {13, 11, "RECORD NUMBER [    ]"},
    {15, 11, "to edit or delete. Do not enter both."},
    {18, 1, "Enter the Order File [MAP    ]"},
    {18, 40, "Delete if Found (Y/N) [N]"},
    {21, 1, dividerRow},
    {19, 19, "Press [F1] to Back Window, [ESC] to Escape"},
    {20, 29, "[-->] to Copy Character"},
}};

// Two texts wrapped at column 80; the blanks inside them break the rows.
constexpr std::string_view introduction =
    "Use this screen to modify an existing record or delete a record from an Order   "
    "File.  To delete an entire order select Option 7.  You must know either the";
constexpr std::string_view recordNumberNote =
    "record number (position of record in the file, NOT the Serial!) or the stock    "
    "number.  Do not enter both.";

constexpr int stockWidth = widthOf(Field::stockNumber);

void drawEditScreen(Console& console) {
  console.writeAt(4, 1, introduction);
  console.endLine();
  console.write(recordNumberNote);
  writeTexts(console, editScreenTexts);
}

// How the operator named the item: the first record that matches.
struct ItemSearch {
  bool byStock = true;
  std::string stock;  // 15 characters, filled with blanks
  int number = 0;

  bool matches(const std::string& recordText, int recordNumber) const {
    // Typed as on the order screen: a blank among the first five places
    // finds the "X" the item was stored with.
    if (byStock) {
      const std::string stored = field(recordText, Field::stockNumber);
      return stored == stock || stored == storedStockNumber(stock);
    }
    return recordNumber == number;
  }
};

// The fields of the edit screen.
struct EditScreenField {
  int row;
  int column;
  int width;
  int minLen;
};
constexpr EditScreenField stockField{9, 25, stockWidth, 0};
constexpr EditScreenField recordNumberField{13, 26, 4, 0};
constexpr EditScreenField fileNameField{18, 23, 7, 7};
constexpr EditScreenField deleteField{18, 63, 1, 0};

// RETURN keeps what the field shows when the latest probe found its file.
FieldResult editScreenField(Context& ctx, const EditScreenField& at) {
  return editField(ctx.console,
                   FieldInput{at.row, at.column, at.width, at.minLen, ctx.state.fileFound});
}

// A field from which F1 goes back: what was typed is dropped, and the field
// shows again what it showed.
FieldResult editFieldWithBackWindow(Context& ctx, const EditScreenField& at) {
  const std::string shownBefore = ctx.console.textAt(at.row, at.column, at.width);
  const FieldResult result = editScreenField(ctx, at);
  if (!result.fieldForward) ctx.console.writeAt(at.row, at.column, shownBefore);
  return result;
}

// Writes what a field holds over the whole field, so the screen shows what
// the search will use.
void showEntry(Console& console, const EditScreenField& at, std::string text) {
  text.resize(static_cast<std::size_t>(at.width), ' ');
  console.writeAt(at.row, at.column, text);
}

void showMessage(Context& ctx, const std::string& message) {
  clearMessageArea(ctx.console);
  ctx.console.moveTo(22, 1);
  ctx.console.beep();
  ctx.console.write(message);
}

// The file name and delete fields look as when the screen was drawn.
void resetFileFields(Console& console) {
  showEntry(console, fileNameField, "MAP");
  showEntry(console, deleteField, "N");
}

enum class Step { stockNumber, recordNumber, orderFile, deleteQuestion, search };

// What the operator typed on the edit screen.
struct EditRequest {
  ItemSearch search;
  std::string searchNumberText;
  std::string fileName;
  bool deleteIfFound = false;
};

// The first match, and nothing when the file holds none.
std::optional<FoundItem> findItem(Context& ctx, std::unique_ptr<InputFile> file,
                                  const ItemSearch& search) {
  OrderRecordReader reader(ctx, std::move(file));
  int number = 0;
  while (auto text = reader.next()) {
    if (search.matches(*text, ++number)) {
      reader.close();
      return FoundItem{number, std::move(*text)};
    }
  }
  reader.close();
  return std::nullopt;
}

// Corrects the item on the order screen; false when it was gone from its
// file when it was saved.
bool editItem(Context& ctx, const EditRequest& request, const FoundItem& found) {
  ctx.state.order = recordFromText(found.recordText);
  OrderScreen screen;
  screen.editMode = true;
  screen.fileName = request.fileName;
  // Saved in place of the item found, even when its stock number was
  // changed on the order screen or the file changed meanwhile.
  screen.saveEdited = [&](const std::string& newRecordText) {
    return rewriteFoundItem(ctx, request.fileName, found,
                            RewriteDecision{RewriteAction::replace, newRecordText});
  };
  drawOrderScreen(ctx, screen);
  enterItems(ctx, screen);
  return !screen.itemGone;
}

// F1 has no meaning here: what was typed is the entry, and a keep is an
// empty entry.
Step enterStockNumber(Context& ctx, EditRequest& request) {
  const FieldResult result = editScreenField(ctx, stockField);
  request.search.stock = result.fieldText;
  request.search.stock.resize(stockWidth, ' ');
  showEntry(ctx.console, stockField, request.search.stock);
  return Step::recordNumber;
}

// Exactly one of the two searches may be given; otherwise the screen is
// drawn again and the stock number is asked for again.
Step enterRecordNumber(Context& ctx, EditRequest& request) {
  const FieldResult result = editFieldWithBackWindow(ctx, recordNumberField);
  if (!result.fieldForward) return Step::stockNumber;
  const std::string& text = result.fieldText;
  if (!text.empty() && leadingNumber(text) < 1) {
    ctx.console.beep();
    return Step::recordNumber;
  }
  request.searchNumberText = text;
  showEntry(ctx.console, recordNumberField, text);
  const bool byStock = request.search.stock.front() != ' ';
  const bool byNumber = !text.empty() && text.front() != ' ';
  if (byStock == byNumber) {
    ctx.console.beep();
    drawEditScreen(ctx.console);
    return Step::stockNumber;
  }
  request.search.byStock = byStock;
  request.search.number = leadingNumber(text);
  return Step::orderFile;
}

Step enterOrderFile(Context& ctx, EditRequest& request) {
  const FieldResult result = editFieldWithBackWindow(ctx, fileNameField);
  if (!result.fieldForward) return Step::recordNumber;
  if (!isTypedOrderName(result.fieldText)) {
    ctx.console.beep();
    return Step::orderFile;
  }
  request.fileName = result.fieldText + ".ORD";
  return Step::deleteQuestion;
}

Step askDeleteIfFound(Context& ctx, EditRequest& request) {
  const FieldResult result = editScreenField(ctx, deleteField);
  if (!result.fieldForward) return Step::orderFile;
  const std::string& answer = result.fieldText;
  if (answer != "Y" && answer != "N" && !answer.empty()) {
    ctx.console.beep();
    return Step::deleteQuestion;
  }
  request.deleteIfFound = answer == "Y";
  // RETURN answers "N", whatever a refused answer left in the field.
  showEntry(ctx.console, deleteField, request.deleteIfFound ? "Y" : "N");
  return Step::search;
}

void reportItemNotFound(Context& ctx, const EditRequest& request) {
  if (request.search.byStock) {
    showMessage(ctx, "Stock Number not in " + request.fileName);
  } else {
    showMessage(ctx, "There is no Item Number " + request.searchNumberText);
    resetFileFields(ctx.console);
  }
}

// Finds the item and deletes it or corrects it on the order screen; then the
// next item can be named.
Step searchAndChange(Context& ctx, const EditRequest& request) {
  Console& console = ctx.console;
  auto file = probeFile(ctx, request.fileName);
  if (!ctx.state.fileFound || file == nullptr) {
    showMessage(ctx,
                "File " + request.fileName + " Does Not Exist!  Please enter a valid file name");
    console.endLine();
    resetFileFields(console);
    return Step::orderFile;
  }
  const auto found = findItem(ctx, std::move(file), request.search);
  if (!found) {
    reportItemNotFound(ctx, request);
    return Step::stockNumber;
  }
  if (request.deleteIfFound) {
    // Deleting the only item leaves no order file of that name.
    const bool deleted =
        rewriteFoundItem(ctx, request.fileName, *found, RewriteDecision{RewriteAction::drop, {}});
    drawEditScreen(console);
    if (!deleted) reportItemNotFound(ctx, request);
    return Step::stockNumber;
  }
  if (!editItem(ctx, request, *found)) {
    console.clearScreen();
    drawEditScreen(console);
    reportItemNotFound(ctx, request);
    return Step::stockNumber;
  }
  console.writeAt(22, 1, "Item has been edited and resaved to disk");
  console.endLine();
  console.clearScreen();
  drawEditScreen(console);
  return Step::stockNumber;
}

Step runStep(Context& ctx, EditRequest& request, Step step) {
  switch (step) {
    case Step::stockNumber:
      return enterStockNumber(ctx, request);
    case Step::recordNumber:
      return enterRecordNumber(ctx, request);
    case Step::orderFile:
      return enterOrderFile(ctx, request);
    case Step::deleteQuestion:
      return askDeleteIfFound(ctx, request);
    case Step::search:
      return searchAndChange(ctx, request);
  }
  return Step::stockNumber;
}

}  // namespace

void editOrDeleteItem(Context& ctx) {
  ctx.console.clearScreen();
  ctx.state.defaultsMode = false;
  drawEditScreen(ctx.console);
  EditRequest request;
  Step step = Step::stockNumber;
  for (;;) step = runStep(ctx, request, step);
}

}  // namespace quillon
