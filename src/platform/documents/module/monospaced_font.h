#pragma once

#include <cairo.h>

#include <array>
#include <string>

#include "platform/documents/module/cairo_owned.h"

namespace quillon {

// The monospaced TrueType font, read from its file: its advance and the
// glyph of every character a printed byte shows.
class MonospacedFont {
 public:
  // Throws Failure 68, naming the file, when it is missing or not a font.
  explicit MonospacedFont(const std::string& file);

  cairo_font_face_t* face() const { return face_.get(); }
  double advancePerEm() const { return advancePerEm_; }
  // The glyph of the character a byte shows.
  unsigned long glyphOf(char byte) const;

 private:
  CairoOwned<cairo_font_face_t> face_;
  std::array<unsigned long, 128> glyphs_{};
  double advancePerEm_ = 0;
};

}  // namespace quillon
