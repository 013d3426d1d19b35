#include "maintain/erase_order_files.h"

#include <string>

#include "core/attempt.h"
#include "files/name_pattern.h"
#include "files/order_file.h"
#include "files/typed_names.h"
#include "maintain/order_file_listing.h"
#include "ui/field_editor.h"

namespace quillon {

namespace {

constexpr std::string_view erasePrompt =
    "Map File(s) to Erase (.ORD), or type ALL [MAP    ]    (Press [ESC] to escape)";
constexpr std::string_view allOrderFiles = "MAP*.ORD";

// The pattern of the files to erase: every order file for "ALL", otherwise
// the typed name, in which "*" and "?" match as in the listing, + ".ORD".
std::string chooseFilesToErase(Context& ctx) {
  for (;;) {
    const FieldResult typed = editField(ctx.console, FieldInput{22, 43, 7, 3, ctx.state.fileFound});
    // F1 is the key for going back, and there is nothing to go back to; at a
    // prompt that deletes without asking again it must not confirm the name.
    if (typed.fieldForward) {
      if (typed.fieldText == "ALL") return std::string(allOrderFiles);
      if (isTypedOrderName(typed.fieldText)) return typed.fieldText + ".ORD";
    }
    ctx.console.beep();
  }
}

}  // namespace

void eraseOrderFiles(Context& ctx) {
  listOrderFiles(ctx);
  clearMessageArea(ctx.console);
  ctx.console.writeAt(22, 1, erasePrompt);
  const std::string pattern = chooseFilesToErase(ctx);
  // Only names of this folder are listed, and every one of them is an order
  // file: the pattern begins with "MAP" and ends with ".ORD".
  const auto names = attempt(ctx, [&] { return ctx.files.list(pattern); });
  for (const auto& name : names) {
    if (!matchesPattern(name, allOrderFiles)) continue;
    ctx.state.fileFound = true;
    deleteOrderFile(ctx, name);
  }
}

}  // namespace quillon
