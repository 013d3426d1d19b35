#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

// Reads the items of a settings file the way the files have always been
// read: items are separated by commas or line ends; a quoted item runs to its
// closing quote (a comma inside is part of the value) and whatever follows
// the closing quote up to the separator is ignored. Line ends are CR LF, a
// lone CR or a lone LF. Reading past the last item fails with
// errors::inputPastEnd, a number item that is not a number with
// errors::badFileData.
// A text item as the settings files hold it: between double quotes, with no
// escaping. A double quote or a line end cannot stand inside and is written
// as a blank.
std::string quotedItem(std::string_view value);

class SettingsItems {
 public:
  explicit SettingsItems(std::string_view bytes) : bytes_(bytes) {}

  // The next item as text. Control bytes and double quotes in it read as
  // blanks, and it holds at most `maxItemLength` characters.
  std::string readText();
  // The next item as a whole number.
  int readNumber();

  static constexpr std::size_t maxItemLength = 255;

 private:
  std::string readItem();
  void skipToSeparator();

  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace quillon
