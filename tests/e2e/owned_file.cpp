/*
 * Claims the path with an exclusive create, writes the bytes in one call and unlinks the file on
 * destruction.
 */
#include "e2e/owned_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace quillon::testing {

OwnedFile::OwnedFile(std::filesystem::path path, const std::string& bytes)
    : path_(std::move(path)) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot make " + path_.string() + " afresh");
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // A constructor that throws gets no destructor call, so a partly written file has to go here.
  if (::close(fd) != 0 || !written) {
    ::unlink(path_.c_str());
    throw std::runtime_error("cannot write " + path_.string());
  }
}

OwnedFile::~OwnedFile() {
  ::unlink(path_.c_str());
}

}  // namespace quillon::testing
