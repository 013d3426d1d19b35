#include "ui/key.h"

namespace quillon {

std::ostream& operator<<(std::ostream& out, Key key) {
  if (key == Key::escape) return out << "ESC";
  if (key == Key::enter) return out << "RETURN";
  if (key == Key::backspace) return out << "Backspace";
  if (key == Key::f1) return out << "F1";
  if (key == Key::right) return out << "Right";
  if (key == Key::left) return out << "Left";
  if (key.isExtended()) return out << "Extended(" << int(key.scan) << ")";
  if (key.code >= 32 && key.code < 127) return out << '\'' << char(key.code) << '\'';
  return out << "Code(" << int(key.code) << ")";
}

}  // namespace quillon
