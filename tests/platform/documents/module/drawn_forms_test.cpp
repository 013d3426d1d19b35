// The forms in PDF documents, read back with poppler: drawn whole around
// their text (the default), or their text alone at the line printer's pitch
// (QUILLON_PDF_FORMS=blank); the document's name, metadata and the notice
// of where it went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "maintain/review_order.h"
#include "platform/print/printed_forms.h"
#include "print/print_order.h"
#include "support/form_sheets.h"
#include "support/pdf_reading.h"
#include "support/pdf_rig.h"
#include "support/print_fixtures.h"
#include "support/printer_runs.h"

namespace quillon {
namespace {

using testing::dejaVuMonoAdvance;
using testing::dejaVuMonoAscent;
using testing::PdfRig;
using testing::PdfWord;
using testing::PrintedForm;
using testing::PrintedSheet;
using testing::ScopedEnvironment;

#define SKIP_WITHOUT_POPPLER() \
  if (const auto why = testing::popplerMissing()) GTEST_SKIP() << *why

// The height of the box pdftotext gives a word: the font's ascent and
// descent, as shares of its size.
constexpr double wordHeight = dejaVuMonoAscent + 483.0 / 2048.0;

// A word of a printed sheet: its line and first column, counted from 1.
struct PrintedWord {
  int line;
  int column;
  std::string text;
};

std::vector<PrintedWord> printedWords(const PrintedSheet& sheet) {
  std::vector<PrintedWord> words;
  for (const auto& character : sheet.characters) {
    if (!words.empty() && words.back().line == character.line &&
        words.back().column + static_cast<int>(words.back().text.size()) == character.column) {
      words.back().text += character.character;
    } else {
      words.push_back({character.line, character.column, std::string(1, character.character)});
    }
  }
  return words;
}

// The words a form shows of itself on a sheet: its labels and texts.
std::vector<std::string> formWords(const FormDesign& design, int sheet) {
  std::vector<std::string> words;
  const auto add = [&](std::string_view text) {
    std::size_t at = text.find_first_not_of(" \n");
    while (at != std::string_view::npos) {
      const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
      words.emplace_back(text.substr(at, end - at));
      at = text.find_first_not_of(" \n", end);
    }
  };
  for (const FormText& part : design.texts) add(part.text);
  for (const FormBox& box : design.boxes) {
    if (drawnOnSheet(box.sheets, sheet)) add(box.label);
  }
  std::sort(words.begin(), words.end());
  return words;
}

bool holds(const PageRectangle& r, const PdfWord& word, double room) {
  return r.left + room <= word.xMin && word.xMax <= r.right - room && r.top + room <= word.yMin &&
         word.yMax <= r.bottom - room;
}

// The smallest box of the sheet whose rectangle holds the word.
const FormBox* boxHolding(const FormDesign& design, const FormLayout& layout, int sheet,
                          const PdfWord& word, double room) {
  const FormBox* found = nullptr;
  double area = 0;
  for (const FormBox& box : design.boxes) {
    if (!drawnOnSheet(box.sheets, sheet)) continue;
    const PageRectangle r = layout.rectangleOf(box);
    const double size = (r.right - r.left) * (r.bottom - r.top);
    if (holds(r, word, room) && (found == nullptr || size < area)) {
      found = &box;
      area = size;
    }
  }
  return found;
}

// A value that must stand in the box of a label.
struct Spot {
  const char* word;
  const char* label;
};

struct DrawnCase {
  const char* name;
  const PrintedForm& form;
  int items;
  testing::MessageOptions options;
  std::vector<Spot> firstSheet;
  std::vector<Spot> laterSheet;
};

// Half a rule's width and a little more: what a word keeps clear of its
// box's sides.
constexpr double clearance = 0.4;
// How near a word stands to its place: cairo writes the distances between
// the glyphs of a line in whole thousandths of the em, and a reader adds
// them up (0.04 points at most at 12 points).
constexpr double placing = 0.05;

void checkSheet(const DrawnCase& c, const FormDesign& design, const FormLayout& layout, int sheet,
                const PrintedSheet& printed, const std::vector<PdfWord>& read,
                const testing::PageImage& image) {
  SCOPED_TRACE("sheet " + std::to_string(sheet));
  const PageLayout& text = layout.text;
  const int shift = sheetShift(design, printed.lines);
  std::vector<PdfWord> values;
  std::vector<std::string> formRead;
  for (const PdfWord& word : read) {
    const bool value = std::abs(word.yMax - word.yMin - wordHeight * text.fontSize) < 0.05;
    if (value) {
      values.push_back(word);
    } else {
      formRead.push_back(word.text);
    }
  }
  // Every label and text of the form, and nothing else but the values.
  std::sort(formRead.begin(), formRead.end());
  EXPECT_EQ(formRead, formWords(design, sheet));

  // Every value at its column and line, its glyphs inside its box.
  std::sort(values.begin(), values.end(), [](const PdfWord& a, const PdfWord& b) {
    return a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
  });
  const auto expected = printedWords(printed);
  ASSERT_EQ(values.size(), expected.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const PdfWord& word = values[i];
    const PrintedWord& want = expected[i];
    SCOPED_TRACE("line " + std::to_string(want.line) + " column " + std::to_string(want.column));
    EXPECT_EQ(word.text, want.text);
    EXPECT_NEAR(word.xMin, text.x(want.column - 1), placing);
    const double emTop = word.yMin + (dejaVuMonoAscent - 0.8) * text.fontSize;
    EXPECT_NEAR(emTop, text.top + (want.line - 1 + shift) * text.linePitch, placing);
    EXPECT_NE(boxHolding(design, layout, sheet, word, clearance), nullptr)
        << word.text << " stands in no box";
  }

  // Each label where its box puts it.
  for (const FormBox& box : design.boxes) {
    if (!drawnOnSheet(box.sheets, sheet)) continue;
    const PageRectangle place = layout.labelRectangleOf(box);
    const std::string first(box.label.substr(0, box.label.find_first_of(" \n")));
    EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const PdfWord& word) {
      return word.text == first && std::abs(word.xMin - place.left) < 0.01 &&
             word.yMin > place.top - 1 && word.yMax < place.bottom + 1 &&
             holds(layout.rectangleOf(box), word, clearance);
    })) << box.label;
    // Its rules are drawn: the middle of each side is dark.
    const PageRectangle r = layout.rectangleOf(box);
    const double midX = (r.left + r.right) / 2;
    const double midY = (r.top + r.bottom) / 2;
    EXPECT_LT(image.darkestNear(midX, r.top), 128) << box.label << " top";
    EXPECT_LT(image.darkestNear(midX, r.bottom), 128) << box.label << " bottom";
    EXPECT_LT(image.darkestNear(r.left, midY), 128) << box.label << " left";
    EXPECT_LT(image.darkestNear(r.right, midY), 128) << box.label << " right";
  }
  for (const FormRowRules& rows : design.rows) {
    for (int rule = 0; rule < rows.count; ++rule) {
      EXPECT_LT(image.darkestNear(layout.x(rows.column + rows.width / 2),
                                  layout.y(rows.line + rule * rows.step)),
                128)
          << "row rule " << rule;
    }
  }
  // Outside the form the page is blank.
  EXPECT_EQ(image.darkestNear(pageMargin / 2, pageMargin / 2, 3), 255);

  // The values that say what each box is for.
  for (const Spot& spot : sheet == 1 ? c.firstSheet : c.laterSheet) {
    bool seen = false;
    for (const PdfWord& word : values) {
      if (word.text != spot.word) continue;
      seen = true;
      const FormBox* box = boxHolding(design, layout, sheet, word, clearance);
      ASSERT_NE(box, nullptr) << spot.word;
      EXPECT_EQ(box->label, spot.label) << spot.word;
    }
    EXPECT_TRUE(seen) << spot.word;
  }
}

