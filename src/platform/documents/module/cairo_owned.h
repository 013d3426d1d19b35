#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace quillon {

// Cairo's and fontconfig's objects, each released by its own call.
struct CairoRelease {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
  void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
template <class Object>
using CairoOwned = std::unique_ptr<Object, CairoRelease>;

// The font options for text whose characters keep their columns: advances
// as the font designs them, not rounded to device pixels.
inline CairoOwned<cairo_font_options_t> unhintedOptions() {
  CairoOwned<cairo_font_options_t> options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  return options;
}

}  // namespace quillon
