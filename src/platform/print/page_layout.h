#pragma once

#include <optional>
#include <string_view>

namespace quillon {

// A paper size, upright, in points (1/72 inch).
struct Paper {
  std::string_view name;
  double width;
  double height;
};

// The paper a name stands for, as the system's paper setting names it
// ("a4", "letter"; letters in any case); nothing for a name not known.
std::optional<Paper> paperNamed(std::string_view name);

// The paper a papersize file names: its first line that is neither empty
// nor a comment ("#"), without the blanks around it.
std::optional<Paper> paperOfPapersizeFile(std::string_view contents);

// The system's paper, the Debian way: the PAPERSIZE variable when it names a
// known paper, else the papersize file (/etc/papersize), else Letter. Either
// may be missing.
Paper systemPaper(std::optional<std::string_view> variable,
                  std::optional<std::string_view> papersizeFile);

// Where the characters of a print run stand on its pages, all in points
// from the top left corner of the page.
struct PageLayout {
  double pageWidth;
  double pageHeight;
  bool landscape;
  double fontSize;
  double columnPitch;  // from one column to the next: the font's advance
  double linePitch;    // from one line to the next
  double left;         // where the first column begins
  double top;          // where the first line's em box begins

  double x(int column) const { return left + column * columnPitch; }
  // The baseline of a line: four fifths of the em below the top of its box,
  // which leaves room for the descenders.
  double baseline(int line) const { return top + line * linePitch + 0.8 * fontSize; }
};

// The margin kept on every side of the page.
inline constexpr double pageMargin = 36;  // 0.5 inch

// The layout of a run whose widest line and longest page are given, for a
// monospaced font whose advance is `advancePerEm` of its size. Every run
// gets at least 80 columns and 66 lines, the page of a line printer. The
// font is as large as lets the columns and the lines fit inside the
// margins, and its lines at least an em apart; the page stands upright or
// on its side, whichever gives the larger font (upright when both do).
PageLayout layoutFor(const Paper& paper, int widestLine, int longestPage, double advancePerEm);

// A line printer's pitch: characters and lines to the inch.
struct PrinterPitch {
  double charactersPerInch;
  double linesPerInch;
};
// The pitch of runs of up to 80 columns, and that of the 132-column forms.
inline constexpr PrinterPitch narrowPitch{10, 6};
inline constexpr PrinterPitch widePitch{17, 8};

// The margin a line printer leaves above the first line and left of the
// first column of a sheet.
inline constexpr double printerMargin = 18;  // a quarter inch

// The layout of a run at a line printer's own pitch: the first column and
// the first line `printerMargin` from the left and top edges, every column
// 72 / cpi points and every line 72 / lpi points on, so that the document
// printed at full size puts each character where the line printer did. The
// page stands upright unless the run fits only on its side.
PageLayout printerLayoutFor(const Paper& paper, int widestLine, int longestPage, PrinterPitch pitch,
                            double advancePerEm);

}  // namespace quillon
