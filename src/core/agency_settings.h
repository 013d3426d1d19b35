#pragma once

#include <array>
#include <string_view>

// The agency's own data, supplied with the program: how to reach its
// customer assistance office (shown by the information pages) and the
// message addresses an AUTODIN order is routed to. Change them here; every
// screen and form takes them from this file.
namespace quillon::agency {

// The postal address, one line per row; each line at most 56 characters, so
// it fits from column 25 of the contact page.
inline constexpr std::array<std::string_view, 4> postalAddress{{
    "Director, Zebcor",
    "ATTN: Customer Assistance Office (ZEBCAO)",
    "7200 Quarry Hill Road",
    "Millbrook, VA  22999-7200",
}};

// Telephone numbers, each at most 38 characters (they stand from column 43).
inline constexpr std::string_view tollFreePhone = "1-800-555-0190";
inline constexpr std::string_view autovonPhone = "555-0190";
inline constexpr std::string_view commercialPhone = "(703) 555-0190";

// The customer assistance office's own address for AUTODIN messages.
inline constexpr std::string_view messageAddress = "DIRZEB MILLBROOK VA//ZEBCAO//";

// The office symbol programming errors are reported to.
inline constexpr std::string_view errorReportOffice = "ZEBCAO-PR";

// The message addresses of the AUTODIN routing table, each at most 43
// characters as printed in the TO line.
inline constexpr std::string_view firstSupplyOfficeAddress = "ZEBOFF CENTRAL MILLBROOK VA//SDS//";
inline constexpr std::string_view europeanOfficeAddress = "ZEBOFF EUROPE WIESENTAL GE//SDS//";
inline constexpr std::string_view pacificOfficeAddress = "ZEBOFF PACIFIC HONOLULU HI//SDS//";
inline constexpr std::string_view theaterMapDepotAddress =
    "ZEB THEATER MAP DEPOT MILLBROOK VA//TMD//";

}  // namespace quillon::agency
