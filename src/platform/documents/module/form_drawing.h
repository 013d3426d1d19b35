#pragma once

#include <cairo.h>

#include "platform/documents/module/cairo_owned.h"
#include "platform/documents/module/monospaced_font.h"
#include "platform/print/form_design.h"

namespace quillon {

// A form drawn on each page of a document: its rules, its labels and its
// own texts. It is recorded once for the first sheet and once for the later
// ones, and every page shows one of the two, so the document holds each as
// one drawing that its pages share, and a long run costs little more than
// its text.
class FormDrawing {
 public:
  FormDrawing(const FormDesign& design, const FormLayout& layout, const MonospacedFont& font);

  // Draws the form of a sheet (counted from 1) on the page.
  void drawSheet(cairo_t* cairo, int sheet);

 private:
  CairoOwned<cairo_surface_t> recorded(int sheet) const;

  const FormDesign& design_;
  const FormLayout& layout_;
  const MonospacedFont& font_;
  CairoOwned<cairo_surface_t> first_;
  CairoOwned<cairo_surface_t> later_;
};

}  // namespace quillon
