#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quillon {

// The agency's own data: how to reach its customer assistance office (shown
// by the information pages), the office that programming errors are
// reported to, and the message addresses an AUTODIN order is routed to. An
// office sets its own in the agency settings file (agency.toml); the values
// below are the ones supplied with the program, which that file holds as
// installed and which stand where it sets nothing.
struct AgencySettings {
  // The postal address, one line per row.
  std::array<std::string, 4> postalAddress{
      "Director, Zebcor",
      "ATTN: Customer Assistance Office (ZEBCAO)",
      "7200 Quarry Hill Road",
      "Millbrook, VA  22999-7200",
  };
  std::string tollFreePhone = "1-800-555-0190";
  std::string autovonPhone = "555-0190";
  std::string commercialPhone = "(703) 555-0190";
  // The customer assistance office's own address for AUTODIN messages.
  std::string messageAddress = "DIRZEB MILLBROOK VA//ZEBCAO//";
  // The office symbol programming errors are reported to.
  std::string errorReportOffice = "ZEBCAO-PR";
  // The message addresses of the AUTODIN routing table.
  std::string firstSupplyOfficeAddress = "ZEBOFF CENTRAL MILLBROOK VA//SDS//";
  std::string europeanOfficeAddress = "ZEBOFF EUROPE WIESENTAL GE//SDS//";
  std::string pacificOfficeAddress = "ZEBOFF PACIFIC HONOLULU HI//SDS//";
  std::string theaterMapDepotAddress = "ZEB THEATER MAP DEPOT MILLBROOK VA//TMD//";

  bool operator==(const AgencySettings&) const = default;
};

// One value of the settings file: its key there ("routing.pacific_office"),
// the width its screen or form gives it, what it is, and where it is kept.
// The postal address is a list of lines, each of that width.
struct AgencyValue {
  std::string_view key;
  std::size_t width;
  std::string_view meaning;
  std::span<std::string> (*of)(AgencySettings& settings);
  bool lines = false;
};

// Every value of the settings file, in the file's order. The widths are the
// rest of the row the value stands in: from column 25 of the contact page
// (the postal address, also from column 20 of page 2, and the message
// address), from column 43 (the telephone numbers), after "please report
// it to the attention of " with a comma after it on page 5, and in the TO
// line of the AUTODIN form.
inline constexpr std::array<AgencyValue, 10> agencyValues{{
    {"assistance.postal_address", 56, "the postal address, up to four lines",
     [](AgencySettings& s) { return std::span<std::string>(s.postalAddress); }, true},
    {"assistance.toll_free_phone", 38, "the toll-free telephone number",
     [](AgencySettings& s) { return std::span<std::string>(&s.tollFreePhone, 1); }},
    {"assistance.autovon_phone", 38, "the AUTOVON telephone number",
     [](AgencySettings& s) { return std::span<std::string>(&s.autovonPhone, 1); }},
    {"assistance.commercial_phone", 38, "the commercial telephone number",
     [](AgencySettings& s) { return std::span<std::string>(&s.commercialPhone, 1); }},
    {"assistance.message_address", 56, "the office's address for AUTODIN messages",
     [](AgencySettings& s) { return std::span<std::string>(&s.messageAddress, 1); }},
    {"error_reports.office", 25, "the office symbol programming errors are reported to",
     [](AgencySettings& s) { return std::span<std::string>(&s.errorReportOffice, 1); }},
    {"routing.first_supply_office", 43, "routing identifier RT1",
     [](AgencySettings& s) { return std::span<std::string>(&s.firstSupplyOfficeAddress, 1); }},
    {"routing.european_office", 43, "routing identifier RT3",
     [](AgencySettings& s) { return std::span<std::string>(&s.europeanOfficeAddress, 1); }},
    {"routing.pacific_office", 43, "routing identifier RT2",
     [](AgencySettings& s) { return std::span<std::string>(&s.pacificOfficeAddress, 1); }},
    {"routing.theater_map_depot", 43, "any other routing identifier",
     [](AgencySettings& s) { return std::span<std::string>(&s.theaterMapDepotAddress, 1); }},
}};

}  // namespace quillon
