#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillon::testing {

// A header file's bytes: each text between double quotes on its own line.
inline std::string headerFileBytes(const std::vector<std::string>& fields) {
  std::string bytes;
  for (const auto& field : fields) bytes += "\"" + field + "\"\r\n";
  return bytes;
}

// A screen row as it should read: texts at their columns, blanks between,
// trailing blanks removed (as MemoryConsole::row gives it).
inline std::string rowWith(const std::vector<std::pair<int, std::string>>& texts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

inline std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

}  // namespace quillon::testing
