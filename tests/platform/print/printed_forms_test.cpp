/*
 * Checks that the drawn forms fit the text printed into them, and that each kind of run takes the
 * layout its setting asks for. Orders are printed through option 5 into the rig's printer and read
 * back as sheets of characters. These are held against a form's boxes and rules, first in the
 * form's own columns and lines and then in points on Letter and A4. The remaining tests print
 * nothing: they compare the designs, the setting's values and the chosen layouts directly.
 */
#include "platform/print/printed_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/print/pdf_forms.h"
#include "support/form_sheets.h"
#include "support/rig.h"

namespace quillon {
namespace {

using testing::PrintedSheet;

// DejaVu Sans Mono's advance, as the PDF printer's font.
constexpr double advance = 1233.0 / 2048.0;

// The form is held by reference, so what a case names has to outlive the table: a form object of
// the test support, never a temporary.
struct FormCase {
  const char* name;
  const testing::PrintedForm& form;
  int items;
  testing::MessageOptions options;
};
// The item counts have to spread each order over at least two sheets, which the first test
// asserts. Boxes are chosen by sheet number, so an order of one sheet would leave those of the
// later sheets untested.
const FormCase formCases[] = {
    {"AUTODIN, card images", testing::autodinForm, 40, {}},
    {"AUTODIN, MILSTRIP texts", testing::autodinForm, 25, {.milstrip = true}},
    {"AUTODIN, top line skipped", testing::autodinForm, 40, {.skipTopLine = true}},
    {"AUTODIN, MILSTRIP, top line skipped",
     testing::autodinForm,
     25,
     {.milstrip = true, .skipTopLine = true}},
    {"SF 344", testing::sf344Form, 17, {}},
    {"sales agent order", testing::salesAgentForm, 37, {}},
};

// The sheets option 5 prints of the widest order of a case.
std::vector<PrintedSheet> sheetsOf(const FormCase& c) {
  // A rig of its own for each call keeps the bytes of one case out of the next. The order has to
  // be in the folder before option 5 runs, and the sheets are cut from the printed bytes only
  // afterwards.
  testing::Rig rig;
  rig.printer.onPaper = false;
  testing::writeWidestOrder(rig.folder, c.form, c.items, c.options);
  testing::printWithoutPrompts(rig.ctx, rig.console, c.form);
  return testing::printedSheets(rig.printer.printed);
}

// A character's cell in the form's grid: from its column to the next, from
// its line (on the form) to the next.
struct Cell {
  double column;
  double line;
};

bool insideWithRoom(const Cell& cell, const FormBox& box) {
  // Room is asked for at the sides only; above and below, the cell may reach the box's edge. A box
  // at column 4.5 with width 6 ends at 10.5 and so takes columns 5 to 9: 4.5 + 0.5 is 5, and 9 +
  // 1.5 is 10.5.
  return box.column + 0.5 <= cell.column && cell.column + 1.5 <= box.column + box.width &&
         box.line <= cell.line && cell.line + 1 <= box.line + box.lines;
}

// A rule across a cell, or down it or within half a column of it.
bool ruleAcross(double line, double column, double width, const Cell& cell) {
  return cell.line < line && line < cell.line + 1 && column < cell.column + 1 &&
         cell.column < column + width;
}
bool ruleDown(double column, double line, double lines, const Cell& cell) {
  // The limits are those of insideWithRoom, so a rule exactly half a column away passes both
  // checks. For a cell in column 5, rules at 4.5 and 6.5 are clear, while one at 4.6 touches it.
  return cell.column - 0.5 < column && column < cell.column + 1.5 && line < cell.line + 1 &&
         cell.line < line + lines;
}

// What touches a cell on a sheet: the first rule found, or nothing.
std::string ruleTouching(const FormDesign& design, int sheet, const Cell& cell) {
  for (const FormBox& box : design.boxes) {
    if (!drawnOnSheet(box.sheets, sheet)) continue;
    const std::string name = "the rule of " + std::string(box.label);
    // The top, bottom, left and right rules of each box are tried, not only those of the box the
    // cell stands in: a neighbour's rule could still run through the character.
    if (ruleAcross(box.line, box.column, box.width, cell) ||
        ruleAcross(box.line + box.lines, box.column, box.width, cell) ||
        ruleDown(box.column, box.line, box.lines, cell) ||
        ruleDown(box.column + box.width, box.line, box.lines, cell)) {
      return name;
    }
  }
  for (const FormRowRules& rows : design.rows) {
    for (int rule = 0; rule < rows.count; ++rule) {
      if (ruleAcross(rows.line + rule * rows.step, rows.column, rows.width, cell)) {
        return "a rule between rows";
      }
    }
  }
  return "";
}

// Every character the form's template prints stands inside a box with half
// a column to spare on either side, and no rule crosses it or comes within
// half a column of it, on the first sheet and the later ones, whatever the
// message's options.
TEST(PrintedForms, EveryPrintedCharacterStandsInABoxClearOfEveryRule) {
  for (const auto& c : formCases) {
    SCOPED_TRACE(c.name);
    const FormDesign* design = formDesignOf(c.form.kind);
    // A kind without a form gives a null design, and the design is dereferenced from here on, so
    // the test has to stop.
    ASSERT_NE(design, nullptr);
    const auto sheets = sheetsOf(c);
    ASSERT_GE(sheets.size(), 2u);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
      const int sheet = static_cast<int>(s) + 1;
      const PrintedSheet& printed = sheets[s];
      // Skipping the top line makes a sheet five lines shorter than the design, not one.
      EXPECT_EQ(printed.lines, design->sheetLines - (c.options.skipTopLine ? 5 : 0));
      // The design's lines are those of a full sheet. The shift, worked out from the number of
      // lines really printed, is added to a character's line so that a shortened sheet is compared
      // with the right boxes.
      const int shift = sheetShift(*design, printed.lines);
      for (const auto& character : printed.characters) {
        const Cell cell{static_cast<double>(character.column),
                        static_cast<double>(character.line + shift)};
        const std::string where = "sheet " + std::to_string(sheet) + ", line " +
                                  std::to_string(character.line) + ", column " +
                                  std::to_string(character.column) + " '" +
                                  std::string(1, character.character) + "'";
        // One box that holds the whole cell is enough. Boxes of other sheets are left out, or a
        // character could pass by standing where nothing is drawn.
        EXPECT_TRUE(std::any_of(design->boxes.begin(), design->boxes.end(),
                                [&](const FormBox& box) {
                                  return drawnOnSheet(box.sheets, sheet) &&
                                         insideWithRoom(cell, box);
                                }))
            << where << " stands in no box";
        const std::string rule = ruleTouching(*design, sheet, cell);
        EXPECT_EQ(rule, "") << where << " touches " << rule;
      }
    }
  }
}

// Rectangles that only share an edge do not overlap: one from 10 to 20 and one from 20 to 30 are
// clear of each other.
bool overlap(const PageRectangle& a, const PageRectangle& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each label stands inside its box, and neither a label nor a text of the
// form covers a printed character (its em box) or another label.
TEST(PrintedForms, LabelsAndTitlesStandClearOfThePrintedText) {
  for (const auto& c : formCases) {
    SCOPED_TRACE(c.name);
    const FormDesign& design = *formDesignOf(c.form.kind);
    const auto sheets = sheetsOf(c);
    for (const char* paperName : {"letter", "a4"}) {
      SCOPED_TRACE(paperName);
      const FormLayout layout = formLayoutFor(*paperNamed(paperName), design, advance);
      const PageLayout& text = layout.text;
      for (std::size_t s = 0; s < sheets.size(); ++s) {
        const int sheet = static_cast<int>(s) + 1;
        std::vector<PageRectangle> printed;
        const int shift = sheetShift(design, sheets[s].lines);
        for (const auto& character : sheets[s].characters) {
          // Characters count from 1 and the text layout from 0, hence the 1 taken off. A character
          // in column 1 reaches from x(0) to x(1). Its height is the font size, not the line
          // pitch, so a label may use the space between lines.
          const double top = text.top + (character.line - 1 + shift) * text.linePitch;
          printed.push_back(
              {text.x(character.column - 1), top, text.x(character.column), top + text.fontSize});
        }
        std::vector<PageRectangle> labels;
        for (const FormBox& box : design.boxes) {
          if (!drawnOnSheet(box.sheets, sheet)) continue;
          const PageRectangle label = layout.labelRectangleOf(box);
          const PageRectangle inside = layout.rectangleOf(box);
          // The label has to end at least half a point before the box's right and lower rules.
          EXPECT_LE(label.right, inside.right - 0.5) << box.label;
          EXPECT_LE(label.bottom, inside.bottom - 0.5) << box.label;
          labels.push_back(label);
        }
        for (const FormText& part : design.texts) {
          // A text's size is a multiple of the printed text's font size, and its width follows
          // from the advance. At size 1.5 over 8 point text, ten characters are 12 points high and
          // about 72.2 wide, 10 * 12 * 0.602.
          const double size = part.size * text.fontSize;
          const double left = layout.x(part.column);
          const double top = layout.y(part.line);
          labels.push_back({left, top, left + part.text.size() * size * advance, top + size});
        }
        // The list holds this sheet's box labels and then the form's texts, so a number in a
        // failure message counts only the boxes drawn on that sheet. Starting j after i compares
        // each pair once and no label with itself.
        for (std::size_t i = 0; i < labels.size(); ++i) {
          for (const auto& character : printed) {
            EXPECT_FALSE(overlap(labels[i], character)) << "label " << i << ", sheet " << sheet;
          }
          for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(overlap(labels[i], labels[j])) << "labels " << i << " and " << j;
          }
        }
      }
    }
  }
}

// The forms stand upright on Letter and A4, inside the page's margins, in
// type of about 9 points, their rows well apart.
TEST(PrintedForms, EachFormFillsAnUprightPageInTypeOfAboutNinePoints) {
  for (const auto kind : {RunKind::autodin, RunKind::sf344, RunKind::salesAgent}) {
    for (const char* paperName : {"letter", "a4"}) {
      SCOPED_TRACE(std::string(kindName(kind)) + " " + paperName);
      const Paper paper = *paperNamed(paperName);
      const FormDesign& design = *formDesignOf(kind);
      const FormLayout layout = formLayoutFor(paper, design, advance);
      EXPECT_FALSE(layout.text.landscape);
      EXPECT_DOUBLE_EQ(layout.text.pageWidth, paper.width);
      EXPECT_GE(layout.text.fontSize, 7.9);
      EXPECT_LE(layout.text.fontSize, 10);
      EXPECT_GE(layout.text.linePitch, layout.text.fontSize * formLineSpacing - 1e-9);
      double bottom = 0;
      // Boxes of all sheets are measured here, without regard to the sheet they are drawn on.
      for (const FormBox& box : design.boxes) {
        const PageRectangle r = layout.rectangleOf(box);
        EXPECT_GE(r.left, pageMargin - 1e-9) << box.label;
        EXPECT_GE(r.top, pageMargin - 1e-9) << box.label;
        EXPECT_LE(r.right, paper.width - pageMargin + 1e-9) << box.label;
        EXPECT_LE(r.bottom, paper.height - pageMargin + 1e-9) << box.label;
        bottom = std::max(bottom, r.bottom);
      }
      // The lines spread over the whole height.
      EXPECT_NEAR(bottom, paper.height - pageMargin, 1e-9);
    }
  }
  // A review has no form, so callers have to look for null before they use the design.
  EXPECT_EQ(formDesignOf(RunKind::review), nullptr);
}

TEST(PrintedForms, TheLabelsSayWhatEachFieldIs) {
  // The labels are joined in the order of the design's boxes, so moving a box within the list
  // fails this test as much as renaming it does.
  const auto labels = [](RunKind kind) {
    std::string all;
    for (const FormBox& box : formDesignOf(kind)->boxes) all += std::string(box.label) + "|";
    return all;
  };
  EXPECT_EQ(labels(RunKind::sf344),
            "SIGNATURE|DOC ID|RI|M&S|REQUISITIONER|DATE|DEMAND|FUND|PRI|RDD|STOCK NUMBER|U/I|"
            "QTY|SERIAL|SUPPL ADDR|SIG|PROJ|ADV|REMARKS|");
  EXPECT_EQ(labels(RunKind::autodin),
            "CLASSIFICATION|PAGE|OF|DTG|MONTH|YR|PRECEDENCE\nACT/INFO|CLASS|LMF|CODE|"
            "ORIG/MSG IDENT|BOOK|FROM|TO|TEXT|TEXT|DISTRIBUTION|DRAFTER|SPECIAL "
            "INSTRUCTIONS|RELEASER|CLASSIFICATION|DTG|MONTH|YR|");
  EXPECT_EQ(labels(RunKind::salesAgent),
            "FROM|REQUISITIONER|DATE|DATE REQUIRED|PURCHASE ORDER NO|SPECIAL INSTRUCTIONS|SHIP "
            "TO|M&S|REQUISITIONER|DATE|SUPPL ADDR|SIG|P.O. NO|RDD|CODE|SERIAL|STOCK "
            "NUMBER|QTY|SERIAL|STOCK NUMBER|QTY|");
  EXPECT_EQ(documentTitleOf(RunKind::sf344), "SF 344");
  EXPECT_EQ(documentTitleOf(RunKind::review), "Review");
}

TEST(PdfForms, BlankOnlyWhenTheSettingSaysSo) {
  struct Case {
    std::optional<std::string_view> setting;
    PdfForms forms;
  };
  // Only the whole word in any case selects blank. Nothing is trimmed, so " blank" with its
  // leading space leaves the forms drawn, as does an unset or empty setting.
  const Case cases[] = {
      {std::nullopt, PdfForms::drawn}, {"", PdfForms::drawn},       {"drawn", PdfForms::drawn},
      {"blank", PdfForms::blank},      {"BLANK", PdfForms::blank},  {"Blank", PdfForms::blank},
      {"blanks", PdfForms::drawn},     {" blank", PdfForms::drawn},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pdfFormsFor(c.setting), c.forms) << c.setting.value_or("(unset)");
  }
}

