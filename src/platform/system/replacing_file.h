#pragma once

#include <string>

#include "platform/system/unique_fd.h"

namespace quillon {

// A new file that takes the place of the file at `path` in one step, so
// that the path holds either the whole new file or the old one as it was,
// and nothing is ever left beside it, however the program ends. A path that
// is a link is followed: the file takes the place of the file the link
// points to, in that file's folder, and the link stays.
//
// The new file has no name while it is written: an unnamed file in the
// path's folder (O_TMPFILE) that is linked in under a temporary name and
// renamed over the path once it is complete. Where the folder's file system
// has no unnamed files, it is written as an unnamed file in the temporary
// folder and copied, once complete, into a temporary in the path's folder.
// A temporary that a kill left in the moment before its rename (its name
// begins with temporaryNamePrefix) is removed by the next file of the same
// path, unless a live program still writes it.
class ReplacingFile {
 public:
  // Throws Failure 61 when the disk is full and `cannotCreate` for any other
  // fault (a folder that is missing or may not be written, a folder at the
  // path), with the path as given and what is wrong with it as the reason.
  // `unnamedBeside` false writes the file as on a folder whose file system
  // has no unnamed files.
  ReplacingFile(std::string path, int cannotCreate, bool unnamedBeside = true);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // The new file, open for writing (and reading) at any offset.
  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  // Empties the file, for a new file drawn again from its start.
  void empty();
  // Flushes the file to the disk, gives it its place at the path and
  // flushes the folder. Throws Failure 61 when the disk is full, 57 when a
  // flush fails; called again after a fault it goes on from the step that
  // failed.
  void replace();
  // Whether the file has taken the path's place.
  bool replaced() const { return replaced_; }

 private:
  // Gives the complete file a temporary name in the folder: the unnamed
  // file linked in, or else a copy of it.
  void nameTheFile();
  // Each whether the name was free.
  bool linkTheFile(const std::string& name);
  bool copyTheFile(const std::string& name);
  void removeLeftovers() const;
  [[noreturn]] void fail(int number, const std::string& doing, int systemError) const;

  std::string path_;    // as given, for the reports
  std::string target_;  // the file whose place is taken: the path, its links followed
  std::string folder_;  // the folder of the target
  int cannotCreate_;
  UniqueFd fd_;
  bool beside_ = false;  // fd_ is an unnamed file in the target's folder
  std::string named_;    // the temporary's name in the folder, while it has one
  UniqueFd copy_;        // the copy under that name, locked as long as it is written
  bool replaced_ = false;
};

// The beginning of the names that the temporaries of files of this name
// (a file name without its folder) have in their folder.
std::string temporaryNamePrefix(const std::string& fileName);

}  // namespace quillon
