#pragma once

#include <string_view>

namespace quillon {

// A review listing has no form feed: on a page printer it is cut into pages
// of this many lines, the 11 inches of a sheet at 6 lines to the inch.
inline constexpr int linesPerListingPage = 66;

// The character a printed byte shows: itself for the printable ASCII
// characters, a blank for a blank, and "?" for any other byte, as the
// screen shows it.
constexpr char shownCharacter(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code >= 0x20 && code < 0x7F ? byte : '?';
}

// What a walk over printed bytes finds, in order.
class PageReader {
 public:
  virtual ~PageReader() = default;
  // Characters of one line of the page (counted from 0), from a column on
  // (counted from 0); none of them is a line end or a form feed.
  virtual void text(int line, int column, std::string_view characters) = 0;
  // The page ends; it held this many lines.
  virtual void endPage(int lines) = 0;
};

// Lays printed bytes out on pages, as a page printer takes them: a line
// feed ends the line, a carriage return goes back to its first column, a
// form feed ends the sheet and so the page. With a number of lines per page,
// a page also ends after that many lines. The bytes may come in blocks cut
// anywhere.
class PageWalk {
 public:
  // 0: only form feeds end pages.
  explicit PageWalk(int linesPerPage = 0) : linesPerPage_(linesPerPage) {}

  void read(std::string_view bytes, PageReader& reader);
  // Ends the last page, when the bytes after the last page end hold any.
  void finish(PageReader& reader);
  // The lines of the page not yet ended, a last one without its line feed
  // included.
  int linesOnPage() const { return line_ + (lineOpen_ ? 1 : 0); }

 private:
  void endLine(PageReader& reader);
  void endPage(PageReader& reader);

  int linesPerPage_;
  int line_ = 0;
  int column_ = 0;
  bool pageOpen_ = false;
  bool lineOpen_ = false;  // the line holds a character
};

// How far a print run reaches: what its widest line and its longest page
// need, read from its bytes block by block.
class RunExtent : private PageReader {
 public:
  void read(std::string_view bytes) { walk_.read(bytes, *this); }

  // The columns of the widest line.
  int widestLine() const { return widest_; }
  // The lines of the longest page: a sheet up to its form feed, or in a run
  // without one (a review listing) a page of at most `linesPerListingPage`.
  int longestPage() const;
  // How many lines a page holds at most in this run; 0 when only form feeds
  // end pages.
  int linesPerPage() const { return formFeeds_ ? 0 : linesPerListingPage; }

 private:
  void text(int line, int column, std::string_view characters) override;
  void endPage(int lines) override;

  PageWalk walk_;
  int widest_ = 0;
  int longest_ = 0;  // of the sheets ended so far
  bool formFeeds_ = false;
};

}  // namespace quillon
