/*
 * Runs one command with a Context like the screens', and turns whatever ends it into a line on the
 * error stream and an exit status. The constructor wraps the platform's files, printer and mail
 * and copies its mail addresses and agency settings into the state. Failures handed to the error
 * handler are rethrown as CommandFailed, so they end in run() like those thrown directly.
 */
#include "command_line/command_session.h"

#include <exception>

#include "core/return_to_main_menu.h"

namespace quillon {

// Does not return: with no screen to ask on, the code that reported the failure is unwound.
void CommandFailures::handleFailure(Context&, const Failure& failure, unsigned) {
  throw CommandFailed{failure};
}

CommandSession::CommandSession(CommandPlatform& platform)
    : platform_(platform),
      files_(platform.files, platform.err),
      printer_(platform.printer, platform.err),
      mail_(platform.mail, platform.err),
      ctx_{console_, files_, printer_, platform.clock, state_, failures_, mail_} {
  state_.mailAddresses = platform.mailAddresses;
  state_.agency = platform.agency;
}

std::string failureLine(const Failure& failure,
                        const std::function<std::optional<std::string_view>(int)>& errorText) {
  std::string line = "error " + std::to_string(failure.number());
  // An unset errorText is allowed. Empty parts go with their colon, so a bare failure 57 reads
  // "error 57".
  if (const auto text = errorText ? errorText(failure.number()) : std::nullopt) {
    line += ' ';
    line += *text;
  }
  for (const std::string& part : {failure.step(), failure.reason()}) {
    if (part.empty()) continue;
    line += ": ";
    line += part;
  }
  return line;
}

int CommandSession::run(const std::function<int()>& command) {
  std::ostream& err = platform_.err;
  // Handlers that do not return a status themselves fall through to the failure status at the end.
  try {
    return command();
  } catch (const CommandFailed& failed) {
    err << "quillon: " << failureLine(failed.failure, platform_.errorText) << "\n";
  } catch (const Failure& failure) {
    err << "quillon: " << failureLine(failure, platform_.errorText) << "\n";
  } catch (const CommandMisused& misused) {
    err << "quillon: " << misused.message << "\n";
    return exit_status::usage;
  } catch (const CommandRefused& refused) {
    err << "quillon: " << refused.message << "\n";
    return exit_status::refused;
  } catch (const ReturnToMainMenu&) {
    // A stop message of the screens: nothing was done.
    for (const auto& line : console_.told()) err << "quillon: " << line << "\n";
    return exit_status::refused;
  } catch (const ConsoleClosed& closed) {
    // A stop signal is answered without a message: signal 2 gives 130.
    if (closed.signal() != 0) return 128 + closed.signal();
    err << "quillon: " << closed.what() << "\n";
  } catch (const std::exception& e) {
    err << "quillon: " << e.what() << "\n";
  }
  return exit_status::failure;
}

}  // namespace quillon
