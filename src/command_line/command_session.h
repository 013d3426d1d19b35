#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "command_line/told_waits.h"
#include "command_line/unattended_console.h"
#include "core/agency_settings.h"
#include "core/attempt.h"
#include "core/clock.h"
#include "core/context.h"
#include "core/scratch_file.h"

namespace quillon {

// The exit statuses of a command.
namespace exit_status {
inline constexpr int done = 0;
inline constexpr int refused = 1;  // input refused, or nothing to do as the folder stands
inline constexpr int usage = 2;
inline constexpr int failure = 3;  // a failure of the system, with its error number
}  // namespace exit_status

// What `main` gives the command line: the platform's objects and the
// program's own streams.
struct CommandPlatform {
  FileSystem& files;
  Clock& clock;
  Printer& printer;
  MailChannel& mail;
  ScratchFiles& scratch;
  MailAddresses mailAddresses;
  // The text of an error number, as the error screen shows it ("Disk is
  // Full"); none for the numbers without one.
  std::function<std::optional<std::string_view>(int errorNumber)> errorText;
  std::string version;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  // Whether standard error is a terminal, which alone is shown progress.
  bool errIsTerminal = false;
  // The agency's settings, as the program started with them.
  AgencySettings agency;
};

// A failure of a step of a command: never retried, it ends the command.
struct CommandFailed {
  Failure failure;
};

// Arguments a command cannot take, with what it says about them.
struct CommandMisused {
  std::string message;
};

// Input a command refuses, with what it says about it on standard error.
struct CommandRefused {
  std::string message;
};

// The failure handler of a command: there is nobody to choose Resume, so a
// failure ends the command (CommandFailed) with nothing retried.
class CommandFailures : public FailureHandler {
 public:
  void handleFailure(Context& ctx, const Failure& failure, unsigned line) override;
};

// One command's run: the context the program's functions work with, on the
// platform's folder, printer and mail, with a console nobody sees, waits
// told on standard error and failures that end the command.
class CommandSession {
 public:
  explicit CommandSession(CommandPlatform& platform);
  CommandSession(const CommandSession&) = delete;
  CommandSession& operator=(const CommandSession&) = delete;

  Context& ctx() { return ctx_; }
  CommandPlatform& platform() { return platform_; }
  std::ostream& out() { return platform_.out; }
  std::ostream& err() { return platform_.err; }
  const UnattendedConsole& console() const { return console_; }

  // Runs a command and gives its exit status: what it returns, or the
  // status of how it ended, told on standard error (a failure with its
  // error number, a refusal, a screen's stop message, a stop signal).
  int run(const std::function<int()>& command);

 private:
  CommandPlatform& platform_;
  UnattendedConsole console_;
  WaitingFolder files_;
  ToldPrinter printer_;
  ToldMail mail_;
  ProgramState state_;
  CommandFailures failures_;
  Context ctx_;
};

// The line that tells a failure: "error 61 Disk is Full: writing
// MAP7005.ORD", with what the other side said after it.
std::string failureLine(const Failure& failure,
                        const std::function<std::optional<std::string_view>(int)>& errorText);

}  // namespace quillon
