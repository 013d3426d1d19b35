#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/context.h"

namespace quillon {

// The order file listing screen that review, erase and print begin with: its
// heading on row 1, the order files of the folder four to a row from row 3,
// and the free disk space. With no order file the listing area stays empty.
void listOrderFiles(Context& ctx);

// An order file the operator named, open for reading.
struct ChosenOrderFile {
  std::string name;  // the seven characters typed + ".ORD"
  std::unique_ptr<InputFile> file;
};

// The listing, then the prompt on row 22 until the operator names an existing
// order file. The prompt holds the field "[MAP    ]" that the name is typed
// over; a name that does not begin with "MAP" sounds the bell, one that is
// not in the folder is told on row 23.
ChosenOrderFile chooseOrderFile(Context& ctx, std::string_view prompt);

// The 18 characters a file name takes in the listing: the name filled to 8,
// the dot, the extension filled to 3, and 6 blanks. A longer name or
// extension is cut, its last character shown as "~".
std::string listingEntry(std::string_view fileName);

}  // namespace quillon
