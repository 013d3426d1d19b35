/*
 * Fits a form's grid to a sheet of paper and places the labels of its boxes. formLayoutFor
 * measures the grid once, lays it out for both ways of turning the page and keeps one. Only boxes
 * are measured, those of first and later sheets together, so texts and row rules stay inside the
 * margins only while they lie within the boxes.
 */
#include "platform/print/form_design.h"

#include <algorithm>
#include <limits>

namespace quillon {

namespace {

// The part of the grid a form's boxes cover, in columns and lines.
struct GridExtent {
  // The limits start inside out, so the first box replaces all four; a design needs at least one
  // box.
  double firstColumn = std::numeric_limits<double>::max();
  double lastColumn = std::numeric_limits<double>::lowest();
  double firstLine = std::numeric_limits<double>::max();
  double lastLine = std::numeric_limits<double>::lowest();

  double columns() const { return lastColumn - firstColumn; }
  double lines() const { return lastLine - firstLine; }
};

GridExtent extentOf(const FormDesign& design) {
  GridExtent extent;
  for (const FormBox& box : design.boxes) {
    extent.firstColumn = std::min(extent.firstColumn, box.column);
    extent.lastColumn = std::max(extent.lastColumn, box.column + box.width);
    extent.firstLine = std::min(extent.firstLine, box.line);
    extent.lastLine = std::max(extent.lastLine, box.line + box.lines);
  }
  return extent;
}

FormLayout formLayoutOnPage(double pageWidth, double pageHeight, bool landscape,
                            const GridExtent& extent, double advancePerEm) {
  const double width = pageWidth - 2 * pageMargin;
  const double height = pageHeight - 2 * pageMargin;
  const double linePitch = height / extent.lines();
  // The tighter direction sets the size: on upright Letter, 81.5 columns by 59 lines at 0.6 em a
  // column allow 11.0 points across but 8.5 down, so 8.5 is taken.
  const double fontSize =
      std::min(width / extent.columns() / advancePerEm, linePitch / formLineSpacing);
  const double columnPitch = fontSize * advancePerEm;
  const double gridLeft = pageMargin + (width - extent.columns() * columnPitch) / 2;
  const double left = gridLeft - (extent.firstColumn - 1) * columnPitch;
  const double gridTop = pageMargin - (extent.firstLine - 1) * linePitch;
  const double textTop = gridTop + (linePitch - fontSize) / 2;
  return FormLayout{
      {pageWidth, pageHeight, landscape, fontSize, columnPitch, linePitch, left, textTop}, gridTop};
}

}  // namespace

PageRectangle FormLayout::labelRectangleOf(const FormBox& box) const {
  std::size_t lines = 1;
  std::size_t longest = 0;
  std::size_t start = 0;
  for (std::size_t end = box.label.find('\n'); end != std::string_view::npos;
       end = box.label.find('\n', start)) {
    longest = std::max(longest, end - start);
    start = end + 1;
    ++lines;
  }
  longest = std::max(longest, box.label.size() - start);
  const double size = formLabelSize * text.fontSize;
  const double left = x(box.column) + formLabelIndent * text.columnPitch;
  const double top = y(box.line) + formLabelDrop;
  // "PRECEDENCE\nACT/INFO" has a longest line of 10 and 2 lines: 6.5 columns wide and 2.1 label
  // heights high.
  return {left, top, left + static_cast<double>(longest) * formLabelSize * text.columnPitch,
          top + static_cast<double>(lines - 1) * formLabelSpacing * size + size};
}

bool drawnOnSheet(FormSheets sheets, int sheet) {
  switch (sheets) {
    case FormSheets::every:
      return true;
    case FormSheets::first:
      return sheet == 1;
    case FormSheets::later:
      return sheet > 1;
  }
  return true;
}

FormLayout formLayoutFor(const Paper& paper, const FormDesign& design, double advancePerEm) {
  const GridExtent extent = extentOf(design);
  const FormLayout upright =
      formLayoutOnPage(paper.width, paper.height, false, extent, advancePerEm);
  const FormLayout onItsSide =
      formLayoutOnPage(paper.height, paper.width, true, extent, advancePerEm);
  return onItsSide.text.fontSize > upright.text.fontSize ? onItsSide : upright;
}

int sheetShift(const FormDesign& design, int sheetLines) {
  // A 59-line sheet on a 60-line form moves down 1 line; a longer sheet is not moved up.
  return std::max(0, design.sheetLines - sheetLines);
}

}  // namespace quillon
