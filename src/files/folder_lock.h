#pragma once

#include <memory>
#include <string>

#include "core/file_system.h"

namespace quillon {

// Takes the folder lock for a change of `fileName`: a fault of the lock is
// reported as a fault of that change ("appending to MAP8142.ORD").
std::unique_ptr<FolderLock> lockFolderFor(FileSystem& files, const std::string& doing,
                                          const std::string& fileName);

}  // namespace quillon
