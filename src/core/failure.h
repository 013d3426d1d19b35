#pragma once

#include <stdexcept>
#include <string>

namespace quillon {

// Error numbers the program distinguishes; the error handler shows a text
// for some of them and the generic lines for every other number.
namespace errors {
inline constexpr int badTemplate = 5;    // a "\" field without its closing "\"
inline constexpr int typeMismatch = 13;  // a number given to a text field or the reverse
inline constexpr int printerTimeout = 24;
inline constexpr int deviceFault = 25;
inline constexpr int outOfPaper = 27;
inline constexpr int internalError = 51;  // a fault of the program itself
inline constexpr int fileNotFound = 53;
inline constexpr int deviceIoError = 57;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int badFileName = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int deviceUnavailable = 68;
inline constexpr int writeProtected = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int diskMediaError = 72;
inline constexpr int badFileData = 75;  // a settings file with a value that is not a number
inline constexpr int otherSystemError = 76;
}  // namespace errors

// A failure of a file, the disk, the printer or the program, carrying its
// error number. Platform operations throw it; `attempt` hands it to the
// error handler.
class Failure : public std::runtime_error {
 public:
  explicit Failure(int number, const std::string& detail = {})
      : std::runtime_error("error " + std::to_string(number) +
                           (detail.empty() ? "" : ": " + detail)),
        number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace quillon
