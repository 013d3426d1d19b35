/*
 * Chooses the settings file, reads it whole and passes its text on with its path, so that faults
 * can name the file. The defaults come back only when no file is named and the installed one does
 * not exist.
 */
#include "platform/system/agency_setting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/agency_file.h"
#include "platform/system/unique_fd.h"

namespace quillon {

namespace {

// A settings file is a few lines; one past this is not one.
constexpr std::size_t largestFile = 64 * 1024;

[[noreturn]] void cannotRead(const std::string& path, int error) {
  throw AgencyFileFault(path + ": cannot be read (" + std::strerror(error) + ")");
}

std::string fileText(const std::string& path) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) cannotRead(path, errno);
  std::string text;
  char block[8192];
  for (;;) {
    const ssize_t got = ::read(file.get(), block, sizeof block);
    // A signal came before any byte was read, so nothing is lost by reading again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) cannotRead(path, errno);
    if (got == 0) return text;
    text.append(block, static_cast<std::size_t>(got));
    // Checked after each block, so even an endless device is given up at most one block past the
    // limit.
    if (text.size() > largestFile) cannotRead(path, EFBIG);
  }
}

}  // namespace

AgencySettings agencySettingsFor(const char* setting, const std::string& installedPath) {
  if (setting != nullptr && setting[0] != '\0') {
    const std::string path = setting;
    return agencySettingsFrom(fileText(path), path);
  }
  // Only ENOENT counts as absent. After another error, such as EACCES, the read below is still
  // tried, and its failure is reported rather than hidden behind the defaults.
  if (::access(installedPath.c_str(), F_OK) != 0 && errno == ENOENT) return {};
  return agencySettingsFrom(fileText(installedPath), installedPath);
}

AgencySettings agencySettingsFromEnvironment() {
  return agencySettingsFor(std::getenv("QUILLON_AGENCY"));
}

}  // namespace quillon
