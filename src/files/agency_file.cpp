#include "files/agency_file.h"

#include <stdexcept>

// The TOML library is used as headers alone: the program needs no library
// of it at run time.
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
// toml++ 3.3 checks its own assumptions with assertions that some files
// break (found by fuzzing), and in a build without assertions it would go
// on from them as if they held. Here a broken one is a file refused, in
// every build.
namespace quillon::toml_check {
struct BrokenAssumption : std::logic_error {
  using std::logic_error::logic_error;
};
[[noreturn]] inline void broken(const char* assumption) {
  throw BrokenAssumption(assumption);
}
}  // namespace quillon::toml_check
#define TOML_ASSERT(expr) ((expr) ? static_cast<void>(0) : ::quillon::toml_check::broken(#expr))
#pragma push_macro("NDEBUG")
#undef NDEBUG
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

#include <algorithm>
#include <optional>
#include <vector>

namespace quillon {

namespace {

constexpr std::size_t addressLines = std::tuple_size_v<decltype(AgencySettings::postalAddress)>;

const AgencyValue* valueOf(std::string_view key) {
  const auto found = std::find_if(agencyValues.begin(), agencyValues.end(),
                                  [&](const AgencyValue& value) { return value.key == key; });
  return found == agencyValues.end() ? nullptr : &*found;
}

// Reads one file: each fault names the file and the line.
class Reading {
 public:
  Reading(const std::string& fileName, AgencySettings& settings)
      : fileName_(fileName), settings_(settings) {}

  // One line, whatever a key or the parser's description holds.
  [[noreturn]] void fault(const toml::source_region& where, const std::string& said) const {
    std::string line = fileName_ + ", line " + std::to_string(where.begin.line) + ": " + said;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    throw AgencyFileFault(line);
  }

  // Every key of the file, those of its tables by their dotted names.
  void readTable(const toml::table& table, const std::string& prefix) {
    for (auto&& [key, node] : table) {
      const std::string name = prefix + std::string(key.str());
      const AgencyValue* value = valueOf(name);
      if (value != nullptr) {
        readValue(*value, node);
      } else if (node.is_table() && prefix.empty() && isTableOfValues(name)) {
        readTable(*node.as_table(), name + ".");
      } else {
        fault(key.source(), "unknown key " + name + "; the keys are given in quillon(1), FILES");
      }
    }
  }

 private:
  static bool isTableOfValues(const std::string& name) {
    return std::any_of(agencyValues.begin(), agencyValues.end(),
                       [&](const AgencyValue& value) { return value.key.starts_with(name + "."); });
  }

  std::string limitOf(const AgencyValue& value) const {
    const std::string width = "at most " + std::to_string(value.width) + " characters";
    if (!value.lines) return "text in double quotes, " + width;
    return "a list of up to " + std::to_string(addressLines) + " texts in double quotes, each " +
           width;
  }

  std::string checkedText(const AgencyValue& value, const toml::node& node) const {
    const std::optional<std::string> text = node.value_exact<std::string>();
    if (!text) fault(node.source(), std::string(value.key) + " must be " + limitOf(value));
    if (std::any_of(text->begin(), text->end(), [](char c) {
          const auto byte = static_cast<unsigned char>(c);
          return byte < 0x20 || byte >= 0x7F;
        })) {
      fault(node.source(), std::string(value.key) +
                               " holds a character that is not printable ASCII; it must be " +
                               limitOf(value));
    }
    if (text->size() > value.width) {
      fault(node.source(), std::string(value.key) + " is " + std::to_string(text->size()) +
                               " characters long, at most " + std::to_string(value.width));
    }
    return *text;
  }

  void readValue(const AgencyValue& value, const toml::node& node) {
    const std::span<std::string> kept = value.of(settings_);
    if (!value.lines) {
      kept.front() = checkedText(value, node);
      return;
    }
    const toml::array* lines = node.as_array();
    if (lines == nullptr || lines->empty() || lines->size() > kept.size()) {
      fault(node.source(), std::string(value.key) + " must be " + limitOf(value));
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
      kept[i] = i < lines->size() ? checkedText(value, *lines->get(i)) : std::string();
    }
  }

