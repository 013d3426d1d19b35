#include "platform/documents/module/monospaced_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cmath>

#include "core/failure.h"
#include "platform/print/printed_pages.h"

namespace quillon {

MonospacedFont::MonospacedFont(const std::string& file) {
  if (::access(file.c_str(), R_OK) < 0) {
    throw Failure(errors::deviceUnavailable, "opening the font", file);
  }
  // A pattern that names the file is used as it stands: no other font can
  // take its place.
  CairoOwned<FcPattern> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
  FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
  face_.reset(cairo_ft_font_face_create_for_pattern(pattern.get()));
  cairo_matrix_t unit;
  cairo_matrix_init_identity(&unit);
  const auto options = unhintedOptions();
  CairoOwned<cairo_scaled_font_t> font(
      cairo_scaled_font_create(face_.get(), &unit, &unit, options.get()));
  if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS) {
    throw Failure(errors::deviceUnavailable, "loading the font", file);
  }
  for (int code = 0x20; code < 0x7F; ++code) {
    const char character[2] = {static_cast<char>(code), '\0'};
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font.get(), 0, 0, character, 1, &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1) {
      glyphs_[static_cast<std::size_t>(code)] = glyphs[0].index;
    }
    cairo_glyph_free(glyphs);
  }
  cairo_glyph_t widest{glyphs_['M'], 0, 0};
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(font.get(), &widest, 1, &extents);
  // The advance as a document gives it, in whole thousandths of the em as
  // PDF's font widths are, so that a reader puts each glyph where the
  // layout does and no line drifts from its columns.
  advancePerEm_ = std::round(extents.x_advance * 1000) / 1000;
  if (advancePerEm_ <= 0) throw Failure(errors::deviceUnavailable, "loading the font", file);
}

unsigned long MonospacedFont::glyphOf(char byte) const {
  return glyphs_[static_cast<unsigned char>(shownCharacter(byte))];
}

}  // namespace quillon
