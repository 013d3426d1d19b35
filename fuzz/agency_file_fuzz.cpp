// Any bytes as the agency's settings file: either one fault line naming the
// file, or settings whose every value fits its width and which the file
// written from them gives back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/agency_file.h"
#include "fuzz_support.h"

using namespace quillon;
using quillon::fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  AgencySettings settings;
  try {
    settings = agencySettingsFrom(text, "agency.toml");
  } catch (const AgencyFileFault& fault) {
    const std::string said = fault.what();
    require(said.starts_with("agency.toml, line "));
    require(said.find('\n') == std::string::npos);
    return 0;
  }
  for (const AgencyValue& value : agencyValues) {
    for (const std::string& line : value.of(settings)) require(line.size() <= value.width);
  }
  require(agencySettingsFrom(agencyFileText(settings), "agency.toml") == settings);
  return 0;
}