// A review listing is fitted to the page in both modes; a form is drawn, or
// in blank mode set at its line printer's pitch.
TEST(PdfForms, EachRunKindTakesItsLayout) {
  const Paper letter = *paperNamed("letter");
  for (const auto forms : {PdfForms::drawn, PdfForms::blank}) {
    const RunLayout review = runLayoutFor(RunKind::review, forms, letter, 78, 66, advance);
    // A null form tells that the run has no boxes or labels to draw.
    EXPECT_EQ(review.form, nullptr);
    EXPECT_DOUBLE_EQ(review.layout.text.fontSize, layoutFor(letter, 78, 66, advance).fontSize);
  }
  struct Case {
    RunKind kind;
    int widest;
    int longest;
    PrinterPitch pitch;
  };
  const Case cases[] = {
      {RunKind::autodin, 72, 60, narrowPitch},
      {RunKind::sf344, 97, 44, widePitch},
      {RunKind::salesAgent, 83, 64, widePitch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kindName(c.kind));
    const RunLayout blank =
        runLayoutFor(c.kind, PdfForms::blank, letter, c.widest, c.longest, advance);
    EXPECT_EQ(blank.form, nullptr);
    EXPECT_DOUBLE_EQ(blank.layout.text.columnPitch, 72 / c.pitch.charactersPerInch);
    EXPECT_DOUBLE_EQ(blank.layout.text.linePitch, 72 / c.pitch.linesPerInch);
    const RunLayout drawn =
        runLayoutFor(c.kind, PdfForms::drawn, letter, c.widest, c.longest, advance);
    // The pointers are compared, not the contents: formDesignOf has to give the same object for a
    // kind at each call.
    EXPECT_EQ(drawn.form, formDesignOf(c.kind));
    EXPECT_DOUBLE_EQ(drawn.layout.text.fontSize,
                     formLayoutFor(letter, *drawn.form, advance).text.fontSize);
  }
}

}  // namespace
}  // namespace quillon
