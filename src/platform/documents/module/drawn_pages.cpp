/*
 * Turns the text of a run into cairo pages. Calls to text() only collect placed glyphs; endPage()
 * draws the form first, then the glyphs over it, and emits the page. The layout and font are held
 * by reference and must outlive this object.
 */
#include "platform/documents/module/drawn_pages.h"

namespace quillon {

DrawnPages::DrawnPages(cairo_t* cairo, const RunLayout& layout, const MonospacedFont& font)
    : cairo_(cairo), layout_(layout), font_(font) {
  if (layout.form) form_.emplace(*layout.form, layout.layout, font);
  // Set once for all pages: later drawing on this context restores what it changes.
  cairo_set_font_face(cairo_, font.face());
  cairo_set_font_size(cairo_, layout.layout.text.fontSize);
  cairo_set_font_options(cairo_, unhintedOptions().get());
  cairo_set_source_rgb(cairo_, 0, 0, 0);
  glyphs_.reserve(80 * linesPerListingPage);
}

void DrawnPages::text(int line, int column, std::string_view characters) {
  const PageLayout& layout = layout_.layout.text;
  const double baseline = layout.baseline(line);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (characters[i] == ' ') continue;
    // Each glyph is placed by its column, so skipped spaces leave their gap.
    glyphs_.push_back(cairo_glyph_t{font_.glyphOf(characters[i]),
                                    layout.x(column + static_cast<int>(i)), baseline});
  }
}

void DrawnPages::endPage(int lines) {
  ++pages_;
  double shift = 0;
  if (form_) {
    form_->drawSheet(cairo_, pages_);
    // A sheet shorter than its form stands at the form's bottom.
    shift = sheetShift(*layout_.form, lines) * layout_.layout.text.linePitch;
  }
  if (!glyphs_.empty() && shift == 0) {
    cairo_show_glyphs(cairo_, glyphs_.data(), static_cast<int>(glyphs_.size()));
  } else if (!glyphs_.empty()) {
    // Only the text moves; save and restore keep the shift off the next page.
    cairo_save(cairo_);
    cairo_translate(cairo_, 0, shift);
    cairo_show_glyphs(cairo_, glyphs_.data(), static_cast<int>(glyphs_.size()));
    cairo_restore(cairo_);
  }
  glyphs_.clear();
  cairo_show_page(cairo_);
}

}  // namespace quillon
