/*
 * Draws a form's rules, labels and texts into recording surfaces and paints those onto pages.
 * drawSheet() makes a recording when it is first needed and reuses it afterwards. Design, layout
 * and font are references that must stay valid as long as sheets are drawn.
 */
#include "platform/documents/module/form_drawing.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace quillon {

namespace {

constexpr double ruleWidth = 0.7;

// Shows a text of one line in the font at a size, its em box's top left
// corner at (x, top).
void showText(cairo_t* cairo, const MonospacedFont& font, double size, double x, double top,
              std::string_view text) {
  std::vector<cairo_glyph_t> glyphs;
  const double advance = size * font.advancePerEm();
  // Glyphs are placed by their baseline, taken as 0.8 of the size below the top: size 10 at top
  // 100 gives 108.
  const double baseline = top + 0.8 * size;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    glyphs.push_back({font.glyphOf(text[i]), x + static_cast<double>(i) * advance, baseline});
  }
  cairo_set_font_size(cairo, size);
  cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
}

// A label in its box's top left corner; a label of two lines is split by
// "\n".
void showLabel(cairo_t* cairo, const MonospacedFont& font, const FormLayout& layout,
               const FormBox& box) {
  const PageRectangle place = layout.labelRectangleOf(box);
  const double size = formLabelSize * layout.text.fontSize;
  double top = place.top;
  std::string_view label = box.label;
  // With "A\nB", the first pass shows "A" and removes two characters; the second finds no break,
  // shows "B" and removes the one left. The min calls keep the missing break and the last removal
  // within the label.
  while (!label.empty()) {
    const std::size_t end = std::min(label.find('\n'), label.size());
    showText(cairo, font, size, place.left, top, label.substr(0, end));
    label.remove_prefix(std::min(end + 1, label.size()));
    top += formLabelSpacing * size;
  }
}

}  // namespace

FormDrawing::FormDrawing(const FormDesign& design, const FormLayout& layout,
                         const MonospacedFont& font)
    : design_(design), layout_(layout), font_(font) {}

void FormDrawing::drawSheet(cairo_t* cairo, int sheet) {
  // Sheet 1 has its own recording; sheets 2, 3 and so on share the other, so the form must not
  // differ among them.
  CairoOwned<cairo_surface_t>& form = sheet == 1 ? first_ : later_;
  if (!form) form = recorded(sheet);
  // Painting replaces the context's source; without the restore, the page's text would be drawn
  // with the form as its colour.
  cairo_save(cairo);
  cairo_set_source_surface(cairo, form.get(), 0, 0);
  cairo_paint(cairo);
  cairo_restore(cairo);
}

CairoOwned<cairo_surface_t> FormDrawing::recorded(int sheet) const {
  const PageLayout& text = layout_.text;
  const cairo_rectangle_t page{0, 0, text.pageWidth, text.pageHeight};
  CairoOwned<cairo_surface_t> surface(
      cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &page));
  CairoOwned<cairo_t> cairo(cairo_create(surface.get()));
  cairo_set_source_rgb(cairo.get(), 0, 0, 0);
  cairo_set_font_face(cairo.get(), font_.face());
  cairo_set_font_options(cairo.get(), unhintedOptions().get());

  // Boxes and row rules are gathered into one path, drawn by the single stroke below.
  for (const FormBox& box : design_.boxes) {
    if (!drawnOnSheet(box.sheets, sheet)) continue;
    const PageRectangle r = layout_.rectangleOf(box);
    cairo_rectangle(cairo.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  for (const FormRowRules& rows : design_.rows) {
    for (int rule = 0; rule < rows.count; ++rule) {
      const double y = layout_.y(rows.line + rule * rows.step);
      cairo_move_to(cairo.get(), layout_.x(rows.column), y);
      cairo_line_to(cairo.get(), layout_.x(rows.column + rows.width), y);
    }
  }
  cairo_set_line_width(cairo.get(), ruleWidth);
  cairo_stroke(cairo.get());

  for (const FormText& part : design_.texts) {
    showText(cairo.get(), font_, part.size * text.fontSize, layout_.x(part.column),
             layout_.y(part.line), part.text);
  }
  for (const FormBox& box : design_.boxes) {
    if (drawnOnSheet(box.sheets, sheet)) showLabel(cairo.get(), font_, layout_, box);
  }
  return surface;
}

}  // namespace quillon
