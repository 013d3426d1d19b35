#include "platform/system/system_errors.h"

#include "core/failure.h"

namespace quillon {

int errorNumberFor(int systemError) {
  switch (systemError) {
    case ENOENT:
      return errors::fileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the file has reached the size the system allows it
      return errors::diskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return errors::writeProtected;
    case EMFILE:
    case ENFILE:
      return errors::tooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ENOTDIR:
    case EILSEQ:
    case ELOOP:  // a link where only a plain file is taken
      return errors::badFileName;
    case ENXIO:
    case ENODEV:
      return errors::deviceUnavailable;
    case EIO:
      return errors::deviceIoError;
    case EAGAIN:
    case EBUSY:
      return errors::diskNotReady;
    case ENOLCK:  // a share mounted without lock support
      return errors::noFileLocks;
    default:
      return errors::otherSystemError;
  }
}

int diskFullOr(int systemError, int otherwise) {
  return errorNumberFor(systemError) == errors::diskFull ? errors::diskFull : otherwise;
}

}  // namespace quillon
