#include "platform/print/page_layout.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

constexpr double letterWidth = 612;
constexpr double letterHeight = 792;
constexpr double a4Width = 210 * 72 / 25.4;
constexpr double a4Height = 297 * 72 / 25.4;
// DejaVu Sans Mono's advance, as a monospaced font's for the layout.
constexpr double advance = 1233.0 / 2048.0;

TEST(Paper, NamesInAnyCase) {
  struct Case {
    const char* name;
    double width;
    double height;
  };
  const Case cases[] = {
      {"letter", letterWidth, letterHeight},
      {"Letter", letterWidth, letterHeight},
      {"a4", a4Width, a4Height},
      {"A4", a4Width, a4Height},
      {"legal", 612, 1008},
      {"a5", 419.5276, 595.2756},
  };
  for (const auto& c : cases) {
    const auto paper = paperNamed(c.name);
    ASSERT_TRUE(paper) << c.name;
    EXPECT_NEAR(paper->width, c.width, 0.001) << c.name;
    EXPECT_NEAR(paper->height, c.height, 0.001) << c.name;
  }
  EXPECT_FALSE(paperNamed("a4 "));
  EXPECT_FALSE(paperNamed("foolscap"));
  EXPECT_FALSE(paperNamed(""));
}

TEST(Paper, ThePapersizeFileNamesItOnItsFirstLineThatIsNoComment) {
  EXPECT_EQ(paperOfPapersizeFile("a4\n")->name, "a4");
  EXPECT_EQ(paperOfPapersizeFile("# the system's paper\n\n  letter  \n")->name, "letter");
  EXPECT_EQ(paperOfPapersizeFile("A4")->name, "a4");
  EXPECT_EQ(paperOfPapersizeFile("a4\r\n")->name, "a4");
  EXPECT_FALSE(paperOfPapersizeFile("foolscap\na4\n"));
  EXPECT_FALSE(paperOfPapersizeFile("# nothing\n"));
  EXPECT_FALSE(paperOfPapersizeFile(""));
}

TEST(Paper, ThePapersizeVariableFirstThenTheFileThenLetter) {
  struct Case {
    std::optional<std::string_view> variable;
    std::optional<std::string_view> file;
    const char* paper;
  };
  const Case cases[] = {
      {"a4", "letter\n", "a4"},
      {"letter", "a4\n", "letter"},
      {std::nullopt, "a4\n", "a4"},
      {"", "a4\n", "a4"},
      {"foolscap", "a4\n", "a4"},
      {"foolscap", std::nullopt, "letter"},
      {std::nullopt, std::nullopt, "letter"},
      {std::nullopt, "# none\n", "letter"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(systemPaper(c.variable, c.file).name, c.paper)
        << c.variable.value_or("(unset)") << " / " << c.file.value_or("(no file)");
  }
}

// The layout keeps every column and line inside the margins, and fills the
// printable area in one direction: a larger font would not fit.
void expectFits(const PageLayout& layout, int columns, int lines) {
  const double right = layout.x(columns);
  const double bottom = layout.top + lines * layout.linePitch;
  EXPECT_GE(layout.left, pageMargin - 1e-9);
  EXPECT_GE(layout.top, pageMargin - 1e-9);
  EXPECT_LE(right, layout.pageWidth - pageMargin + 1e-9);
  EXPECT_LE(bottom, layout.pageHeight - pageMargin + 1e-9);
  const bool widthFull = right > layout.pageWidth - pageMargin - 1e-6;
  const bool heightFull = layout.fontSize > layout.linePitch - 1e-9;
  EXPECT_TRUE(widthFull || heightFull);
  EXPECT_NEAR(layout.columnPitch, layout.fontSize * advance, 1e-9);
  EXPECT_LE(layout.fontSize, layout.linePitch + 1e-9);
}

TEST(PageLayout, PitchOrientationAndMargins) {
  struct Case {
    const char* paper;
    int widest;
    int longest;
    bool landscape;
    int columns;  // what the layout must hold
    int lines;
    double fontSize;
  };
  const Case cases[] = {
      // A review listing and an AUTODIN message: 80 columns, 66 lines.
      {"letter", 78, 66, false, 80, 66, 720.0 / 66},
      {"letter", 10, 3, false, 80, 66, 720.0 / 66},
      {"a4", 80, 60, false, 80, 66, (a4Width - 72) / 80 / advance},
      // Upright or on its side, whichever gives the larger font: 97
      // columns are larger upright (9.3 against 8.2 points on Letter, 8.9
      // against 7.9 on A4), 132 on the side.
      {"letter", 97, 44, false, 97, 66, 540.0 / 97 / advance},
      {"a4", 97, 44, false, 97, 66, (a4Width - 72) / 97 / advance},
      {"letter", 132, 66, true, 132, 66, 540.0 / 66},
      {"a4", 132, 66, true, 132, 66, (a4Width - 72) / 66},
      {"letter", 81, 66, false, 81, 66, 720.0 / 66},
      // A sheet longer than a page of a line printer gets smaller lines.
      {"letter", 80, 100, false, 80, 100, 720.0 / 100},
      // A line much wider than a form gets smaller columns.
      {"letter", 200, 20, true, 200, 66, 720.0 / 200 / advance},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.widest) + "x" +
                 std::to_string(c.longest));
    const Paper paper = *paperNamed(c.paper);
    const PageLayout layout = layoutFor(paper, c.widest, c.longest, advance);
    EXPECT_EQ(layout.landscape, c.landscape);
    EXPECT_DOUBLE_EQ(layout.pageWidth, c.landscape ? paper.height : paper.width);
    EXPECT_DOUBLE_EQ(layout.pageHeight, c.landscape ? paper.width : paper.height);
    EXPECT_NEAR(layout.fontSize, c.fontSize, 1e-9);
    EXPECT_NEAR(layout.linePitch, (layout.pageHeight - 72) / c.lines, 1e-9);
    EXPECT_DOUBLE_EQ(layout.left, 36);
    EXPECT_DOUBLE_EQ(layout.top, 36);
    expectFits(layout, c.columns, c.lines);
  }
}

