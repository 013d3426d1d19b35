#include "platform/system/agency_setting.h"

#include <gtest/gtest.h>

#include "files/agency_file.h"
#include "support/temp_folder.h"

namespace quillon {
namespace {

using testing::TempFolder;

std::string faultOf(const char* setting, const std::string& installed) {
  try {
    agencySettingsFor(setting, installed);
  } catch (const AgencyFileFault& fault) {
    return fault.what();
  }
  return "no fault";
}

TEST(AgencySetting, WithoutEitherFileTheValuesSupplied) {
  TempFolder folder;
  const std::string installed = (folder.path() / "agency.toml").string();
  EXPECT_EQ(agencySettingsFor(nullptr, installed), AgencySettings{});
  EXPECT_EQ(agencySettingsFor("", installed), AgencySettings{});
}

TEST(AgencySetting, TheInstalledFileElseTheOneNamed) {
  TempFolder folder;
  folder.write("agency.toml", "error_reports.office = \"INSTALLED\"\n");
  folder.write("office.toml", "error_reports.office = \"NAMED\"\n");
  const std::string installed = (folder.path() / "agency.toml").string();
  const std::string named = (folder.path() / "office.toml").string();
  EXPECT_EQ(agencySettingsFor(nullptr, installed).errorReportOffice, "INSTALLED");
  EXPECT_EQ(agencySettingsFor(named.c_str(), installed).errorReportOffice, "NAMED");
}

// A file named that is not there, or cannot be read, is a fault; so is an
// installed one that cannot be read (a folder here), and a fault of its
// values names the file.
TEST(AgencySetting, AFileThatCannotBeReadIsAFault) {
  TempFolder folder;
  const std::string installed = (folder.path() / "agency.toml").string();
  const std::string missing = (folder.path() / "missing.toml").string();
  EXPECT_EQ(faultOf(missing.c_str(), installed),
            missing + ": cannot be read (No such file or directory)");
  std::filesystem::create_directory(folder.path() / "agency.toml");
  EXPECT_EQ(faultOf(nullptr, installed), installed + ": cannot be read (Is a directory)");
  folder.write("bad.toml", "\nfax = \"1\"\n");
  const std::string bad = (folder.path() / "bad.toml").string();
  EXPECT_EQ(faultOf(bad.c_str(), installed),
            bad + ", line 2: unknown key fax; the keys are given in quillon(1), FILES");
}

}  // namespace
}  // namespace quillon
