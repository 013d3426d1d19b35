#pragma once

#include <string>

#include "platform/system/unique_fd.h"

namespace quillon {

// A new file that takes the place of the file at `path` in one step, so
// that the path holds either the whole new file or the old one as it was:
// it is created afresh beside the path under a name of its own (never
// through a link), with the mode a new file gets, and renamed over the path
// once it is complete; one that goes away before that is removed.
class ReplacingFile {
 public:
  // Throws Failure 61 when the disk is full and `cannotCreate` for any other
  // fault (a folder that is missing or may not be written); a path that the
  // file cannot be renamed over is that fault too.
  ReplacingFile(std::string path, int cannotCreate);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  // Empties the file, for a new file drawn again from its start.
  void empty();
  // Flushes the file to the disk, renames it over the path and flushes the
  // folder. Throws Failure 61 when the disk is full, 57 when a flush fails;
  // called again after a fault it goes on from the step that failed.
  void replace();
  // Whether the file has taken the path's place.
  bool replaced() const { return replaced_; }

 private:
  std::string path_;
  int cannotCreate_;
  std::string name_;
  UniqueFd fd_;
  bool replaced_ = false;
};

}  // namespace quillon
