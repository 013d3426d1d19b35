#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "support/forwarding_file_system.h"

namespace quillon::testing {

// The rig's files, changed by "another copy" of the program just before
// this copy takes the folder lock for the n-th time (counted from 1): the
// moments at which a change of the other copy can fall between two of this
// copy's steps.
class SharedFolder : public ForwardingFileSystem {
 public:
  SharedFolder(FileSystem& real, std::map<int, std::function<void()>> otherCopy)
      : ForwardingFileSystem(real), otherCopy_(std::move(otherCopy)) {}
  std::unique_ptr<FolderLock> lockFolder() override {
    const auto change = otherCopy_.find(++locks_);
    if (change != otherCopy_.end()) change->second();
    return real_.lockFolder();
  }

 private:
  std::map<int, std::function<void()>> otherCopy_;
  int locks_ = 0;
};

}  // namespace quillon::testing
