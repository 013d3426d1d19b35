#include "support/pdf_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "core/printer.h"
#include "platform/print/printed_pages.h"

namespace quillon::testing {

namespace {

std::string quoted(const std::filesystem::path& path) {
  std::string text = "'";
  for (const char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

// The standard output of a shell command; throws when it fails.
std::string outputOf(const std::string& command) {
  struct Close {
    void operator()(FILE* pipe) const { ::pclose(pipe); }
  };
  std::unique_ptr<FILE, Close> pipe(::popen((command + " 2>/dev/null").c_str(), "r"));
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, pipe.get())) > 0) output.append(block, got);
  const int status = ::pclose(pipe.release());
  if (status != 0) throw std::runtime_error(command + " failed");
  return output;
}

std::string trimmedRight(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// Lines without trailing blanks; the empty lines left out.
std::string cleanPage(const std::vector<std::string>& lines) {
  std::string page;
  for (const auto& line : lines) {
    const std::string kept = trimmedRight(line);
    if (!kept.empty()) page += kept + "\n";
  }
  return page;
}

struct PlacedWord {
  int line;
  int column;
  std::string text;
  bool operator<(const PlacedWord& other) const {
    return line != other.line ? line < other.line : column < other.column;
  }
};

std::string listed(std::vector<PlacedWord> words) {
  std::sort(words.begin(), words.end());
  std::string list;
  for (const auto& word : words) {
    list += std::to_string(word.line) + " " + std::to_string(word.column) + " " + word.text + "\n";
  }
  return list;
}

// The words of one line of text, at their columns.
void addWords(std::vector<PlacedWord>& words, int line, std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  while (at != std::string_view::npos) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back({line, static_cast<int>(at), std::string(text.substr(at, end - at))});
    at = text.find_first_not_of(' ', end);
  }
}

std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::string_view(entity).size(), character);
    }
  }
  return text;
}

std::vector<std::string> linesOf(std::string_view text, std::string_view end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(end); at != std::string_view::npos; at = text.find(end, start)) {
    lines.emplace_back(text.substr(start, at - start));
    start = at + end.size();
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::vector<std::string>> expectedPageLines(std::string_view printed);

}  // namespace

std::optional<std::string> popplerMissing() {
  for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts", "pdftoppm"}) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) {
      return std::string(tool) + " is not installed (Debian package poppler-utils)";
    }
  }
  return std::nullopt;
}

PdfInfo pdfInfo(const std::filesystem::path& document) {
  const std::string text = outputOf("pdfinfo -isodates " + quoted(document));
  PdfInfo info;
  std::smatch match;
  if (std::regex_search(text, match, std::regex("Pages: +([0-9]+)"))) {
    info.pages = std::stoi(match[1]);
  }
  if (std::regex_search(text, match, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) {
    info.width = std::stod(match[1]);
    info.height = std::stod(match[2]);
  }
  const auto entry = [&](const char* name, std::string& value) {
    if (std::regex_search(text, match, std::regex(std::string(name) + ": +([^\n]*)"))) {
      value = match[1];
    }
  };
  entry("Title", info.title);
  entry("Author", info.author);
  entry("Subject", info.subject);
  entry("Creator", info.creator);
  entry("CreationDate", info.creationDate);
  return info;
}

std::string pdfFonts(const std::filesystem::path& document) {
  return outputOf("pdffonts " + quoted(document));
}

std::vector<std::string> pdfPageTexts(const std::filesystem::path& document,
                                      const PageLayout& layout) {
  std::ostringstream command;
  command.precision(17);
  command << "pdftotext -layout -fixed " << layout.columnPitch << " -x " << std::lround(layout.left)
          << " -y 0 -W " << std::ceil(layout.pageWidth) << " -H " << std::ceil(layout.pageHeight)
          << " " << quoted(document) << " -";
  const std::string text = outputOf(command.str());
  std::vector<std::string> pages;
  for (const auto& page : linesOf(text, "\f")) pages.push_back(cleanPage(linesOf(page, "\n")));
  return pages;
}

std::vector<std::string> pdfPageWords(const std::filesystem::path& document,
                                      const PageLayout& layout) {
  const std::string boxes = outputOf("pdftotext -bbox " + quoted(document) + " -");
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
      "yMax=\"[0-9.]+\">([^<]*)</word>");
  std::vector<std::string> pages;
  std::size_t start = boxes.find("<page ");
  while (start != std::string::npos) {
    const std::size_t end = boxes.find("</page>", start);
    const std::string page = boxes.substr(start, end - start);
    std::vector<PlacedWord> words;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), word);
         it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      // A word's box reaches from above its letters' tops to below their
      // descenders; its line is the one whose em box it starts in.
      const double column = (std::stod(m[1]) - layout.left) / layout.columnPitch;
      const double line = (std::stod(m[2]) - layout.top) / layout.linePitch;
      words.push_back({static_cast<int>(std::lround(line)), static_cast<int>(std::lround(column)),
                       unescaped(m[3])});
    }
    pages.push_back(listed(words));
    start = boxes.find("<page ", end);
  }
  return pages;
}

