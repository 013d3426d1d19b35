#include "setup/header_checks.h"

#include <algorithm>
#include <array>

#include "files/digits.h"

namespace quillon {

namespace {

// Lowest to highest: routine, priority, immediate, flash.
constexpr std::array<std::string_view, 4> precedenceRanks{"RR", "PP", "OO", "ZZ"};

// The rank of a precedence code, or -1 for any other text.
int rankOf(std::string_view code) {
  const auto found = std::find(precedenceRanks.begin(), precedenceRanks.end(), code);
  return found == precedenceRanks.end() ? -1 : static_cast<int>(found - precedenceRanks.begin());
}

// No offset allows a value above 999, so that is as high as one is counted.
constexpr int offsetLimit = 999;

}  // namespace

bool isBook(std::string_view entry) {
  return entry.empty() || entry == "   " || entry == "YES" || entry == "NO" || entry == "NO ";
}

bool isPrecedence(std::string_view entry) {
  return rankOf(entry) >= 0;
}

bool isInformationPrecedence(std::string_view entry, std::string_view act) {
  if (entry.empty() || entry == "  ") return true;
  const int rank = rankOf(entry);
  return rank >= 0 && rank <= rankOf(act);
}

bool isYesNo(std::string_view entry) {
  return entry == "Y" || entry == "N";
}

// An empty entry (F1 with nothing typed) has no digit that breaks the rule
// and counts as 0, as the date-time group of a print run reads it.
bool isHourOffset(std::string_view entry) {
  return allDigits(entry) && digitsValue(entry, offsetLimit) <= 24;
}

bool isZoneOffset(std::string_view entry) {
  const bool negative = !entry.empty() && entry.front() == '-';
  const std::string_view digits = negative ? entry.substr(1) : entry;
  return allDigits(digits) && digitsValue(digits, offsetLimit) <= 12;
}

bool isRequiredDate(std::string_view entry) {
  return entry.empty() || entry.size() >= 3;
}

}  // namespace quillon
