#pragma once

#include <filesystem>
#include <string>

namespace quillon::testing {

// A file a test has to make outside its own folders (a setting a program
// reads only from its system folder): made afresh, never taken over from
// whoever made one of that name before, and removed when this goes away.
class OwnedFile {
 public:
  // Throws std::runtime_error when the file is there already or cannot be
  // written.
  OwnedFile(std::filesystem::path path, const std::string& bytes);
  ~OwnedFile();
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quillon::testing
