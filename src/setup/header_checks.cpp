#include "setup/header_checks.h"

#include <algorithm>
#include <array>

namespace quillon {

namespace {

// Lowest to highest: routine, priority, immediate, flash.
constexpr std::array<std::string_view, 4> precedenceRanks{"RR", "PP", "OO", "ZZ"};

// The rank of a precedence code, or -1 for any other text.
int rankOf(std::string_view code) {
  const auto found = std::find(precedenceRanks.begin(), precedenceRanks.end(), code);
  return found == precedenceRanks.end() ? -1 : static_cast<int>(found - precedenceRanks.begin());
}

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a run of digits; anything above 999 counts as 999, which no
// offset allows.
int digitsValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = std::min(value * 10 + (c - '0'), 999);
  return value;
}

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
  return allDigits(entry) && digitsValue(entry) <= 24;
}

bool isZoneOffset(std::string_view entry) {
  const bool negative = !entry.empty() && entry.front() == '-';
  const std::string_view digits = negative ? entry.substr(1) : entry;
  return allDigits(digits) && digitsValue(digits) <= 12;
}

bool isRequiredDate(std::string_view entry) {
  return entry.empty() || entry.size() >= 3;
}

}  // namespace quillon
