#pragma once

#include <cairo.h>

#include <optional>
#include <vector>

#include "platform/documents/module/form_drawing.h"
#include "platform/documents/module/monospaced_font.h"
#include "platform/print/pdf_forms.h"
#include "platform/print/printed_pages.h"

namespace quillon {

// Draws the pages a walk over a run's bytes finds: the glyphs of a page are
// gathered and drawn at once when the page ends, on the form of its sheet
// when the run has one.
class DrawnPages : public PageReader {
 public:
  DrawnPages(cairo_t* cairo, const RunLayout& layout, const MonospacedFont& font);

  void text(int line, int column, std::string_view characters) override;
  void endPage(int lines) override;

  // The pages drawn so far.
  int pages() const { return pages_; }

 private:
  cairo_t* cairo_;
  const RunLayout& layout_;
  const MonospacedFont& font_;
  std::optional<FormDrawing> form_;
  std::vector<cairo_glyph_t> glyphs_;
  int pages_ = 0;
};

}  // namespace quillon
