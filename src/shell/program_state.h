#pragma once

#include "files/header_files.h"
#include "files/order_record.h"
#include "files/requisition_definition.h"

namespace quillon {

// The program-wide working data. It lives for the whole run; each function
// loads from disk what it needs.
struct ProgramState {
  // The record the order screen edits; its fifteen defaultable fields are
  // also the default values of the requisition definition.
  OrderRecord order;
  JumpOverFlags jumpOver{};
  int outputFormat = 0;
  AutodinHeader autodinHeader;
  Sf344Header sf344Header;
  SalesAgentHeader salesAgentHeader;
  // Cleared when a step meets a missing file; also whether RETURN on an empty
  // field keeps the value shown.
  bool fileFound = false;
  // Whether the field rules serve the default requisition values screen.
  bool defaultsMode = false;
};

}  // namespace quillon
