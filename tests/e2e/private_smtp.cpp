#include "e2e/private_smtp.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/file_contents.h"
#include "e2e/free_port.h"
#include "e2e/program_output.h"

namespace quillon::testing {

namespace {

namespace fs = std::filesystem;

const fs::path python = "/usr/bin/python3";

std::optional<fs::path> msmtp() {
  for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const fs::path candidate = fs::path(folder) / "msmtp";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PrivateSmtp::whyItCannotRun() {
  if (!msmtp()) return "msmtp is not installed (Debian: msmtp)";
  if (::access(python.c_str(), X_OK) != 0) return "no " + python.string();
  if (runProgram({python.string(), "-c", "import aiosmtpd"}).status != 0) {
    return "Debian's aiosmtpd is not installed for " + python.string() + " (python3-aiosmtpd)";
  }
  return std::nullopt;
}

PrivateSmtp::PrivateSmtp(bool start) : port_(freePort()) {
  if (start) this->start();
}

void PrivateSmtp::start() {
  const std::string listen = "127.0.0.1:" + std::to_string(port_);
  const fs::path log = folder_.path() / "server.log";
  // The handler is found beside this file; Python leaves no compiled copy
  // of it there.
  server_.emplace(ServerProcess::Setup{
      {python.string(), "-m", "aiosmtpd", "-n", "-l", listen, "-c", "smtp_keeper.Keeper",
       folder_.path().string()},
      {"PYTHONPATH=" QUILLON_SOURCE_DIR "/tests/e2e", "PYTHONDONTWRITEBYTECODE=1"},
      log});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!accepts(port_)) {
    if (server_->hasEnded()) {
      throw std::runtime_error("the SMTP server ended at its start:\n" + contentsOf(log));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the SMTP server does not listen on " + listen + ":\n" +
                               contentsOf(log));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string PrivateSmtp::msmtpChannel(const std::string& program) const {
  // No configuration file of the user's takes part.
  return "|" + program + " --file=/dev/null --host=127.0.0.1 --port=" + std::to_string(port_) +
         " --from=office@example.org -t";
}

std::vector<TakenMessage> PrivateSmtp::messages() const {
  std::vector<TakenMessage> taken;
  for (int number = 1;; ++number) {
    const fs::path base = folder_.path() / std::to_string(number);
    if (!fs::exists(base.string() + ".eml")) break;
    TakenMessage message;
    std::istringstream recipients(contentsOf(base.string() + ".rcpt"));
    for (std::string line; std::getline(recipients, line);) message.recipients.push_back(line);
    message.bytes = contentsOf(base.string() + ".eml");
    taken.push_back(message);
  }
  return taken;
}

bool PrivateSmtp::waitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (messages().size() < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace quillon::testing
