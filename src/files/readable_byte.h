#pragma once

namespace quillon {

// The byte as a value read from a file holds it: control bytes must not
// reach the screen or the printer, and a double quote could not be written
// back between quotes, so each reads as a blank.
constexpr char readableByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F || c == '"' ? ' ' : c;
}

}  // namespace quillon
