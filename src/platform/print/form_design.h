#pragma once

#include <span>
#include <string_view>

#include "core/printer.h"
#include "platform/print/page_layout.h"

namespace quillon {

// Which sheets of a run a part of a form is drawn on.
enum class FormSheets { every, first, later };

// Positions on a drawn form are given in the grid of its printed text:
// columns and lines counted from 1, a whole number standing for the left or
// top edge of its column or line and a half for its middle. A rule stands in
// the middle of a column the text leaves blank, and in the middle of a blank
// line or between two lines of text, which the line spacing keeps apart.

// A ruled box around a field block, its label printed small in its top left
// corner: above the values when the box's first line is blank, beside them
// when the box begins on their line. A label of two lines is split by "\n".
struct FormBox {
  std::string_view label;
  double column;
  double width;  // in columns
  double line;
  double lines;
  FormSheets sheets = FormSheets::every;
};

// The rules between the rows of a table: `count` rules across from
// `column` on, the first at `line` and each next one `step` lines lower.
struct FormRowRules {
  double column;
  double width;
  double line;
  int count;
  double step;
};

// A text the form prints itself: its name, number and title. `column` and
// `line` are the top left corner of the text, `size` its height as a share
// of the printed text's.
struct FormText {
  std::string_view text;
  double column;
  double line;
  double size;
};

// A form drawn whole around the printed text of its sheets: the texts, boxes
// and rules, walked in order. A sheet with fewer lines than the form's
// (an AUTODIN message that skips its top line) stands at the bottom of the
// form, where a line printer loaded with the form prints it.
struct FormDesign {
  RunKind kind;
  int sheetLines;
  std::span<const FormText> texts;
  std::span<const FormBox> boxes;
  std::span<const FormRowRules> rows;
};

// Whether a part of a form is drawn on a sheet (counted from 1).
bool drawnOnSheet(FormSheets sheets, int sheet);

// A rectangle on the page, in points from its top left corner.
struct PageRectangle {
  double left;
  double top;
  double right;
  double bottom;
};

// Where a form stands on a page: the layout of its printed text, whose
// lines are centred in the rows of the form's grid.
struct FormLayout {
  PageLayout text;
  double gridTop;  // the top edge of line 1

  double x(double column) const { return text.left + (column - 1) * text.columnPitch; }
  double y(double line) const { return gridTop + (line - 1) * text.linePitch; }
  PageRectangle rectangleOf(const FormBox& box) const {
    return {x(box.column), y(box.line), x(box.column + box.width), y(box.line + box.lines)};
  }
  // Where a box's label stands: the em boxes of its lines, the first in
  // the box's top left corner.
  PageRectangle labelRectangleOf(const FormBox& box) const;
};

// The height of a label, as a share of the printed text's, the distance of
// its lines, as a share of its height, and its distance from its box's left
// side, in columns, and from the box's top, in points.
inline constexpr double formLabelSize = 0.65;
inline constexpr double formLabelSpacing = 1.1;
inline constexpr double formLabelIndent = 0.3;
inline constexpr double formLabelDrop = 1.2;

// The lines of a form's grid are this much farther apart than the printed
// text is high, so that a rule between two lines of text touches neither.
inline constexpr double formLineSpacing = 1 / 0.7;

// The layout of a form on the paper: its grid, every box and text it holds,
// as large as fits inside the page's margins and centred there, the lines
// spread over the page's height. The page stands upright or on its side,
// whichever gives the larger text.
FormLayout formLayoutFor(const Paper& paper, const FormDesign& design, double advancePerEm);

// How many lines lower than its own a sheet of so many lines is drawn.
int sheetShift(const FormDesign& design, int sheetLines);

}  // namespace quillon