TEST(PageLayout, ABaselineLeavesRoomAboveAndBelowInItsLine) {
  const PageLayout layout = layoutFor(*paperNamed("letter"), 80, 66, advance);
  EXPECT_DOUBLE_EQ(layout.baseline(0), 36 + 0.8 * layout.fontSize);
  EXPECT_NEAR(layout.baseline(65) - layout.baseline(64), layout.linePitch, 1e-9);
  EXPECT_DOUBLE_EQ(layout.x(0), 36);
  EXPECT_NEAR(layout.x(79) + layout.columnPitch, layout.x(80), 1e-9);
}

// At a line printer's pitch every run keeps its columns and lines 72 / cpi
// and 72 / lpi points apart from the margin a line printer leaves, on any
// paper; it turns on its side only when it fits no other way.
TEST(PageLayout, APrinterPitchLayoutKeepsThePitchFromTheTopLeftCorner) {
  struct Case {
    const char* paper;
    int widest;
    int longest;
    PrinterPitch pitch;
    bool landscape;
  };
  const Case cases[] = {
      {"letter", 72, 60, narrowPitch, false},  // an AUTODIN message
      {"a4", 72, 60, narrowPitch, false},
      {"letter", 97, 44, widePitch, false},  // an SF 344
      {"a4", 97, 44, widePitch, false},
      {"a4", 83, 64, widePitch, false},  // a sales agent order
      {"letter", 132, 66, widePitch, false},
      {"a4", 132, 66, widePitch, false},
      // 100 columns at 10 to the inch fit only across a Letter sheet on its
      // side; 300 fit neither way, and stay upright.
      {"letter", 100, 40, narrowPitch, true},
      {"letter", 300, 40, narrowPitch, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.widest) + "x" +
                 std::to_string(c.longest));
    const Paper paper = *paperNamed(c.paper);
    const PageLayout layout = printerLayoutFor(paper, c.widest, c.longest, c.pitch, advance);
    EXPECT_EQ(layout.landscape, c.landscape);
    EXPECT_DOUBLE_EQ(layout.pageWidth, c.landscape ? paper.height : paper.width);
    EXPECT_DOUBLE_EQ(layout.columnPitch, 72 / c.pitch.charactersPerInch);
    EXPECT_DOUBLE_EQ(layout.linePitch, 72 / c.pitch.linesPerInch);
    EXPECT_NEAR(layout.fontSize * advance, layout.columnPitch, 1e-9);
    EXPECT_DOUBLE_EQ(layout.x(0), printerMargin);
    EXPECT_DOUBLE_EQ(layout.x(9), printerMargin + 9 * 72 / c.pitch.charactersPerInch);
    EXPECT_DOUBLE_EQ(layout.top, printerMargin);
  }
}

}  // namespace
}  // namespace quillon
