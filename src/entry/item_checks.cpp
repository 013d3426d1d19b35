/*
 * Gives verdicts on order-screen entries without reading keys or drawing. Typed entries and kept
 * values come in separately. Stock number, quantity and date are judged here. The other fields go
 * to the shared field rules first, and a small table of required fields then turns down some
 * values those rules let through. Nothing is stored: a verdict carries the value for the caller to
 * write to the record.
 */
#include "entry/item_checks.h"

#include <algorithm>

#include "files/digits.h"

namespace quillon {

namespace {

// Five prefix places plus at least one character of sheet number. `checkStockNumber` does not test
// the length, so callers must apply this minimum through `orderScreenMinLength`.
constexpr int stockNumberMinLength = 6;
// The places of a stock number before the sheet number.
constexpr std::size_t stockPrefixPlaces = 5;

bool isStockCharacter(char c) {
  return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// What the order screen adds after a rule has run.
enum class Required {
  notSixBlanks,  // the requisitioner
  notKeptEmpty,  // a keep of an empty value is refused
};

struct RequiredField {
  Field field;
  Required required;
};

constexpr std::array<RequiredField, 4> requiredFields{{
    {Field::requisitioner, Required::notSixBlanks},
    {Field::docId, Required::notKeptEmpty},
    {Field::routingId, Required::notKeptEmpty},
    {Field::priority, Required::notKeptEmpty},
}};

bool checkedByTheScreen(Field field) {
  return field == Field::stockNumber || field == Field::quantity || field == Field::julianDate;
}

}  // namespace

std::string storedStockNumber(std::string_view typed) {
  std::string stored(typed);
  // The bound keeps short texts in range. Blanks from the sixth place on stay: "12 AB 3" becomes
  // "12XAB 3".
  for (std::size_t i = 0; i < std::min(stockPrefixPlaces, stored.size()); ++i) {
    if (stored[i] == ' ') stored[i] = 'X';
  }
  return stored;
}

FieldVerdict checkStockNumber(std::string_view entry) {
  if (!std::all_of(entry.begin(), entry.end(), isStockCharacter)) return {false, {}};
  return {true, storedStockNumber(entry)};
}

FieldVerdict checkQuantity(std::string_view entry) {
  // The width must match exactly, so "00012" passes and "12" is refused.
  const bool fiveDigits =
      entry.size() == static_cast<std::size_t>(widthOf(Field::quantity)) && allDigits(entry);
  return {fiveDigits, fiveDigits ? std::string(entry) : std::string()};
}

FieldVerdict checkOrderDate(std::string_view entry, const JulianToday& today) {
  const bool valid =
      !entry.empty() && allDigits(entry) && !checkJulianDate(entry, today.year2, today.yearDigit);
  return {valid, valid ? std::string(entry) : std::string()};
}

bool orderScreenTakes(Field field, std::string_view value, bool entered) {
  const auto found = std::find_if(requiredFields.begin(), requiredFields.end(),
                                  [&](const RequiredField& f) { return f.field == field; });
  if (found == requiredFields.end()) return true;
  switch (found->required) {
    case Required::notSixBlanks:
      return value != std::string(6, ' ');
    case Required::notKeptEmpty:
      // A typed entry has already met the rule's check, which outside defaults mode refuses blanks
      // for these fields. A keep skips that check, so the value itself is tested.
      return entered || !isBlank(value);
  }
  return true;
}

FieldVerdict checkOrderScreenEntry(Field field, std::string_view entry,
                                   const RuleSettings& settings) {
  switch (field) {
    case Field::stockNumber:
      return checkStockNumber(entry);
    case Field::quantity:
      return checkQuantity(entry);
    case Field::julianDate:
      return checkOrderDate(entry, settings.today);
    default:
      break;
  }
  FieldVerdict verdict = checkFieldEntry(field, entry, settings);
  // Six blanks pass the requisitioner's full-width check and are refused only here; the verdict
  // still carries them as its value.
  verdict.accepted = verdict.accepted && orderScreenTakes(field, verdict.value, true);
  return verdict;
}

FieldVerdict keepOnOrderScreen(Field field, std::string_view value, const RuleSettings& settings) {
  switch (field) {
    case Field::stockNumber:
      return {false, {}};
    case Field::quantity:
    case Field::julianDate:
      return {!isBlank(value), std::string(value)};
    default:
      break;
  }
  // A requisitioner of, say, four characters is judged as an empty entry, so it is refused with an
  // empty value.
  if (!ruleKeeps(field, value)) return checkOrderScreenEntry(field, "", settings);
  return {orderScreenTakes(field, value, false), std::string(value)};
}

const std::array<std::string_view, 3>& orderScreenHelp(Field field) {
  switch (field) {
    case Field::stockNumber:
      return stockNumberHelp;
    case Field::quantity:
      return quantityHelp;
    case Field::julianDate:
      return dateHelp;
    default:
      return fieldRuleHelp(field);
  }
}

int orderScreenMinLength(Field field) {
  // Must come before the next test, which also matches the stock number and would give 0.
  if (field == Field::stockNumber) return stockNumberMinLength;
  if (checkedByTheScreen(field)) return 0;
  return fieldRuleMinLength(field);
}

}  // namespace quillon
