#include "command_line/order_files.h"

#include <algorithm>
#include <tuple>

#include "command_line/command_session.h"
#include "core/attempt.h"
#include "files/digits.h"
#include "files/julian_date.h"
#include "files/typed_names.h"
#include "ui/field_editor.h"

namespace quillon {

namespace {

constexpr std::string_view extension = ".ORD";
constexpr int typedNameLength = 7;

// How old an order file is by its name: years back, then day of the year
// (later is younger); names without a date come last.
std::tuple<bool, int, int, std::string> ageOf(const std::string& name, const JulianToday& today) {
  const std::string_view date = std::string_view(name).substr(3, 4);
  if (date.size() != 4 || !allDigits(date)) return {true, 0, 0, name};
  const int yearsBack = (today.yearDigit - (date[0] - '0') + 10) % 10;
  return {false, -yearsBack, digitsValue(date.substr(1)), name};
}

}  // namespace

std::optional<std::string> orderFileArgument(std::string_view argument) {
  if (argument.size() == typedNameLength + extension.size()) {
    const auto typedExtension = typedEntry(argument.substr(typedNameLength), 4, 4);
    if (!typedExtension || *typedExtension != extension) return std::nullopt;
    argument = argument.substr(0, typedNameLength);
  }
  const auto typed = typedEntry(argument, typedNameLength, typedNameLength);
  if (!typed || typed->size() != typedNameLength || !isTypedOrderName(*typed)) return std::nullopt;
  return *typed + std::string(extension);
}

std::vector<std::string> orderFilesOldestFirst(Context& ctx) {
  std::vector<std::string> names = attempt(ctx, [&] { return ctx.files.list("MAP*.ORD"); });
  const JulianToday today = julianToday(ctx.clock);
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return ageOf(a, today) < ageOf(b, today);
  });
  return names;
}

std::vector<std::string> namedOrderFiles(Context& ctx, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return orderFilesOldestFirst(ctx);
  std::vector<std::string> names;
  for (const std::string& argument : arguments) {
    const auto name = orderFileArgument(argument);
    if (!name) throw CommandMisused{"\"" + argument + "\" names no order file (MAPyddd.ORD)"};
    if (!probeFile(ctx, *name) || !ctx.state.fileFound) {
      throw CommandRefused{*name + ": File Not in Current Directory"};
    }
    names.push_back(*name);
  }
  return names;
}

}  // namespace quillon
