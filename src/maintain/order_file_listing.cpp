#include "maintain/order_file_listing.h"

#include "shell/error_handler.h"

namespace quillon {

namespace {

constexpr std::string_view orderFilePattern = "MAP*.ORD";

std::string filled(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

}  // namespace

std::string listingEntry(std::string_view fileName) {
  const std::size_t dot = std::min(fileName.rfind('.'), fileName.size());
  const std::string_view extension = dot < fileName.size() ? fileName.substr(dot + 1) : "";
  return filled(fileName.substr(0, dot), 8) + "." + filled(extension, 3) + std::string(6, ' ');
}

void listOrderFiles(Context& ctx) {
  Console& console = ctx.console;
  console.clearScreen();
  console.write("These are the current Order (.ORD) files on your disk:");
  console.moveTo(3, 1);
  const auto names = attempt(ctx, [&] { return ctx.files.list(std::string(orderFilePattern)); });
  if (!names.empty()) {
    for (const auto& name : names) {
      const std::string entry = listingEntry(name);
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
