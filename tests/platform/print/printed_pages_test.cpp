/*
 * Checks how printed bytes are divided into lines, columns and pages, and how the widest line and
 * longest page of a run are measured. Each input is read whole and again in small blocks, and the
 * results have to agree, since a block may end anywhere, even between a carriage return and its
 * line feed.
 */
#include "platform/print/printed_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// Notes what a walk finds: "line.column:text" for text, "|lines" for a
// page end.
struct Notes : PageReader {
  // A piece is joined only where it goes on exactly at the next column. After "ABC" that is column
  // 3, so the X of "ABC\rX", back at column 0, is noted on its own.
  void text(int line, int column, std::string_view characters) override {
    // Pieces of one line that a block boundary cut are joined again.
    if (line == lastLine_ && column == nextColumn_ && !log.empty() && log.back() != '|') {
      log.append(characters);
    } else {
      log +=
          " " + std::to_string(line) + "." + std::to_string(column) + ":" + std::string(characters);
    }
    lastLine_ = line;
    nextColumn_ = column + static_cast<int>(characters.size());
  }
  void endPage(int lines) override {
    log += " |" + std::to_string(lines);
    // No line has this number, so text at the start of a new page is never joined to the page
    // before.
    lastLine_ = -1;
  }
  std::string log;

 private:
  int lastLine_ = -1;
  int nextColumn_ = 0;
};

std::string walked(std::string_view bytes, int linesPerPage, std::size_t blockSize) {
  PageWalk walk(linesPerPage);
  Notes notes;
  // The block size must not be 0, or the loop would not advance. A page without a form feed is
  // closed only by finish, which is why "AB" alone still gives "|1".
  for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
    walk.read(bytes.substr(at, blockSize), notes);
  }
  walk.finish(notes);
  return notes.log;
}

TEST(PageWalk, LinesColumnsAndPagesOfPrintedBytes) {
  struct Case {
    std::string bytes;
    int linesPerPage;
    const char* found;
  };
  // With 0 lines per page only a form feed or the end of the bytes closes a page. Four lines at
  // two per page give two pages and no empty third. The literals with \x01 are split because a B
  // right after it would be read as another hex digit.
  const Case cases[] = {
      {"", 0, ""},
      {"AB\r\nC D\r\n\x0C", 0, " 0.0:AB 1.0:C D |2"},
      {"\r\n  X\r\n\x0C\x0CY", 0, " 1.0:  X |2 |0 0.0:Y |1"},
      {"AB\r\n\r\n\r\n", 0, " 0.0:AB |3"},
      {"AB", 0, " 0.0:AB |1"},
      {"ABC\rX\r\n", 0, " 0.0:ABC 0.0:X |1"},
      {"A\x01"
       "B\r\n\x0C",
       0,
       " 0.0:A\x01"
       "B |1"},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n", 2, " 0.0:1 1.0:2 |2 0.0:3 1.0:4 |2 0.0:5 |1"},
      {"1\r\n2\r\n3\r\n4\r\n", 2, " 0.0:1 1.0:2 |2 0.0:3 1.0:4 |2"},
      {"\x0C", 0, " |0"},
  };
  for (const auto& c : cases) {
    // The size plus one takes the bytes in one block and is not 0 even for the empty case.
    for (const std::size_t block : {c.bytes.size() + 1, std::size_t{1}, std::size_t{3}}) {
      EXPECT_EQ(walked(c.bytes, c.linesPerPage, block), c.found)
          << testing::PrintToString(c.bytes) << " in blocks of " << block;
    }
  }
}

TEST(PageWalk, ShownCharacters) {
  EXPECT_EQ(shownCharacter('A'), 'A');
  EXPECT_EQ(shownCharacter(' '), ' ');
  EXPECT_EQ(shownCharacter('~'), '~');
  EXPECT_EQ(shownCharacter('\x7F'), '?');
  EXPECT_EQ(shownCharacter('\x01'), '?');
  EXPECT_EQ(shownCharacter('\xE9'), '?');
}

// Here linesPerPage is a result to expect, not an input: 0 once the bytes hold a form feed.
struct ExtentCase {
  std::string bytes;
  int widest;
  int longest;
  int linesPerPage;
};

std::string lines(int count, int width) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::string(static_cast<std::size_t>(width), 'x') + "\r\n";
  return text;
}

TEST(RunExtent, WidestLineAndLongestPage) {
  // The 200 lines and the total make pages of 66, 66, 66 and 3 lines, so the longest is 66.
  const ExtentCase cases[] = {
      {"", 0, 0, linesPerListingPage},
      // A listing: no form feed, pages of at most 66 lines.
      {lines(10, 78), 78, 10, linesPerListingPage},
      {lines(200, 80) + "   total", 80, 66, linesPerListingPage},
      // Sheets: each up to its form feed, whatever its length.
      {lines(44, 97) + "\x0C" + lines(60, 132) + "\x0C", 132, 60, 0},
      {lines(3, 10) + "\x0C" + lines(70, 10) + "\x0C", 10, 70, 0},
      // What follows the last form feed is a sheet as well.
      {lines(3, 10) + "\x0C" + lines(5, 12), 12, 5, 0},
      // A carriage return goes back to the first column.
      {"ABCDEFGH\rXY\r\n", 8, 1, linesPerListingPage},
  };
  for (const auto& c : cases) {
    RunExtent whole;
    whole.read(c.bytes);
    RunExtent inBlocks;
    // Seven does not divide the line lengths, so lines are cut at changing places. In the listing
    // of 78 columns, the fifth line's carriage return ends one block and its line feed begins the
    // next.
    for (std::size_t at = 0; at < c.bytes.size(); at += 7) {
      inBlocks.read(std::string_view(c.bytes).substr(at, 7));
    }
    for (const RunExtent* extent : {&whole, &inBlocks}) {
      EXPECT_EQ(extent->widestLine(), c.widest) << c.bytes.size();
      EXPECT_EQ(extent->longestPage(), c.longest) << c.bytes.size();
      EXPECT_EQ(extent->linesPerPage(), c.linesPerPage) << c.bytes.size();
    }
  }
}

}  // namespace
}  // namespace quillon
