/*
 * Checks how agency settings turn into the text of agency.toml and back again. The tests work on
 * strings alone, and the file name is passed along for the messages. A default AgencySettings
 * stands for the values supplied with the program: reading starts from those and replaces what the
 * text sets. Text that is refused raises AgencyFileFault, whose message a helper returns so that a
 * table of bad texts can be compared with the exact wording.
 */
#include "files/agency_file.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// Gives the message of the refusal, or "no fault" for text that was accepted, which matches none
// of the messages in the table. An exception of another type passes through and fails the test.
std::string faultOf(const std::string& text) {
  try {
    agencySettingsFrom(text, "agency.toml");
  } catch (const AgencyFileFault& fault) {
    return fault.what();
  }
  return "no fault";
}

TEST(AgencyFile, TheInstalledFileHoldsTheValuesSuppliedWithTheProgram) {
  const std::string text = agencyFileText(AgencySettings{});
  EXPECT_EQ(agencySettingsFrom(text, "agency.toml"), AgencySettings{});
  // The line breaks in the search text tie the match to a whole line, so a heading or key that was
  // commented out would not count.
  EXPECT_NE(text.find("\n[routing]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\npacific_office = \"ZEBOFF PACIFIC HONOLULU HI//SDS//\"\n"),
            std::string::npos)
      << text;
  // Every value supplied fits its width.
  AgencySettings supplied;
  // A value is handed over as a list of lines, so the postal address is measured line by line and
  // not as one long text.
  for (const AgencyValue& value : agencyValues) {
    for (const std::string& line : value.of(supplied)) {
      EXPECT_LE(line.size(), value.width) << value.key;
    }
  }
}

TEST(AgencyFile, AnEmptyFileKeepsEveryValueSupplied) {
  EXPECT_EQ(agencySettingsFrom("", "agency.toml"), AgencySettings{});
  // A file of comments alone sets nothing and must read like an empty one.
  EXPECT_EQ(agencySettingsFrom("# nothing set\n", "agency.toml"), AgencySettings{});
}

// What a file sets replaces the value supplied; the rest stay, in tables
// or with dotted keys alike.
TEST(AgencyFile, ValuesSetReplaceThoseSupplied) {
  // The depot is written in single quotes, the literal strings of TOML, and the office in double
  // quotes; both forms have to be read.
  const AgencySettings read = agencySettingsFrom(
      "[routing]\n"
      "pacific_office = \"ZEBOFF PACIFIC GUAM//SDS//\"\n"
      "theater_map_depot = '" +
          std::string(43, 'D') +
          "'\n"
          "[assistance]\n"
          "postal_address = [\"Map Office\", \"1 Main Street\"]\n",
      "agency.toml");
  // This starts from the supplied values, so the final comparison also catches a key that was
  // changed without being in the text.
  AgencySettings expected;
  expected.pacificOfficeAddress = "ZEBOFF PACIFIC GUAM//SDS//";
  expected.theaterMapDepotAddress = std::string(43, 'D');
  // The list replaces the whole address: two lines given leave the third and fourth blank, and no
  // supplied line shows through.
  expected.postalAddress = {"Map Office", "1 Main Street", "", ""};
  EXPECT_EQ(read, expected);
  // Here the key is written with its table's name and a dot, with no heading above it.
  EXPECT_EQ(
      agencySettingsFrom("error_reports.office = \"ZEB-ERR\"\n", "agency.toml").errorReportOffice,
      "ZEB-ERR");
}

// The file written from any settings reads back as they are: the lines of
// the address in their places, blank ones among them.
TEST(AgencyFile, AWrittenFileReadsBackUnchanged) {
  AgencySettings settings;
  // The quotation marks and the backslash must be escaped in the written text to survive the trip.
  // The blank first line shows that the other lines keep their places and do not move up.
  settings.postalAddress = {"", "Map Office \"North\"", "C:\\MAPS", ""};
  settings.messageAddress = "A//B//";
  EXPECT_EQ(agencySettingsFrom(agencyFileText(settings), "agency.toml"), settings);
  // Four blank lines are a setting too and must not be read as an address left out.
  settings.postalAddress = {"", "", "", ""};
  EXPECT_EQ(agencySettingsFrom(agencyFileText(settings), "agency.toml"), settings);
}

// Each refusal is one line: the file, the line, the key and its limit.
TEST(AgencyFile, EachFaultNamesTheFileTheLineTheKeyAndTheLimit) {
  struct Case {
    const char* name;
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {"an unknown key", "[routing]\npacific_office = \"X\"\nfax = \"1\"\n",
       "agency.toml, line 3: unknown key routing.fax; the keys are given in quillon(1), FILES"},
      {"an unknown table", "\n[offices]\nrt1 = \"X\"\n",
       "agency.toml, line 2: unknown key offices; the keys are given in quillon(1), FILES"},
      {"a dotted key inside another table", "[assistance]\nerror_reports.office = \"X\"\n",
       "agency.toml, line 2: unknown key assistance.error_reports; the keys are given in "
       "quillon(1), FILES"},
      {"a key outside its table", "pacific_office = \"X\"\n",
       "agency.toml, line 1: unknown key pacific_office; the keys are given in quillon(1), FILES"},
      {"too long", "[routing]\n\npacific_office = \"" + std::string(44, 'P') + "\"\n",
       "agency.toml, line 3: routing.pacific_office is 44 characters long, at most 43"},
      {"a line of the address too long",
       "assistance.postal_address = [\"A\",\n  \"" + std::string(57, 'B') + "\"]\n",
       "agency.toml, line 2: assistance.postal_address is 57 characters long, at most 56"},
      {"a number", "[assistance]\ntoll_free_phone = 18005550190\n",
       "agency.toml, line 2: assistance.toll_free_phone must be text in double quotes, at most "
       "38 characters"},
      {"a table for a text", "[routing.pacific_office]\nname = \"X\"\n",
       "agency.toml, line 1: routing.pacific_office must be text in double quotes, at most 43 "
       "characters"},
      {"a text for the address", "assistance.postal_address = \"Map Office\"\n",
       "agency.toml, line 1: assistance.postal_address must be a list of up to 4 texts in "
       "double quotes, each at most 56 characters"},
      {"five lines of address", "assistance.postal_address = [\"1\", \"2\", \"3\", \"4\", \"5\"]\n",
       "agency.toml, line 1: assistance.postal_address must be a list of up to 4 texts in "
       "double quotes, each at most 56 characters"},
      {"a letter outside ASCII", "error_reports.office = \"Z\xC3\x9C\"\n",
       "agency.toml, line 1: a control character or one outside ASCII; the file is printable "
       "ASCII"},
      {"a line break", "error_reports.office = \"A\\nB\"\n",
       "agency.toml, line 1: error_reports.office holds a character that is not printable "
       "ASCII; it must be text in double quotes, at most 25 characters"},
      {"a line break in a key", "\"fax\\nno\" = \"1\"\n",
       "agency.toml, line 1: unknown key fax no; the keys are given in quillon(1), FILES"},
      {"a control character", "# the agency\n[\x02",
       "agency.toml, line 2: a control character or one outside ASCII; the file is printable "
       "ASCII"},
      {"a table without a name", "[routing]\n [ &Z]\n",
       "agency.toml, line 2: not TOML: a table's name must follow \"[\""},
      {"not TOML", "[routing]\npacific_office = \n",
       "agency.toml, line 2: not TOML: Error while parsing key-value pair: expected value, saw "
       "'\\n'"},
  };
  for (const Case& c : cases) EXPECT_EQ(faultOf(c.text), c.fault) << c.name;
}

}  // namespace
}  // namespace quillon
