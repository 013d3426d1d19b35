#pragma once

#include "core/order_record.h"
#include "core/return_to_main_menu.h"
#include "files/order_file.h"
#include "support/gone_folder.h"
#include "support/rig.h"

namespace quillon::testing {

// An item saved into a folder that has gone, with ESC pressed at the error
// screen that reports it: the copy's console holds the report.
struct ItemSavedIntoGoneFolder {
  GoneFolder gone;
  CopyOnFolder copy{gone.path};
  bool returnedToMainMenu = false;

  ItemSavedIntoGoneFolder() {
    copy.console.press({Key::escape});
    try {
      appendOrderRecord(copy.ctx, "MAP8142.ORD", OrderRecord{});
    } catch (const ReturnToMainMenu&) {
      returnedToMainMenu = true;
    }
  }
};

}  // namespace quillon::testing