// Every sheet of every form is drawn whole: its name, its labels, a box
// around every value, at its column and line, clear of every rule, on the
// first sheet and on a later one.
TEST(DrawnForms, EveryValueStandsInItsLabelledBox) {
  SKIP_WITHOUT_POPPLER();
  const DrawnCase cases[] = {
      {"AUTODIN message",
       testing::autodinForm,
       40,
       {},
       {{"01", "PAGE"},
        {"03", "OF"},
        {"211030Z", "DTG"},
        {"MAY", "MONTH"},
        {"88", "YR"},
        {"ZZ", "PRECEDENCE\nACT/INFO"},
        {"OO", "PRECEDENCE\nACT/INFO"},
        {"UUUU", "CLASS"},
        {"IHFJ", "CODE"},
        {"YES", "BOOK"},
        {"UNCLASSIFIED", "CLASSIFICATION"},
        {"UNCLAS", "TEXT"},
        {"SUBJ:", "TEXT"}},
       {{"02", "PAGE"}, {"03", "OF"}, {"YES", "BOOK"}, {"MAY", "MONTH"}}},
      {"AUTODIN message, MILSTRIP texts, top line skipped",
       testing::autodinForm,
       25,
       {.milstrip = true, .skipTopLine = true},
       {{"01", "PAGE"}, {"211030Z", "DTG"}, {"UNCLASSIFIED", "CLASSIFICATION"}, {"1.", "TEXT"}},
       {{"02", "PAGE"}, {"UNCLASSIFIED", "CLASSIFICATION"}}},
      {"SF 344",
       testing::sf344Form,
       17,
       {},
       {{"8142", "DATE"}, {"0001", "SERIAL"}, {"00007", "QTY"}, {"0016", "SERIAL"}},
       {{"8142", "DATE"}, {"0017", "SERIAL"}, {"00119", "QTY"}}},
      {"sales agent order",
       testing::salesAgentForm,
       37,
       {},
       {{"05/21/88", "DATE"},
        {"8142", "DATE"},
        {"M", "CODE"},
        {"0001", "SERIAL"},
        {"0019", "SERIAL"},
        {"00133", "QTY"}},
       {{"0037", "SERIAL"}, {"00259", "QTY"}, {"05/21/88", "DATE"}}},
  };
  for (const auto& c : cases) {
    for (const char* paperName : {"letter", "a4"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + paperName);
      ScopedEnvironment paperSize("PAPERSIZE", paperName);
      ScopedEnvironment forms("QUILLON_PDF_FORMS", std::nullopt);
      PdfRig pdf;
      testing::writeWidestOrder(pdf.rig.folder, c.form, c.items, c.options);
      testing::printWithoutPrompts(pdf.ctx, pdf.rig.console, c.form, {"x"});
      const auto sheets = testing::printedSheets(pdf.rig.printer.printed);
      ASSERT_GE(sheets.size(), 2u);
      const Paper paper = *paperNamed(paperName);
      const auto info = testing::pdfInfo(pdf.document());
      EXPECT_EQ(info.pages, static_cast<int>(sheets.size()));
      EXPECT_NEAR(info.width, paper.width, 0.01);
      EXPECT_NEAR(info.height, paper.height, 0.01);

      const FormDesign& design = *formDesignOf(c.form.kind);
      const FormLayout layout = formLayoutFor(paper, design, dejaVuMonoAdvance);
      const auto words = testing::pdfWords(pdf.document());
      ASSERT_EQ(words.size(), sheets.size());
      for (int sheet = 1; sheet <= 2; ++sheet) {
        checkSheet(c, design, layout, sheet, sheets[sheet - 1], words[sheet - 1],
                   testing::pdfPageImage(pdf.document(), sheet, 144));
      }
    }
  }
}

