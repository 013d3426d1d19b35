#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// What a header field's entry must satisfy besides the field editor's rules.
enum class HeaderCheck {
  none,
  book,
  precedence,
  informationPrecedence,  // against the `act` of the same screen
  yesNo,
  hourOffset,
  zoneOffset,
  requiredDate,
};

// A text of a screen's layout, drawn before the fields are shown.
struct LayoutText {
  int row;
  int column;
  std::string text;
};

// One field of a header screen, in entry order.
struct HeaderField {
  int line;  // the header's field index, also its line in the file
  int row;
  int column;  // the first character, right after the bracket
  int width;
  int minLength;
  char helpGroup;  // a field whose group differs from the previous one opens it
  HeaderCheck check;
  bool orNothingTyped = false;  // RETURN with nothing typed is accepted as empty
};

// The help lines shown on rows 22 to 24 while a group's fields are entered.
struct HelpGroup {
  char name;
  std::vector<std::string_view> lines;
};

// Everything that makes one header entry screen different from the others.
struct HeaderScreen {
  std::vector<LayoutText> layout;
  std::vector<HeaderField> fields;
  std::vector<HelpGroup> helpGroups;
};

// The AUTODIN message header and footer screen ("HEADMILS.DAT").
const HeaderScreen& autodinHeaderScreen();
// The SF 344 signature and remarks screen ("HEADSF34.DAT").
const HeaderScreen& sf344HeaderScreen();
// The sales agent purchase order screen ("HEADSALE.DAT").
const HeaderScreen& salesAgentHeaderScreen();

}  // namespace quillon
