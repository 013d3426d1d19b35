// The modes of the folder's files: a new file gets 0666 less the umask,
// and a file put in place of another (a rewrite, a settings save) keeps the
// old one's mode and, where the system allows, its group. So what one
// operator of a group saves, the others can still change.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/header_files.h"
#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "support/order_fixtures.h"
#include "support/rig.h"

namespace quillon::testing {
namespace {

// Sets the umask for the life of the value.
class Umask {
 public:
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t before_;
};

struct stat statusOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) < 0) ADD_FAILURE() << "no file " << path;
  return info;
}

mode_t modeOf(const std::filesystem::path& path) {
  return statusOf(path).st_mode & 07777;
}

OrderRecord anItem(const std::string& stock) {
  return recordFromText(standardItem(stock, "00001", "0001"));
}

void appendItem(Context& ctx) {
  appendOrderRecord(ctx, todaysFile, anItem("APPENDED"));
}
void editFirstItem(Context& ctx) {
  rewriteOrderFile(ctx, todaysFile, [](const std::string&, int number) {
    if (number != 1) return RewriteDecision{};
    return RewriteDecision{RewriteAction::replace, standardItem("EDITED", "00002", "0001")};
  });
}
void deleteFirstItem(Context& ctx) {
  rewriteOrderFile(ctx, todaysFile, [](const std::string&, int number) {
    return RewriteDecision{number == 1 ? RewriteAction::drop : RewriteAction::copy, {}};
  });
}
void saveDefinition(Context& ctx) {
  writeRequisitionDefinition(ctx, format::autodin, standardDefaults(), JumpOverFlags{});
}
void saveHeader(Context& ctx) {
  writeHeaderFile(ctx, SalesAgentHeader{});
}

struct NewFile {
  const char* name;
  const char* fileName;
  std::function<void(Context&)> create;
};

const NewFile newFiles[] = {
    {"order file", "MAP8142.ORD", appendItem},
    {"requisition definition", requisitionDefinitionFileName, saveDefinition},
    {"header file", SalesAgentHeader::fileName, saveHeader},
};

TEST(FileModes, ANewFileGetsReadAndWriteForAllLessTheUmask) {
  for (const auto& file : newFiles) {
    for (const mode_t mask : {mode_t{002}, mode_t{022}, mode_t{077}}) {
      SCOPED_TRACE(std::string(file.name) + ", umask " + std::to_string(mask));
      Rig rig;
      const Umask umask(mask);
      file.create(rig.ctx);
      EXPECT_EQ(modeOf(rig.folder.path() / file.fileName), 0666 & ~mask);
    }
  }
}

struct Replacement {
  const char* name;
  const char* fileName;
  std::function<void(Context&)> replace;
};

const Replacement replacements[] = {
    {"an item edited", "MAP8142.ORD", editFirstItem},
    {"one of two items deleted", "MAP8142.ORD", deleteFirstItem},
    {"an item appended", "MAP8142.ORD", appendItem},
    {"requisition definition saved", requisitionDefinitionFileName, saveDefinition},
    {"header file saved", SalesAgentHeader::fileName, saveHeader},
};

// Whatever the umask of the copy that saves.
TEST(FileModes, AFileReplacedKeepsItsMode) {
  for (const auto& file : replacements) {
    for (const mode_t mode : {mode_t{0664}, mode_t{0640}, mode_t{0606}}) {
      SCOPED_TRACE(std::string(file.name) + ", mode " + std::to_string(mode));
      Rig rig;
      rig.folder.write(file.fileName, lineOf(standardItem("FIRST", "00001", "0001")) +
                                          lineOf(standardItem("SECOND", "00001", "0002")));
      ::chmod((rig.folder.path() / file.fileName).c_str(), mode);
      const Umask umask(077);
      file.replace(rig.ctx);
      EXPECT_EQ(modeOf(rig.folder.path() / file.fileName), mode);
    }
  }
}

constexpr gid_t officeGroup = 4242;

TEST(FileModes, AFileReplacedKeepsItsGroupWhereTheSystemAllows) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file any group";
  for (const auto& file : replacements) {
    SCOPED_TRACE(file.name);
    Rig rig;
    rig.folder.write(file.fileName, lineOf(standardItem("FIRST", "00001", "0001")) +
                                        lineOf(standardItem("SECOND", "00001", "0002")));
    ASSERT_EQ(::chown((rig.folder.path() / file.fileName).c_str(), 0, officeGroup), 0);
    file.replace(rig.ctx);
    EXPECT_EQ(statusOf(rig.folder.path() / file.fileName).st_gid, officeGroup);
  }
}

