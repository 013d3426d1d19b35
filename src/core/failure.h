#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
inline constexpr int noFileLocks = 73;  // the folder's file system cannot lock files
inline constexpr int badFileData = 75;  // a settings file with a value that is not a number
inline constexpr int otherSystemError = 76;
}  // namespace errors

// A failure of a file, the disk, the printer or the program, carrying its
// error number and, where the platform knows them, what the failing
// operation was doing and to which file ("reading", "REQDEF.DAT"): the same
// number from two files then reads differently on the error screen.
// Platform operations throw it; `attempt` hands it to the error handler.
class Failure : public std::runtime_error {
 public:
  explicit Failure(int number, const std::string& detail = {})
      : std::runtime_error(message(number, detail)), number_(number) {}
  Failure(int number, std::string doing, std::string fileName)
      : std::runtime_error(message(number, step(doing, fileName))),
        number_(number),
        doing_(std::move(doing)),
        fileName_(std::move(fileName)) {}

  int number() const { return number_; }
  // What the failing operation was doing, e.g. "reading"; empty when unknown.
  const std::string& doing() const { return doing_; }
  // The file it was doing it to; empty when it was none or is unknown.
  const std::string& fileName() const { return fileName_; }
  // Both in one phrase, e.g. "reading REQDEF.DAT".
  std::string step() const { return step(doing_, fileName_); }
  // What the other side said about the failure, e.g. a printer command's
  // last line of error output; empty when it said nothing.
  const std::string& reason() const { return reason_; }

  // The last lines the other side wrote while it failed (a command's error
  // output), oldest first, each as one row of the screen shows it; the
  // cause often stands before the summary line that `reason` holds.
  const std::vector<std::string>& complaint() const { return complaint_; }

  // The same failure with what the other side said about it.
  Failure saying(std::string reason) const {
    Failure said(*this);
    said.reason_ = std::move(reason);
    return said;
  }
  // The same failure with the lines the other side wrote.
  Failure complaining(std::vector<std::string> lines) const {
    Failure said(*this);
    said.complaint_ = std::move(lines);
    return said;
  }

  // The same failure, said to have happened while doing this to this file,
  // unless it already names a step of its own (the operation that failed
  // knows better than the one that called it).
  Failure inStep(const std::string& doing, const std::string& fileName) const {
    if (!doing_.empty() || !fileName_.empty()) return *this;
    return Failure(number_, doing, fileName).saying(reason_).complaining(complaint_);
  }

 private:
  static std::string step(const std::string& doing, const std::string& fileName) {
    if (doing.empty() || fileName.empty()) return doing + fileName;
    return doing + " " + fileName;
  }
  static std::string message(int number, const std::string& detail) {
    return "error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail);
  }

  int number_;
  std::string doing_;
  std::string fileName_;
  std::string reason_;
  std::vector<std::string> complaint_;
};

}  // namespace quillon
