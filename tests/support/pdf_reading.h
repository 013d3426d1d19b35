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

// Whether every word pdftotext finds lies inside the margins of its page.
bool wordsInsideMargins(const std::filesystem::path& document, const PageLayout& layout);

// The pages printed bytes make, as the PDF printer should lay them out and
// pdfPageTexts reads them: one string a page, CR LF read as a line end, the
// lines without trailing blanks, the empty lines left out.
std::vector<std::string> expectedPageTexts(std::string_view printed);
// The same pages as pdfPageWords reads them.
std::vector<std::string> expectedPageWords(std::string_view printed);

// The layout the PDF printer gives printed bytes on the paper, in DejaVu
// Sans Mono.
PageLayout expectedLayout(std::string_view printed, const Paper& paper);

}  // namespace quillon::testing
