#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/agency_settings.h"

namespace quillon {

// A settings file that cannot be the agency's: one line, naming the file,
// the line, the key and its limit, e.g. "/etc/quillon/agency.toml, line 4:
// routing.pacific_office is 47 characters long, at most 43". The program
// ends with it before the screen starts.
class AgencyFileFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The agency's settings of a TOML file (`text`, read from `fileName`): each
// value it sets, the others as supplied with the program. Every key must be
// one of `agencyValues`, every value text in double quotes of printable
// ASCII no wider than its screen or form gives it (the postal address a
// list of up to four such lines); anything else is an AgencyFileFault.
AgencySettings agencySettingsFrom(std::string_view text, const std::string& fileName);

// The settings as a TOML file that `agencySettingsFrom` reads back, with a
// comment on each value and its limit: the file installed with the program
// holds the values supplied with it.
std::string agencyFileText(const AgencySettings& settings);

}  // namespace quillon