// In blank mode a sheet holds only its printed text, each character at the
// line printer's pitch from the top left corner, the same on Letter and A4,
// so that printed at full size it lands where the line printer put it.
TEST(BlankForms, EveryCharacterStandsWhereTheLinePrinterPutsIt) {
  SKIP_WITHOUT_POPPLER();
  struct Case {
    const PrintedForm& form;
    int items;
    PrinterPitch pitch;
  };
  const Case cases[] = {
      {testing::autodinForm, 40, narrowPitch},
      {testing::sf344Form, 17, widePitch},
      {testing::salesAgentForm, 37, widePitch},
  };
  for (const auto& c : cases) {
    for (const char* paperName : {"letter", "a4"}) {
      SCOPED_TRACE(std::string(c.form.name) + ", " + paperName);
      ScopedEnvironment paperSize("PAPERSIZE", paperName);
      ScopedEnvironment forms("QUILLON_PDF_FORMS", "blank");
      PdfRig pdf;
      testing::writeWidestOrder(pdf.rig.folder, c.form, c.items);
      testing::printWithoutPrompts(pdf.ctx, pdf.rig.console, c.form, {"x"});
      const auto sheets = testing::printedSheets(pdf.rig.printer.printed);
      const Paper paper = *paperNamed(paperName);
      const auto info = testing::pdfInfo(pdf.document());
      EXPECT_EQ(info.pages, static_cast<int>(sheets.size()));
      EXPECT_NEAR(info.width, paper.width, 0.01);
      EXPECT_NEAR(info.height, paper.height, 0.01);

      // A line printer's margin: a quarter inch from the top and the left.
      constexpr double quarterInch = 18;
      const double columnPitch = 72 / c.pitch.charactersPerInch;
      const double linePitch = 72 / c.pitch.linesPerInch;
      const double fontSize = columnPitch / dejaVuMonoAdvance;
      const auto words = testing::pdfWords(pdf.document());
      ASSERT_EQ(words.size(), sheets.size());
      for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        auto read = words[sheet];
        std::sort(read.begin(), read.end(), [](const PdfWord& a, const PdfWord& b) {
          return a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        const auto expected = printedWords(sheets[sheet]);
        ASSERT_EQ(read.size(), expected.size()) << "sheet " << sheet + 1;
        for (std::size_t i = 0; i < read.size(); ++i) {
          const PrintedWord& want = expected[i];
          EXPECT_EQ(read[i].text, want.text);
          EXPECT_NEAR(read[i].xMin, quarterInch + (want.column - 1) * columnPitch, placing)
              << want.text;
          const double lineTop = read[i].yMin + (dejaVuMonoAscent - 0.8) * fontSize;
          EXPECT_NEAR(lineTop, quarterInch + (want.line - 1) * linePitch, placing) << want.text;
        }
      }
    }
  }
}

TEST(PdfDocuments, PercentKNamesEachKindsDocumentOfTheOrder) {
  SKIP_WITHOUT_POPPLER();
  PdfRig pdf("%f-%k.pdf");
  testing::writeWidestOrder(pdf.rig.folder, testing::sf344Form, 17);
  testing::printWithoutPrompts(pdf.ctx, pdf.rig.console, testing::sf344Form, {"x"});
  pdf.rig.console.press({"MAP8142", "Y", "R", "x"});
  reviewOrder(pdf.ctx);
  EXPECT_EQ(pdf.rig.folder.names(),
            "HEADMILS.DAT HEADSALE.DAT HEADSF34.DAT MAP8142-review.pdf MAP8142-sf344.pdf "
            "MAP8142.ORD REQDEF.DAT");
  EXPECT_EQ(testing::pdfInfo(pdf.document("MAP8142-sf344.pdf")).title, "MAP8142.ORD \u2013 SF 344");
  EXPECT_EQ(testing::pdfInfo(pdf.document("MAP8142-review.pdf")).title,
            "MAP8142.ORD \u2013 Review");
}

// Row 23 tells the operator where the document went, as a mail file does,
// and any key goes on to the main menu; a run that printed nothing made no
// document and says nothing.
TEST(PdfDocuments, RowTwentyThreeTellsWhereTheDocumentWent) {
  SKIP_WITHOUT_POPPLER();
  struct Case {
    const char* name;
    const PrintedForm* form;  // none: a review listing
    int items;
    const char* told;
  };
  const Case cases[] = {
      {"SF 344", &testing::sf344Form, 17, "Order MAP8142.ORD (2 sheets) written to "},
      {"one sheet", &testing::salesAgentForm, 36, "Order MAP8142.ORD (1 sheet) written to "},
      {"AUTODIN", &testing::autodinForm, 40, "Order MAP8142.ORD (3 sheets) written to "},
      {"review", nullptr, 150, "Review of MAP8142.ORD (3 pages) written to "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdfRig pdf("%f-%k.pdf");
    testing::writeWidestOrder(pdf.rig.folder, c.form ? *c.form : testing::sf344Form, c.items);
    if (c.form) {
      testing::printWithoutPrompts(pdf.ctx, pdf.rig.console, *c.form, {"x"});
    } else {
      pdf.rig.console.press({"MAP8142", "Y", "R", "x"});
      reviewOrder(pdf.ctx);
    }
    const std::string kind(kindName(c.form ? c.form->kind : RunKind::review));
    const std::string path = pdf.document("MAP8142-" + kind + ".pdf").string();
    EXPECT_EQ(pdf.rig.console.row(23), (c.told + path).substr(0, 80));
    EXPECT_EQ(pdf.rig.console.row(24), "(Press Any Key to Continue)");
    EXPECT_EQ(pdf.rig.console.keysLeft(), 0u);
    EXPECT_TRUE(std::filesystem::exists(path));
  }

  PdfRig empty;
  testing::writeWidestOrder(empty.rig.folder, testing::sf344Form, 0);
  testing::printWithoutPrompts(empty.ctx, empty.rig.console, testing::sf344Form, {"x"});
  EXPECT_EQ(empty.rig.console.keysLeft(), 1u);
  EXPECT_EQ(empty.rig.console.row(23).find("written to"), std::string::npos);
  EXPECT_EQ(empty.rig.folder.names(),
            "HEADMILS.DAT HEADSALE.DAT HEADSF34.DAT MAP8142.ORD REQDEF.DAT");
}

// The document says what it is: the order and its form, the requisitioner,
// the items, the program and the moment it was printed by the program's
// clock, with its offset from UTC.
TEST(PdfDocuments, TheMetadataSayWhatTheDocumentIs) {
  SKIP_WITHOUT_POPPLER();
  PdfRig pdf;
  pdf.rig.clock.time = {1988, 5, 21, 10, 30, 15, -300};
  testing::writeOrderFile(pdf.rig.folder, testing::orderItems(17));
  testing::writeRequisitionDefinitionFile(pdf.rig.folder, format::sf344);
  testing::writeHeader(pdf.rig.folder, Sf344Header{});
  testing::printWithoutPrompts(pdf.ctx, pdf.rig.console, testing::sf344Form, {"x"});
  auto info = testing::pdfInfo(pdf.document());
  EXPECT_EQ(info.title, "MAP8142.ORD \u2013 SF 344");
  EXPECT_EQ(info.author, "W12ABC");
  EXPECT_EQ(info.subject, "Requisitions MAP8142.ORD from W12ABC: 17 items");
  EXPECT_EQ(info.creator, std::string("QUILLON ") + QUILLON_VERSION);
  // pdfinfo leaves out the minutes of an offset of whole hours.
  EXPECT_EQ(info.creationDate, "1988-05-21T10:30:15-05");

  pdf.rig.clock.time = {2024, 12, 31, 23, 59, 0, 330};
  pdf.rig.console.press({"MAP8142", "Y", "C", "x"});
  reviewOrder(pdf.ctx);
  info = testing::pdfInfo(pdf.document());
  EXPECT_EQ(info.title, "MAP8142.ORD \u2013 Review");
  EXPECT_EQ(info.author, "W12ABC");
  EXPECT_EQ(info.subject, "Requisitions MAP8142.ORD from W12ABC: 17 items");
  EXPECT_EQ(info.creationDate, "2024-12-31T23:59:00+05:30");
}

}  // namespace
}  // namespace quillon
