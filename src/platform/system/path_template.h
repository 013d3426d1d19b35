#pragma once

#include <string>
#include <string_view>

namespace quillon {

// The name of an order as an output path takes it: the order file's name
// without its ".ORD" (in any case), "MAP8142" for "MAP8142.ORD".
std::string orderName(std::string_view orderFileName);

// The path a setting names for the output of one order: "%f" stands for the
// order's name, "%k" for the kind of output when one is given (a printer's
// "review", "autodin", "sf344" or "sales", so that the documents of one
// order do not overwrite each other) and "%%" for a "%"; any other "%"
// stays as it is. "%f-%k.pdf" for "MAP8142.ORD" and "sf344" is
// "MAP8142-sf344.pdf".
std::string expandPathTemplate(std::string_view pathTemplate, std::string_view orderFileName,
                               std::string_view kind = {});

// Whether the text ends in the suffix, letters compared in any case.
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace quillon
