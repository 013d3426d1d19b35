#pragma once

#include <filesystem>

#include "platform/system/posix_file_system.h"
#include "support/temp_folder.h"

namespace quillon::testing {

// A folder that was there when the program started and has gone since.
struct GoneFolder {
  TempFolder parent;
  std::filesystem::path path = parent.path() / "GONE";
  PosixFileSystem files{path};
  GoneFolder() {
    std::filesystem::create_directory(path);
    std::filesystem::remove(path);
  }
};

}  // namespace quillon::testing
