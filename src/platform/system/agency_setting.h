#pragma once

#include <string>

#include "core/agency_settings.h"

namespace quillon {

// Where the package installs the agency's settings file, as a configuration
// file of its own: an upgrade keeps an office's changes.
inline constexpr const char* installedAgencyFile = "/etc/quillon/agency.toml";

// The agency's settings from the file `setting` names (QUILLON_AGENCY), else
// from the installed file where there is one, else those supplied with the
// program. A file that is named but cannot be read, or that is not the
// agency's (see agencySettingsFrom), is an AgencyFileFault.
AgencySettings agencySettingsFor(const char* setting,
                                 const std::string& installedPath = installedAgencyFile);

// The settings the program starts with, by QUILLON_AGENCY.
AgencySettings agencySettingsFromEnvironment();

}  // namespace quillon
