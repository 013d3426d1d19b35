// The manual page as installed (doc/quillon.1 with the build's version
// filled in): it passes the manual page checkers, has the sections a user
// looks for, names every file and environment variable of the program, and
// explains under ERROR CODES every number the program knows, with the text
// the error screen shows for it.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/header_records.h"
#include "files/requisition_definition.h"
#include "shell/error_screen.h"
#include "support/rig.h"

namespace quillon {
namespace {

const std::filesystem::path sourceDir = QUILLON_SOURCE_DIR;
const std::filesystem::path manualPage = QUILLON_MANUAL_PAGE;

std::string readSource(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of a section, from its .SH line to the next one.
std::vector<std::string> section(const std::string& name) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const auto& line : linesOf(readSource(manualPage))) {
    if (line.rfind(".SH", 0) == 0) {
      std::string title = line.substr(line.find_first_not_of(' ', 3));
      if (title.size() >= 2 && title.front() == '"') title = title.substr(1, title.size() - 2);
      inside = title == name;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The entries of ERROR CODES: each ".TP" followed by ".B number", with the
// lines of its explanation.
std::map<int, std::string> errorCodeEntries() {
  std::map<int, std::string> entries;
  const std::vector<std::string> lines = section("ERROR CODES");
  const std::regex tag("\\.B ([0-9]+)");
  int current = -1;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    std::smatch match;
    if (lines[at] == ".TP" && at + 1 < lines.size() &&
        std::regex_match(lines[at + 1], match, tag)) {
      current = std::stoi(match[1].str());
      entries[current];
      ++at;
      continue;
    }
    if (current >= 0) entries[current] += lines[at] + "\n";
  }
  return entries;
}

// The numbers of the program's errors namespace, read from its source so
// that a number added there and not to the manual fails here.
std::map<std::string, int> errorNumbersOfTheProgram() {
  std::map<std::string, int> numbers;
  const std::string source = readSource(sourceDir / "src" / "core" / "failure.h");
  const std::size_t start = source.find("namespace errors {");
  const std::size_t end = source.find("}  // namespace errors");
  const std::string block = source.substr(start, end - start);
  const std::regex constant("inline constexpr int ([A-Za-z]+) = ([0-9]+);");
  for (auto it = std::sregex_iterator(block.begin(), block.end(), constant);
       it != std::sregex_iterator(); ++it) {
    numbers[(*it)[1].str()] = std::stoi((*it)[2].str());
  }
  return numbers;
}

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a shell command line, taking its standard output and error together.
CommandResult run(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    result.output.append(buffer.data(), got);
  }
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

bool installed(const std::string& program) {
  return run("command -v " + program + " >/dev/null").status == 0;
}

TEST(ManualPage, MandocFindsNothingToMend) {
  if (!installed("mandoc")) {
    GTEST_SKIP() << "mandoc is not installed; scripts/ensure-deps.sh mandoc installs it";
  }
  // In lint mode mandoc reports style, warnings and errors alike.
  const CommandResult lint = run("mandoc -T lint '" + manualPage.string() + "'");
  EXPECT_EQ(lint.output, "");
  EXPECT_EQ(lint.status, 0);
}

TEST(ManualPage, GroffFormatsItWithoutWarnings) {
  if (!installed("groff")) GTEST_SKIP() << "groff is not installed (it comes with man-db)";
  const CommandResult format = run("groff -man -ww -z -Tutf8 '" + manualPage.string() + "'");
  EXPECT_EQ(format.output, "");
  EXPECT_EQ(format.status, 0);
}

TEST(ManualPage, HasTheSectionsAUserLooksFor) {
  for (const char* name :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FIRST STEPS", "KEYS", "FILES", "ENVIRONMENT",
        "PRINTING", "MAIL", "COMMANDS", "EXIT STATUS", "ERROR CODES"}) {
    EXPECT_FALSE(section(name).empty()) << name;
  }
}

TEST(ManualPage, ItsVersionIsTheProgramsVersion) {
  const std::string firstLine = linesOf(readSource(manualPage)).at(0);
  EXPECT_NE(firstLine.find(std::string("\"QUILLON ") + QUILLON_VERSION + "\""), std::string::npos)
      << firstLine;
}

TEST(ManualPage, NamesEveryFileAndEveryEnvironmentVariable) {
  const std::string files = joined(section("FILES"));
  const std::vector<std::string> names{requisitionDefinitionFileName, AutodinHeader::fileName,
                                       Sf344Header::fileName, SalesAgentHeader::fileName,
                                       "LPT1.PRN"};
  for (const std::string& name : names) {
    EXPECT_NE(files.find(".B " + name + "\n"), std::string::npos) << name;
  }
  // The names with a part to fill in: that part in italics.
  for (const char* name : {".BI MAP JJJJ .ORD\n", ".BI MAP JJJJ .TMP\n", ".IB NAME .NEW\n"}) {
    EXPECT_NE(files.find(name), std::string::npos) << name;
  }
  const std::string environment = joined(section("ENVIRONMENT"));
  for (const char* variable : {"QUILLON_PRINTER", "QUILLON_MAIL", "QUILLON_MAIL_TO",
                               "QUILLON_MAIL_FROM", "NO_COLOR", "TZ", "TERM"}) {
    EXPECT_NE(environment.find(".B " + std::string(variable) + "\n"), std::string::npos)
        << variable;
  }
}

TEST(ManualPage, ExplainsEveryErrorNumberOfTheProgramAndNoOther) {
  const auto entries = errorCodeEntries();
  std::set<int> known;
  for (const auto& [name, number] : errorNumbersOfTheProgram()) {
    known.insert(number);
    const auto entry = entries.find(number);
    ASSERT_NE(entry, entries.end()) << "errors::" << name << " (" << number << ")";
    EXPECT_GT(entry->second.size(), 40u) << number << " has hardly an explanation";
  }
  EXPECT_GE(known.size(), 18u);  // the namespace was read
  for (const auto& [number, text] : entries) EXPECT_TRUE(known.count(number)) << number;
}

TEST(ManualPage, GivesTheScreensTextOfEveryNumberThatHasOne) {
  for (const auto& [number, entry] : errorCodeEntries()) {
    if (const auto text = errorText(number)) {
      EXPECT_EQ(entry.find("\\(dq" + std::string(*text) + "\\(dq"), 0u) << number << ":\n" << entry;
    }
  }
}

TEST(ManualPage, TellsForADamagedSettingsFileWhichFileAndHowToRepairIt) {
  const auto entries = errorCodeEntries();
  for (const int number : {errors::inputPastEnd, errors::badFileData}) {
    const std::string& entry = entries.at(number);
    EXPECT_NE(entry.find("The location names the file"), std::string::npos) << number;
    EXPECT_NE(entry.find("reading REQDEF.DAT"), std::string::npos) << number;
    EXPECT_NE(entry.find("option 4"), std::string::npos) << number;
    EXPECT_NE(entry.find("remove"), std::string::npos) << number;
  }
}

// The error screen sends the operator to this page and its section.
TEST(ManualPage, TheErrorScreenPointsToASectionThatExists) {
  testing::Rig rig;
  rig.console.press({"R"});
  rig.errorScreen.handleFailure(rig.ctx, Failure(errors::diskFull), 1);
  const std::string reference = rig.console.row(5);
  EXPECT_NE(reference.find("ERROR CODES"), std::string::npos) << reference;
  EXPECT_NE(reference.find("man quillon"), std::string::npos) << reference;
  EXPECT_FALSE(section("ERROR CODES").empty());
}

// F1 goes back on some screens and not on others; a user who takes it for a
// back window where there is none stores what was typed in place of the
// line shown. The manual's KEYS and README's keys say, screen by screen
// (named by their titles), what it does.
TEST(ManualPage, SaysWhatF1DoesOnEachScreen) {
  const std::string readme = readSource(sourceDir / "README.md");
  const std::size_t keysStart = readme.find("## Keys");
  ASSERT_NE(keysStart, std::string::npos);
  const std::pair<const char*, std::string> texts[] = {
      {"KEYS", joined(section("KEYS"))},
      {"README", readme.substr(keysStart, readme.find("\n## ", keysStart + 1) - keysStart)},
  };
  for (const auto& [name, text] : texts) {
    for (const char* screen : {"ORDER SCREEN", "EDIT OR DELETE ITEM SCREEN",
                               "HEADERS AND FOOTERS SCREEN", "DEFAULT REQUISITION VALUES"}) {
      EXPECT_NE(text.find(screen), std::string::npos) << name << ": " << screen;
    }
    EXPECT_NE(text.find("no back window"), std::string::npos) << name;
    EXPECT_EQ(text.find("back to the previous field ("), std::string::npos) << name;
    EXPECT_EQ(text.find("Back to the previous field.\n"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace quillon
