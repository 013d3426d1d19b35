/*
 * Hands each call straight to the system, leaving errno for the caller to read.
 */
#include "platform/system/folder_calls.h"

#include <unistd.h>

namespace quillon {

const dirent* SystemFolderCalls::readEntry(DIR* folder) {
  return ::readdir(folder);
}

int SystemFolderCalls::flush(int folderFd) {
  return ::fsync(folderFd);
}

}  // namespace quillon
