#include "ui/written_document.h"

#include <string>

#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::string_view pausePrompt = "(Press Any Key to Continue)";

std::string counted(int count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

}  // namespace

void tellWrittenDocument(Console& console, const Printer& printer, std::string_view orderFileName,
                         RunKind kind) {
  const auto document = printer.writtenDocument();
  if (!document) return;
  const bool review = kind == RunKind::review;
  const std::string told =
      std::string(review ? "Review of " : "Order ") + std::string(orderFileName) + " (" +
      counted(document->pages, review ? "page" : "sheet") + ") written to " + document->path;
  clearRow(console, 23);
  console.writeAt(23, 1, std::string_view(told).substr(0, ScreenModel::columns));
  clearRow(console, 24);
  console.writeAt(24, 1, pausePrompt);
  console.waitKey();
}

}  // namespace quillon
