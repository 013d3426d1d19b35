#include "e2e/private_smtp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quillon::testing {

namespace {

namespace fs = std::filesystem;

const fs::path python = "/usr/bin/python3";

int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("no socket for a free port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) < 0) {
    ::close(fd);
    throw std::runtime_error("no free port");
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

std::optional<fs::path> msmtp() {
  for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const fs::path candidate = fs::path(folder) / "msmtp";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::optional<std::string> PrivateSmtp::whyItCannotRun() {
  if (!msmtp()) return "msmtp is not installed (Debian: msmtp)";
  if (::access(python.c_str(), X_OK) != 0) return "no " + python.string();
  const std::string check = python.string() + " -c 'import aiosmtpd' 2>/dev/null";
  if (std::system(check.c_str()) != 0) {
    return "Debian's aiosmtpd is not installed for " + python.string() + " (python3-aiosmtpd)";
  }
  return std::nullopt;
}

PrivateSmtp::PrivateSmtp(bool start) : port_(freePort()) {
  if (start) this->start();
}

void PrivateSmtp::start() {
  const std::string listen = "127.0.0.1:" + std::to_string(port_);
  const std::string handlerFolder = QUILLON_SOURCE_DIR "/tests/e2e";
  const std::string folder = folder_.path().string();
  const pid_t parent = ::getpid();
  server_ = ::fork();
  if (server_ < 0) throw std::runtime_error("cannot start the SMTP server");
  if (server_ == 0) {
    // The server ends with the test process, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    ::setenv("PYTHONPATH", handlerFolder.c_str(), 1);
    const int none = ::open("/dev/null", O_RDWR);
    if (none >= 0) {
      ::dup2(none, STDIN_FILENO);
      ::dup2(none, STDOUT_FILENO);
    }
    ::execl(python.c_str(), python.c_str(), "-m", "aiosmtpd", "-n", "-l", listen.c_str(), "-c",
            "smtp_keeper.Keeper", folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!accepts(port_)) {
    int status = 0;
    if (::waitpid(server_, &status, WNOHANG) == server_) {
      server_ = -1;
      throw std::runtime_error("the SMTP server ended at its start");
    }
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the SMTP server does not listen on " + listen);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

PrivateSmtp::~PrivateSmtp() {
  if (server_ <= 0) return;
  ::kill(server_, SIGTERM);
  int status = 0;
  ::waitpid(server_, &status, 0);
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
    std::istringstream recipients(readFile(base.string() + ".rcpt"));
    for (std::string line; std::getline(recipients, line);) message.recipients.push_back(line);
    message.bytes = readFile(base.string() + ".eml");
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