std::vector<std::vector<PdfWord>> pdfWords(const std::filesystem::path& document) {
  const std::string boxes = outputOf("pdftotext -bbox " + quoted(document) + " -");
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
      "yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::vector<std::vector<PdfWord>> pages;
  std::size_t start = boxes.find("<page ");
  while (start != std::string::npos) {
    const std::size_t end = boxes.find("</page>", start);
    const std::string page = boxes.substr(start, end - start);
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), word);
         it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      words.push_back(
          {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), unescaped(m[5])});
    }
    pages.push_back(std::move(words));
    start = boxes.find("<page ", end);
  }
  return pages;
}

int PageImage::darkestNear(double x, double y, int reach) const {
  const int column = static_cast<int>(std::lround(x * pixelsPerPoint));
  const int row = static_cast<int>(std::lround(y * pixelsPerPoint));
  int darkest = 255;
  for (int r = std::max(0, row - reach); r <= std::min(height - 1, row + reach); ++r) {
    for (int c = std::max(0, column - reach); c <= std::min(width - 1, column + reach); ++c) {
      darkest = std::min<int>(darkest, pixels[static_cast<std::size_t>(r * width + c)]);
    }
  }
  return darkest;
}

PageImage pdfPageImage(const std::filesystem::path& document, int page, int dotsPerInch) {
  const std::string image =
      outputOf("pdftoppm -gray -r " + std::to_string(dotsPerInch) + " -f " + std::to_string(page) +
               " -l " + std::to_string(page) + " " + quoted(document));
  // A binary PGM: "P5", the width, the height and the largest value, each
  // followed by one blank, then the pixels.
  std::istringstream header(image);
  std::string magic;
  PageImage picture;
  int largest = 0;
  header >> magic >> picture.width >> picture.height >> largest;
  if (magic != "P5" || largest != 255) throw std::runtime_error("pdftoppm gave no grey map");
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  picture.pixels.assign(image.begin() + static_cast<long>(start), image.end());
  picture.pixelsPerPoint = dotsPerInch / 72.0;
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width * picture.height)) {
    throw std::runtime_error("pdftoppm gave a short grey map");
  }
  return picture;
}

bool wordsInsideMargins(const std::filesystem::path& document, const PageLayout& layout) {
  const std::string boxes = outputOf("pdftotext -bbox " + quoted(document) + " -");
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\"");
  int words = 0;
  // A word's box is the font's: it reaches a little above and below the em
  // boxes that the lines are laid out in (DejaVu Sans Mono, 0.13 em above
  // and 0.04 below the line's em box).
  const double above = 0.15 * layout.fontSize;
  const double slack = 0.01;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
       it != std::sregex_iterator(); ++it, ++words) {
    const auto& m = *it;
    if (std::stod(m[1]) < pageMargin - slack || std::stod(m[2]) < pageMargin - above ||
        std::stod(m[3]) > layout.pageWidth - pageMargin + slack ||
        std::stod(m[4]) > layout.pageHeight - pageMargin + above) {
      return false;
    }
  }
  return words > 0;
}

std::vector<std::string> expectedPageTexts(std::string_view printed) {
  std::vector<std::string> pages;
  for (const auto& lines : expectedPageLines(printed)) pages.push_back(cleanPage(lines));
  return pages;
}

std::vector<std::string> expectedPageWords(std::string_view printed) {
  std::vector<std::string> pages;
  for (const auto& lines : expectedPageLines(printed)) {
    std::vector<PlacedWord> words;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      addWords(words, static_cast<int>(line), lines[line]);
    }
    pages.push_back(listed(words));
  }
  return pages;
}

namespace {

std::vector<std::vector<std::string>> expectedPageLines(std::string_view printed) {
  RunExtent extent;
  extent.read(printed);
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> lines;
  const int perPage = extent.linesPerPage();
  const auto endPage = [&] {
    pages.push_back(lines);
    lines.clear();
  };
  std::string line;
  bool open = false;
  for (const char byte : printed) {
    if (byte == '\r') continue;
    open = true;
    if (byte == '\n' || byte == formFeed) {
      if (byte == '\n' || !line.empty()) lines.push_back(line);
      line.clear();
      if (byte == formFeed || (perPage > 0 && static_cast<int>(lines.size()) == perPage)) {
        endPage();
        open = false;
      }
    } else {
      line += shownCharacter(byte);
    }
  }
  if (!line.empty()) lines.push_back(line);
  if (open) endPage();
  return pages;
}

}  // namespace

PageLayout expectedLayout(std::string_view printed, const Paper& paper) {
  RunExtent extent;
  extent.read(printed);
  return layoutFor(paper, extent.widestLine(), extent.longestPage(), dejaVuMonoAdvance);
}

PageLayout expectedPrinterLayout(std::string_view printed, const Paper& paper, PrinterPitch pitch) {
  RunExtent extent;
  extent.read(printed);
  return printerLayoutFor(paper, extent.widestLine(), extent.longestPage(), pitch,
                          dejaVuMonoAdvance);
}

}  // namespace quillon::testing
