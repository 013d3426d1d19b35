#include "maintain/order_file_listing.h"

#include <vector>

#include "core/attempt.h"
#include "files/typed_names.h"
#include "ui/console.h"
#include "ui/field_editor.h"

namespace quillon {

namespace {

constexpr std::string_view orderFilePattern = "MAP*.ORD";
// Entries stand on rows 3 to 20, four to a row, so that the free-space line
// fits on row 21 and the prompts of rows 22 to 24 are never written over.
constexpr std::size_t entriesPerRow = 4;
constexpr std::size_t maxEntries = 18 * entriesPerRow;

std::string filled(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// A part of a name filled to its width; a longer one (the folder may hold
// names longer than eight and three) is cut and ends in "~", so that every
// entry keeps its place and the listing its rows.
std::string fitted(std::string_view part, std::size_t width) {
  if (part.size() <= width) return filled(part, width);
  return std::string(part.substr(0, width - 1)) + "~";
}

}  // namespace

std::string listingEntry(std::string_view fileName) {
  const std::size_t dot = std::min(fileName.rfind('.'), fileName.size());
  const std::string_view extension = dot < fileName.size() ? fileName.substr(dot + 1) : "";
  return fitted(fileName.substr(0, dot), 8) + "." + fitted(extension, 3) + std::string(6, ' ');
}

ChosenOrderFile chooseOrderFile(Context& ctx, std::string_view prompt) {
  Console& console = ctx.console;
  listOrderFiles(ctx);
  clearMessageArea(console);
  console.writeAt(22, 1, prompt);
  // The name is typed over the "MAP    " inside the prompt's brackets.
  const int nameColumn = static_cast<int>(prompt.find("[MAP")) + 2;
  for (;;) {
    const FieldResult typed =
        editField(console, FieldInput{22, nameColumn, 7, 7, ctx.state.fileFound});
    // F1 has no field to go back to; it would hand over a name shorter than
    // the seven characters an order file name has.
    if (!typed.fieldForward || !isTypedOrderName(typed.fieldText)) {
      console.beep();
      continue;
    }
    ChosenOrderFile chosen{typed.fieldText + ".ORD", nullptr};
    chosen.file = probeFile(ctx, chosen.name);
    if (ctx.state.fileFound) return chosen;
    console.writeAt(23, 1, "*** File Not in Current Directory, Try Again ***");
  }
}

void listOrderFiles(Context& ctx) {
  Console& console = ctx.console;
  console.clearScreen();
  console.write("These are the current Order (.ORD) files on your disk:");
  console.moveTo(3, 1);
  const auto names = attempt(ctx, [&] { return ctx.files.list(std::string(orderFilePattern)); });
  if (!names.empty()) {
    std::vector<std::string> entries;
    for (const auto& name : names) entries.push_back(listingEntry(name));
    if (entries.size() > maxEntries) {
      // The last place tells how many more files there are.
      const auto more = entries.size() - (maxEntries - 1);
      entries.resize(maxEntries - 1);
      std::string count = "+";
      count += std::to_string(more);
      count += " more";
      entries.push_back(filled(count, 18));
    }
    for (const auto& entry : entries) {
      // An entry that would reach the last column starts the next row, so
      // four stand in a row.
      const auto lastColumn = console.screen().cursorColumn() + static_cast<int>(entry.size()) - 1;
      if (console.screen().cursorColumn() > 1 && lastColumn >= ScreenModel::columns) {
        console.endLine();
      }
      console.write(entry);
    }
    console.endLine();
    const auto free = attempt(ctx, [&] { return ctx.files.freeBytes(); });
    console.write(std::to_string(free) + " Bytes free");
    console.endLine();
  }
  for (int line = 0; line < 3; ++line) console.endLine();
}

}  // namespace quillon
