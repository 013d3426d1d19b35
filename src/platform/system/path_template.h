#pragma once

#include <string>
#include <string_view>

namespace quillon {

// The name of an order as an output path takes it: the order file's name
// without its ".ORD" (in any case), "MAP8142" for "MAP8142.ORD".
std::string orderName(std::string_view orderFileName);

// The path a setting names for the output of one order: "%f" stands for the
// order's name and "%%" for a "%"; any other "%" stays as it is.
// "%f.pdf" for "MAP8142.ORD" is "MAP8142.pdf".
std::string expandPathTemplate(std::string_view pathTemplate, std::string_view orderFileName);

// Whether the text ends in the suffix, letters compared in any case.
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace quillon
