#pragma once

#include <filesystem>
#include <string>

namespace quillon::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The names of the files in the folder, sorted, but for the folder's lock
  // file, which every change of a file leaves behind.
  std::string names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace quillon::testing
