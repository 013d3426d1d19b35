#pragma once

#include <array>
#include <string>

#include "core/agency_settings.h"
#include "core/header_records.h"
#include "core/order_record.h"

namespace quillon {

inline constexpr int defaultEntryCount = 15;

// Jump-over flags of the fifteen defaultable fields; entry i is at index
// i - 1. Order entry jumps over a field only when its flag is exactly 1.
using JumpOverFlags = std::array<int, defaultEntryCount>;

// The output formats, the values of `ProgramState::outputFormat` and of the
// first line of the requisition definition.
namespace format {
inline constexpr int autodin = 1;
inline constexpr int sf344 = 2;
inline constexpr int salesAgent = 3;
inline constexpr int electronicMail = 4;
}  // namespace format

// Where the printer stands on its line and how wide its lines are. The
// printer is one device for the whole run, so this is program-wide: a layout
// that sets 132 columns sets them for every later print run as well.
struct PrinterLine {
  int column = 0;  // characters on the current line
  int width = 80;
};

// Whom an order sent by mail is for and from, as QUILLON_MAIL_TO and
// QUILLON_MAIL_FROM held them when the program started; empty when unset.
// Each is an address list as a header line holds it (RFC 5322), read by the
// mail channel's library when an order is sent.
struct MailAddresses {
  std::string to;    // one address or more
  std::string from;  // empty: the mail channel's own sender
};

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
  // The printer channel's state, kept across print runs.
  PrinterLine printerLine;
  MailAddresses mailAddresses;
  // The agency's own data, as its settings file gave them at the start.
  AgencySettings agency;
};

}  // namespace quillon
