#include "shell/error_screen.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ui/console.h"
#include "ui/field_editor.h"

namespace quillon {

namespace {

// The numbers with a text of their own. The location line is shown for the
// others, for those whose row says so (which printer timed out, which name
// is bad, which folder cannot lock matters), and for any failure the other
// side said something about.
struct ErrorText {
  int number;
  std::string_view text;
  bool withLocation = false;
};

constexpr std::array<ErrorText, 12> errorTexts{{
    {errors::badFileName, "Bad File Name", true},
    {errors::deviceFault, "Device Fault"},
    {errors::deviceIoError, "Device I/O Error"},
    {errors::printerTimeout, "Device Timeout", true},
    {errors::deviceUnavailable, "Device Unavailable"},
    {errors::diskFull, "Disk is Full"},
    {errors::diskMediaError, "Disk Media Error"},
    {errors::diskNotReady, "Disk Not Ready"},
    {errors::noFileLocks, "Disk Cannot Lock Files", true},
    {errors::writeProtected, "Disk Write Protected"},
    {errors::outOfPaper, "Out of Paper"},
    {errors::tooManyFiles, "Too Many Files"},
}};

const ErrorText* errorTextOf(int errorNumber) {
  const auto known = std::find_if(errorTexts.begin(), errorTexts.end(),
                                  [&](const ErrorText& e) { return e.number == errorNumber; });
  return known == errorTexts.end() ? nullptr : &*known;
}

constexpr std::string_view manualLine =
    "Look up the error under ERROR CODES in the QUILLON manual (man quillon).";
constexpr std::string_view choiceText =
    "If you choose to (R)esume the program will attempt to rerun the statement that  "
    "caused the error.  If you (A)bort then you will be returned to the operating    "
    "system.";

// The failing step after the line number, e.g. "reading REQDEF.DAT", and
// what the other side said, e.g. "printing through lp: The printer or class
// does not exist.", cut to the rest of the row so the report keeps its rows.
void writeStep(Console& console, const Failure& failure) {
  std::string step = failure.step();
  if (!failure.reason().empty()) step += ": " + failure.reason();
  const int room = ScreenModel::columns - console.screen().cursorColumn();
  if (room > 0) console.write(std::string_view(step).substr(0, static_cast<std::size_t>(room)));
}

// The rows the command's last lines may take: from the one after the
// empty row under the report to the one above the prompt's.
constexpr int lastComplaintRow = 20;

// What a printer or mail command wrote as it failed, under the report: its
// summary stands on the location line, and the cause is often the line
// before it ("cannot connect to 127.0.0.1, port 25: Connection refused").
void writeComplaint(Console& console, const Failure& failure) {
  int row = console.screen().cursorRow() + 1;
  for (const std::string& line : failure.complaint()) {
    if (row > lastComplaintRow) return;
    console.writeAt(
        row++, 1, std::string_view(line).substr(0, static_cast<std::size_t>(ScreenModel::columns)));
  }
}

void drawErrorReport(Console& console, const Failure& failure, unsigned line) {
  const int errorNumber = failure.number();
  console.clearScreen();
  console.beep();
  console.beep();
  console.write("An Error Has Been Detected!");
  console.endLine();
  console.endLine();
  const ErrorText* known = errorTextOf(errorNumber);
  if (known != nullptr) {
    console.write(known->text);
  } else {
    console.write("Error Number");
    console.writeNumber(errorNumber);
    console.write("has occurred -- probably a Programming Error");
  }
  console.endLine();
  if (known == nullptr || known->withLocation || !failure.reason().empty()) {
    console.write("Occurred on Line ");
    console.writeNumber(line);
    writeStep(console, failure);
    console.endLine();
  }
  console.endLine();
  console.write(manualLine);
  console.endLine();
  console.endLine();
  console.endLine();
  console.write(choiceText);
  console.endLine();
  writeComplaint(console, failure);
  console.moveTo(22, 1);
  console.write("(R)esume or (A)bort [R]");
  console.endLine();
}

std::string screenText(const Console& console) {
  std::string text;
  for (int row = 1; row <= ScreenModel::rows; ++row) {
    std::string line = console.screen().rowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  text.erase(text.find_last_not_of('\n') + 1);
  return text + "\n";
}

}  // namespace

std::optional<std::string_view> errorText(int errorNumber) {
  const ErrorText* known = errorTextOf(errorNumber);
  if (known == nullptr) return std::nullopt;
  return known->text;
}

void ErrorScreen::handleFailure(Context& ctx, const Failure& failure, unsigned line) {
  drawErrorReport(ctx.console, failure, line);
  for (;;) {
    const FieldResult answer =
        editField(ctx.console, FieldInput{22, 22, 1, 0, ctx.state.fileFound});
    if (answer.fieldText.empty() || answer.fieldText == "R") return;
    if (answer.fieldText == "A") throw ProgramAbort{screenText(ctx.console)};
  }
}

}  // namespace quillon
