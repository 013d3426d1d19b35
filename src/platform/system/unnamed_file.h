#pragma once

#include <string>

namespace quillon {

// A new file in the folder that has no name there from the start
// (O_TMPFILE), so it is gone when it is closed and no kill of the program
// leaves it behind; where the file system knows no such files, created
// under a private name that is removed at once. Open for reading and
// writing, with the mode a new file gets. -1 with errno set when it cannot
// be made.
int createUnnamedFile(const std::string& folder);

// Only the unnamed file of O_TMPFILE, which can be given a name later
// (linkat); -1 with errno set where the file system has none (EOPNOTSUPP,
// or EISDIR on an old kernel) or the folder cannot take a file.
int createLinkableFile(const std::string& folder);

// Whether a failure of createLinkableFile says only that the file system
// has no such files.
bool noLinkableFiles(int systemError);

// The system's folder for temporary files: $TMPDIR when it names an
// absolute folder, else /tmp.
std::string temporaryFolder();

}  // namespace quillon
