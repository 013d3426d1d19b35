#include "ui/printer_checklist.h"

#include <array>
#include <string_view>

#include "ui/field_editor.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::array<ScreenText, 8> checklistLines{{
    {1, 1, "Before proceeding please make sure:"},
    {3, 5, "*  Your printer is ON LINE"},
    {5, 5, "*  Your printer is at the physical TOP OF FORM"},
    {6, 8, "(For single sheet paper, feed using the TOF (Top of Form) button"},
    {7, 8, "if you have one)"},
    {9, 5, "*  Your paper is lined up at the correct margin and starting point"},
    {11, 5, "*  You have selected the correct PITCH (10) and letter quality (LQ)"},
    {13, 5, "*  If this is an AUTODIN order, that you have selected your OCR front"},
}};

}  // namespace

void showPrinterChecklist(Console& console) {
  console.clearScreen();
  for (const auto& line : checklistLines) {
    console.writeAt(line.row, line.column, line.text);
    console.endLine();
  }
  pauseOrEscape(console);
}

}  // namespace quillon