// Two operators of one office group, each a user of their own, one after
// the other in the group's folder. As the superuser the test acts as each
// of them in a process of its own, as setpriv does.
struct Operator {
  uid_t user;
  gid_t ownGroup;
  mode_t umask;
};

constexpr Operator first{4243, 4243, 002};
constexpr Operator second{4244, 4244, 002};
// An operator whose umask keeps the group from writing: the files the
// group already shares stay as they are when this one saves them.
constexpr Operator strict{4245, 4245, 022};

// Runs the steps as the operator; 0 when all of them went through,
// otherwise the number of the step that failed; -1 when the process could
// not become the operator.
int runAs(const Operator& who, const std::filesystem::path& folder,
          const std::vector<std::function<void(Context&)>>& steps) {
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {officeGroup};
    if (::setgroups(1, groups) < 0 || ::setresgid(who.ownGroup, who.ownGroup, who.ownGroup) < 0 ||
        ::setresuid(who.user, who.user, who.user) < 0) {
      ::_exit(255);
    }
    ::umask(who.umask);
    CopyOnFolder copy(folder);  // no keys: an error screen ends the process
    for (std::size_t step = 0; step < steps.size(); ++step) {
      try {
        steps[step](copy.ctx);
      } catch (...) {
        ::_exit(static_cast<int>(step) + 1);
      }
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return -2;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// The office's folder: owned by the superuser, the group's, writable by
// the group; `setgid` makes new files take the folder's group.
std::filesystem::path officeFolder(const TempFolder& temp, bool setgid) {
  ::chmod(temp.path().c_str(), 0755);
  const auto folder = temp.path() / "OFFICE";
  std::filesystem::create_directory(folder);
  if (::chown(folder.c_str(), 0, officeGroup) < 0) ADD_FAILURE() << "chown of the folder";
  ::chmod(folder.c_str(), setgid ? 02775 : 0775);
  return folder;
}

const std::vector<std::function<void(Context&)>> everyChange{
    appendItem, editFirstItem, saveDefinition, saveHeader, appendItem, deleteFirstItem,
};

TEST(FileModes, TwoOperatorsOfAGroupGoOnChangingEachOthersFiles) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "acting as two users needs the superuser (run the tests as root, as CI does)";
  }
  TempFolder temp;
  const auto folder = officeFolder(temp, true);
  const int started = runAs(first, folder, {appendItem, appendItem, saveDefinition, saveHeader});
  if (started == -1) GTEST_SKIP() << "this system does not let the test become another user";
  ASSERT_EQ(started, 0);
  EXPECT_EQ(runAs(first, folder, {editFirstItem, saveDefinition}), 0);
  EXPECT_EQ(runAs(strict, folder, everyChange), 0);
  EXPECT_EQ(runAs(second, folder, everyChange), 0);
  EXPECT_EQ(runAs(first, folder, everyChange), 0);
  for (const char* name : {"MAP8142.ORD", requisitionDefinitionFileName, SalesAgentHeader::fileName,
                           folderLockFileName}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(modeOf(folder / name), 0664u);
    EXPECT_EQ(statusOf(folder / name).st_gid, officeGroup);
  }
}

// Without the setgid bit new files take the group of whoever made them; a
// file the group shares keeps its group when a member of the group saves it.
TEST(FileModes, AFileTheGroupSharesStaysTheGroupsInAFolderWithoutSetgid) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "acting as two users needs the superuser (run the tests as root, as CI does)";
  }
  TempFolder temp;
  const auto folder = officeFolder(temp, false);
  const std::string items = lineOf(standardItem("FIRST", "00001", "0001")) +
                            lineOf(standardItem("SECOND", "00001", "0002"));
  for (const char* name : {"MAP8142.ORD", requisitionDefinitionFileName, SalesAgentHeader::fileName,
                           folderLockFileName}) {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << (name == std::string(folderLockFileName) ? "" : items);
    ASSERT_EQ(::chown(path.c_str(), 0, officeGroup), 0);
    ::chmod(path.c_str(), 0664);
  }
  const int started = runAs(first, folder, everyChange);
  if (started == -1) GTEST_SKIP() << "this system does not let the test become another user";
  EXPECT_EQ(started, 0);
  EXPECT_EQ(runAs(second, folder, everyChange), 0);
  for (const char* name : {"MAP8142.ORD", requisitionDefinitionFileName, SalesAgentHeader::fileName,
                           folderLockFileName}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(modeOf(folder / name), 0664u);
    EXPECT_EQ(statusOf(folder / name).st_gid, officeGroup);
  }
}

}  // namespace
}  // namespace quillon::testing
