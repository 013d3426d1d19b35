#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/print_fixtures.h"
#include "ui/memory_console.h"

namespace quillon::testing {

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

inline void pressEnter(MemoryConsole& console, int times) {
  for (int i = 0; i < times; ++i) console.press(Key::enter);
}

// The keys of a first run of the default requisition values screen with no
// "REQDEF.DAT": every value and flag entered, with three refusals (the
// requisitioner and the document identifier are required, "X" is no flag).
inline void pressFirstRunValues(MemoryConsole& console) {
  const Key enter = Key::enter;
  console.press({enter,    "W12345", enter, "y",  // requisitioner, flag asked again
                 enter,    "A0D",    "n",         // document identifier: minimum 3
                 "RT1",    "N",                   // routing identifier
                 "0",      "X",      "N",         // media and status
                 "EA",     "N",                   // unit of issue
                 "0001",                          // serial: no flag
                 "R",      "N",                   // demand code
                 "      ", "N",                   // supplementary address: blanks empty it
                 enter,    "N",                   // signal code: empty
                 "NS",     "Y",                   // fund code
                 enter,    "N",                   // project code: empty
                 "15",     "Y",                   // priority
                 "   ",    "N",                   // required delivery date: blanks empty it
                 "2B",     "N",                   // advice code
                 "F",      "N"});                 // management code
}
inline constexpr int firstRunValuesBells = 4;

// "REQDEF.DAT" as the first run above writes it.
inline std::string firstRunRequisitionFile(int outputFormat) {
  return std::to_string(outputFormat) +
         "\r\n"
         "\"W12345\",1\r\n"
         "\"A0D\",0\r\n"
         "\"RT1\",0\r\n"
         "\"0\",0\r\n"
         "\"EA\",0\r\n"
         "\"0001\",1\r\n"
         "\"R\",0\r\n"
         "\"\",0\r\n"
         "\"\",0\r\n"
         "\"NS\",1\r\n"
         "\"\",0\r\n"
         "\"15\",1\r\n"
         "\"\",0\r\n"
         "\"2B\",0\r\n"
         "\"F\",0\r\n";
}

// Keys that keep every value and flag of the values screen when its file exists.
inline constexpr int valuesScreenKeeps = 15 + 14;

}  // namespace quillon::testing
