// One table turns the operating system's errors into the program's error
// numbers, for the files and the printers alike.
#include "platform/system/system_errors.h"

#include <gtest/gtest.h>

#include "core/failure.h"

namespace quillon {
namespace {

struct Mapping {
  int systemError;
  const char* name;
  int number;
};

TEST(SystemErrors, EachErrorHasOneNumber) {
  const Mapping table[] = {
      {ENOENT, "ENOENT", errors::fileNotFound},
      {ENOSPC, "ENOSPC", errors::diskFull},
      {EDQUOT, "EDQUOT", errors::diskFull},
      {EFBIG, "EFBIG", errors::diskFull},
      {EROFS, "EROFS", errors::writeProtected},
      {EACCES, "EACCES", errors::writeProtected},
      {EPERM, "EPERM", errors::writeProtected},
      {EMFILE, "EMFILE", errors::tooManyFiles},
      {ENFILE, "ENFILE", errors::tooManyFiles},
      {ELOOP, "ELOOP", errors::badFileName},
      {ENAMETOOLONG, "ENAMETOOLONG", errors::badFileName},
      {EISDIR, "EISDIR", errors::badFileName},
      {ENXIO, "ENXIO", errors::deviceUnavailable},
      {ENODEV, "ENODEV", errors::deviceUnavailable},
      {EIO, "EIO", errors::deviceIoError},
      {EBUSY, "EBUSY", errors::diskNotReady},
      {ENOMEM, "ENOMEM", errors::otherSystemError},
  };
  for (const auto& m : table) EXPECT_EQ(errorNumberFor(m.systemError), m.number) << m.name;
}

// At a printer or in a spool file a fault is the printer's, except a full
// disk, which the operator can mend before Resume.
TEST(SystemErrors, APrinterFaultIsItsOwnNumberUnlessTheDiskIsFull) {
  for (const int full : {ENOSPC, EDQUOT, EFBIG}) {
    EXPECT_EQ(diskFullOr(full, errors::deviceIoError), errors::diskFull) << full;
  }
  for (const int other : {EIO, EACCES, ENOENT, EPIPE}) {
    EXPECT_EQ(diskFullOr(other, errors::deviceIoError), errors::deviceIoError) << other;
    EXPECT_EQ(diskFullOr(other, errors::deviceUnavailable), errors::deviceUnavailable) << other;
  }
}

}  // namespace
}  // namespace quillon