  const std::string& fileName_;
  AgencySettings& settings_;
};

bool startsKey(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '"' || c == '\'';
}

// The line of a table header ("[routing]") whose name does not begin as a
// key may: toml++ 3.3 assumes that it does, and goes wrong where it does
// not, so such a header is refused before the parser sees it. Zero when
// there is none.
std::size_t badTableHeaderLine(std::string_view text) {
  std::size_t line = 1;
  for (std::size_t at = 0; at < text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view row = text.substr(at, end - at);
    at = end + 1;
    std::size_t i = row.find_first_not_of(" \t");
    if (i == std::string_view::npos || row[i] != '[') continue;
    i = row.find_first_not_of(" \t", i + 1);
    if (i != std::string_view::npos && row[i] == '[') i = row.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos || !startsKey(row[i])) return line;
  }
  return 0;
}

// A TOML basic string of printable ASCII.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result + "\"";
}

}  // namespace

AgencySettings agencySettingsFrom(std::string_view text, const std::string& fileName) {
  AgencySettings settings;
  Reading reading(fileName, settings);
  // Every value is printable ASCII, and so is the file: TOML allows no
  // control character but tab and the line ends, and toml++ 3.3 goes wrong
  // on some bytes it should refuse, so the parser is handed none.
  const auto odd = std::find_if(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte >= 0x7F;
  });
  if (odd != text.end()) {
    toml::source_region where;
    where.begin.line = static_cast<toml::source_index>(1 + std::count(text.begin(), odd, '\n'));
    reading.fault(where, "a control character or one outside ASCII; the file is printable ASCII");
  }
  if (const std::size_t line = badTableHeaderLine(text)) {
    toml::source_region where;
    where.begin.line = static_cast<toml::source_index>(line);
    reading.fault(where, "not TOML: a table's name must follow \"[\"");
  }
  toml::table table;
  try {
    table = toml::parse(text, std::string_view(fileName));
  } catch (const toml::parse_error& error) {
    reading.fault(error.source(), "not TOML: " + std::string(error.description()));
  } catch (const toml_check::BrokenAssumption&) {
    reading.fault({}, "not TOML");
  }
  reading.readTable(table, "");
  return settings;
}

std::string agencyFileText(const AgencySettings& settings) {
  AgencySettings values = settings;
  std::string text =
      "# The agency's own data for QUILLON: its customer assistance office, the\n"
      "# office programming errors are reported to, and the message addresses of\n"
      "# the AUTODIN routing table (see FILES in quillon(1)). Each value is text in\n"
      "# double quotes of printable ASCII, at most as long as its comment says; a\n"
      "# key left out keeps the value supplied with the program.\n";
  std::string table;
  for (const AgencyValue& value : agencyValues) {
    const std::string_view key = value.key;
    const std::string_view tableName = key.substr(0, key.find('.'));
    if (tableName != table) {
      table = tableName;
      text += "\n[" + table + "]\n";
    }
    text += "# " + std::string(value.meaning) + ", at most " + std::to_string(value.width) +
            " characters" + (value.lines ? " a line" : "") + "\n";
    text += std::string(key.substr(key.find('.') + 1)) + " = ";
    const std::span<std::string> kept = value.of(values);
    if (!value.lines) {
      text += quoted(kept.front()) + "\n";
      continue;
    }
    // Up to the last line that holds something, and one at least.
    std::size_t count = kept.size();
    while (count > 1 && kept[count - 1].empty()) --count;
    text += "[\n";
    for (std::size_t i = 0; i < count; ++i) text += "  " + quoted(kept[i]) + ",\n";
    text += "]\n";
  }
  return text;
}

}  // namespace quillon
