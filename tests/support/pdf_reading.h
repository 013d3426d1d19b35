#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/page_layout.h"

namespace quillon::testing {

// Why poppler's tools cannot read PDF documents here; nothing when they can.
std::optional<std::string> popplerMissing();

// What pdfinfo tells of a document.
struct PdfInfo {
  int pages = 0;
  double width = 0;  // of the first page, in points
  double height = 0;
  std::string title;
  std::string author;
  std::string subject;
  std::string creator;
  std::string creationDate;  // ISO 8601, "1988-05-21T10:30:00-05:00"
};
PdfInfo pdfInfo(const std::filesystem::path& document);

// The table of fonts pdffonts prints for a document.
std::string pdfFonts(const std::filesystem::path& document);

// Each page's text as pdftotext reads it in physical layout, with the
// run's column width and the page cut at the left margin, so that every
// character shows in its column: one string a page, its lines without
// trailing blanks. Empty lines are left out: pdftotext guesses them.
std::vector<std::string> pdfPageTexts(const std::filesystem::path& document,
                                      const PageLayout& layout);

// Where pdftotext finds each word of each page: one string a page, a line
// "LINE COLUMN WORD" (counted from 0) for each word in the order of lines
// and columns.
std::vector<std::string> pdfPageWords(const std::filesystem::path& document,
                                      const PageLayout& layout);

// A word pdftotext finds on a page, and the box it finds it in: from the
// first glyph's origin to the last one's advance, from the font's ascent
// above the baseline to its descent below, in points from the page's top
// left corner.
struct PdfWord {
  double xMin;
  double yMin;
  double xMax;
  double yMax;
  std::string text;
};
// The words of each page, in pdftotext's reading order.
std::vector<std::vector<PdfWord>> pdfWords(const std::filesystem::path& document);

// A page drawn by pdftoppm in shades of grey, 0 black to 255 white.
struct PageImage {
  int width = 0;
  int height = 0;
  double pixelsPerPoint = 1;
  std::vector<unsigned char> pixels;  // row after row

  // The darkest pixel within `reach` pixels of a point of the page.
  int darkestNear(double x, double y, int reach = 1) const;
};
// Page `page` (counted from 1) at `dotsPerInch`.
PageImage pdfPageImage(const std::filesystem::path& document, int page, int dotsPerInch);

// Whether every word pdftotext finds lies inside the margins of its page.
bool wordsInsideMargins(const std::filesystem::path& document, const PageLayout& layout);

// The pages printed bytes make, as the PDF printer should lay them out and
// pdfPageTexts reads them: one string a page, CR LF read as a line end, the
// lines without trailing blanks, the empty lines left out.
std::vector<std::string> expectedPageTexts(std::string_view printed);
// The same pages as pdfPageWords reads them.
std::vector<std::string> expectedPageWords(std::string_view printed);

// The layout the PDF printer gives printed bytes on the paper, in DejaVu
// Sans Mono: fitted to the page (a review listing), or at a line printer's
// pitch (a form in blank mode).
PageLayout expectedLayout(std::string_view printed, const Paper& paper);
PageLayout expectedPrinterLayout(std::string_view printed, const Paper& paper, PrinterPitch pitch);

// DejaVu Sans Mono's advance, as a PDF document gives it (1233 of its 2048
// units to the em, 602 thousandths), and its ascent above the baseline, as
// shares of its size.
inline constexpr double dejaVuMonoAdvance = 0.602;
inline constexpr double dejaVuMonoAscent = 1901.0 / 2048.0;

}  // namespace quillon::testing
