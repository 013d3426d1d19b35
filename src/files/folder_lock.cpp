#include "files/folder_lock.h"

#include "core/failure.h"

namespace quillon {

std::unique_ptr<FolderLock> lockFolderFor(FileSystem& files, const std::string& doing,
                                          const std::string& fileName) {
  try {
    return files.lockFolder();
  } catch (const Failure& failure) {
    throw failure.inStep(doing, fileName);
  }
}

}  // namespace quillon
