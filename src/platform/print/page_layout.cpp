/*
 * Chooses the paper and works out where a run's characters stand on it. A paper setting is
 * trimmed, then looked up in one fixed table. The layouts take opposite ways: layoutFor changes
 * the font until the run fits the page, while printerLayoutFor keeps the pitch and can only turn
 * the page.
 */
#include "platform/print/page_layout.h"

#include <algorithm>
#include <array>

namespace quillon {

namespace {

constexpr double millimetre = 72 / 25.4;

// Letter must stay first, because systemPaper falls back on the front entry.
constexpr std::array<Paper, 7> papers{{
    {"letter", 612, 792},
    {"legal", 612, 1008},
    {"executive", 522, 756},
    {"a3", 297 * millimetre, 420 * millimetre},
    {"a4", 210 * millimetre, 297 * millimetre},
    {"a5", 148 * millimetre, 210 * millimetre},
    {"b5", 176 * millimetre, 250 * millimetre},
}};

constexpr std::string_view blanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(blanks);
  // Text of blanks alone ends here; substr would throw on a start of npos.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// Folds only the letters A to Z, whatever the locale; texts of different lengths are unequal.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

constexpr int narrowestRun = 80;
constexpr int shortestPage = 66;

}  // namespace

std::optional<Paper> paperNamed(std::string_view name) {
  const auto known = std::find_if(papers.begin(), papers.end(), [&](const Paper& paper) {
    return sameIgnoringCase(name, paper.name);
  });
  if (known == papers.end()) return std::nullopt;
  return *known;
}

std::optional<Paper> paperOfPapersizeFile(std::string_view contents) {
  while (!contents.empty()) {
    const std::size_t end = std::min(contents.find('\n'), contents.size());
    const std::string_view line = trimmed(contents.substr(0, end));
    // The last line may lack its newline, so the cut is held to what is left; removing more than
    // the view holds is undefined.
    contents.remove_prefix(std::min(end + 1, contents.size()));
    // The first line with content decides: if its name is unknown, later lines are not tried.
    if (!line.empty() && line.front() != '#') return paperNamed(line);
  }
  return std::nullopt;
}

Paper systemPaper(std::optional<std::string_view> variable,
                  std::optional<std::string_view> papersizeFile) {
  if (variable) {
    // An unknown or blank value falls through to the papersize file, just as an unset one does.
    if (const auto paper = paperNamed(trimmed(*variable))) return *paper;
  }
  if (papersizeFile) {
    if (const auto paper = paperOfPapersizeFile(*papersizeFile)) return *paper;
  }
  return papers.front();
}

namespace {

// The layout that fits the columns and lines on the page turned one way.
PageLayout fittedLayout(const Paper& paper, bool landscape, int columns, int lines,
                        double advancePerEm) {
  const double pageWidth = landscape ? paper.height : paper.width;
  const double pageHeight = landscape ? paper.width : paper.height;
  const double linePitch = (pageHeight - 2 * pageMargin) / lines;
  // On upright Letter, 80 columns at 0.6 em allow 11.25 points and 66 lines allow 10.9, so the
  // lines decide.
  const double fontSize =
      std::min((pageWidth - 2 * pageMargin) / columns / advancePerEm, linePitch);
  return PageLayout{pageWidth, pageHeight, landscape, fontSize, fontSize * advancePerEm,
                    linePitch, pageMargin, pageMargin};
}

}  // namespace

PageLayout layoutFor(const Paper& paper, int widestLine, int longestPage, double advancePerEm) {
  // The minimums keep a short run from being printed in huge type, and an empty one from dividing
  // by zero.
  const int columns = std::max(widestLine, narrowestRun);
  const int lines = std::max(longestPage, shortestPage);
  const PageLayout upright = fittedLayout(paper, false, columns, lines, advancePerEm);
  const PageLayout onItsSide = fittedLayout(paper, true, columns, lines, advancePerEm);
  // With 132 columns and 66 lines on Letter at 0.6 em, upright gives 6.8 points and sideways 8.2,
  // so the page is turned.
  return onItsSide.fontSize > upright.fontSize ? onItsSide : upright;
}

PageLayout printerLayoutFor(const Paper& paper, int widestLine, int longestPage, PrinterPitch pitch,
                            double advancePerEm) {
  const double columnPitch = 72 / pitch.charactersPerInch;
  const double linePitch = 72 / pitch.linesPerInch;
  const auto fits = [&](double width, double height) {
    return 2 * printerMargin + widestLine * columnPitch <= width &&
           2 * printerMargin + longestPage * linePitch <= height;
  };
  // A run that fits neither way stays upright and is not shrunk: 80 columns at 10 to the inch need
  // 612 points with both margins, which Letter just has and A4 lacks, so on A4 the text runs into
  // the right margin.
  const bool landscape = !fits(paper.width, paper.height) && fits(paper.height, paper.width);
  // The font follows from the column pitch alone: 7.2 points at 0.6 em make it 12 points.
  return PageLayout{landscape ? paper.height : paper.width,
                    landscape ? paper.width : paper.height,
                    landscape,
                    columnPitch / advancePerEm,
                    columnPitch,
                    linePitch,
                    printerMargin,
                    printerMargin};
}

}  // namespace quillon
