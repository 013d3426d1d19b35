/*
 * Gets a file with no name from the kernel or, where the file system has none, creates a named one
 * and unlinks it while open.
 */
#include "platform/system/unnamed_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quillon {

int createLinkableFile(const std::string& folder) {
#ifdef O_TMPFILE
  // With mode 0666 the file gets what the umask lets a new file have.
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
#else
  (void)folder;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

bool noLinkableFiles(int systemError) {
  return systemError == EOPNOTSUPP || systemError == EISDIR || systemError == EINVAL;
}

int createUnnamedFile(const std::string& folder) {
  const int fd = createLinkableFile(folder);
  if (fd >= 0 || !noLinkableFiles(errno)) return fd;
  // mkostemp overwrites the six X's in place, so afterwards this string holds the real name that
  // unlink needs.
  std::string pattern = folder + "/quillon-spool-XXXXXX";
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(pattern.c_str());
  return named;
}

std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  // An empty or relative TMPDIR, such as "tmp", counts as unset and gives /tmp.
  return folder && folder[0] == '/' ? std::string(folder) : std::string("/tmp");
}

}  // namespace quillon
