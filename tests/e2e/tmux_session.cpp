#include "e2e/tmux_session.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quillon::testing {

namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::array<char, 4096> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    output.append(buffer.data(), got);
  }
  ::pclose(pipe);
  return output;
}

std::string firstLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

int sessionCounter = 0;

// The shell around the program. It survives the program's Ctrl-C and
// hang-up (its traps are not inherited), notes the program's process id and
// exit status, shows the terminal modes left behind, and then waits on the
// terminal until it is closed.
std::string wrapperScript(const std::string& environment, const std::filesystem::path& pidFile,
                          const std::filesystem::path& statusFile) {
  return "trap : INT HUP\n"
         "TERM=xterm " +
         environment + " sh -c 'echo $$ > \"$1\"; exec \"$0\"' " + quoted(QUILLON_BINARY) + " " +
         quoted(pidFile.string()) +
         "\n"
         "status=$?\n"
         "echo \"$status\" > " +
         quoted(statusFile.string()) +
         "\n"
         "modes=$(stty -a | tr ' ;' '\\n\\n' | grep -xE -- '-?(isig|icanon|echo|icrnl|ixon|opost)' "
         "| "
         "tr '\\n' ' ')\n"
         "printf '\\nQUILLON-MODES %s\\n' \"$modes\"\n"
         "exec cat > /dev/null\n";
}

}  // namespace

TmuxSession::TmuxSession(const std::string& environment)
    : name_("quillon-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++sessionCounter)),
      pidFile_(std::filesystem::temp_directory_path() / (name_ + ".pid")),
      statusFile_(std::filesystem::temp_directory_path() / (name_ + ".status")) {
  const std::string command =
      tmux() + "new-session -d -x 80 -y 25 -s " + name_ + " -c " + quoted(folder_.path().string()) +
      " " + quoted("sh -c " + quoted(wrapperScript(environment, pidFile_, statusFile_))) + " 2>&1";
  const std::string output = run(command);
  if (!output.empty()) throw std::runtime_error("tmux: " + output);
  socket_ = paneFormat("#{socket_path}");
}

TmuxSession::~TmuxSession() {
  if (open_) run(tmux() + "kill-server 2>/dev/null");
  std::error_code ignored;
  std::filesystem::remove(pidFile_, ignored);
  std::filesystem::remove(statusFile_, ignored);
  // tmux leaves the socket of a server that was killed.
  if (!socket_.empty()) std::filesystem::remove(socket_, ignored);
}

void TmuxSession::sendKeys(const std::string& keys) {
  run(tmux() + "send-keys -t " + name_ + " " + keys);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void TmuxSession::type(const std::string& text) {
  run(tmux() + "send-keys -t " + name_ + " -l " + quoted(text));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void TmuxSession::resize(int columns, int rows) {
  run(tmux() + "resize-window -t " + name_ + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows) + " 2>&1");
}

std::string TmuxSession::capture() const {
  return run(tmux() + "capture-pane -p -t " + name_);
}

std::string TmuxSession::row(int row) const {
  std::istringstream lines(capture());
  std::string line;
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
    if (r == row) {
      line.erase(line.find_last_not_of(' ') + 1);
      return line;
    }
  }
  return "";
}

bool TmuxSession::waitFor(const std::string& text, std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (capture().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

bool TmuxSession::waitForRow(int row, const std::string& text,
                             std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (this->row(row) == text) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

pid_t TmuxSession::programId() const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    const std::string line = firstLineOf(pidFile_);
    if (!line.empty()) return static_cast<pid_t>(std::stol(line));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

bool TmuxSession::programRunning() const {
  const pid_t pid = programId();
  return pid > 0 && ::kill(pid, 0) == 0;
}

bool TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (!programRunning()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

void TmuxSession::signal(int number) const {
  if (const pid_t pid = programId(); pid > 0) ::kill(pid, number);
}

void TmuxSession::closeTerminal() {
  run(tmux() + "kill-server 2>/dev/null");
  open_ = false;
}

std::optional<int> TmuxSession::exitStatus(std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    const std::string line = firstLineOf(statusFile_);
    if (!line.empty()) return std::stoi(line);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::string TmuxSession::paneFormat(const std::string& format) const {
  std::string value = run(tmux() + "display-message -p -t " + name_ + " " + quoted(format));
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

std::string TmuxSession::terminalModesAfterExit() const {
  const std::string marker = "QUILLON-MODES ";
  if (!waitFor(marker)) return "";
  const std::string screen = capture();
  const auto start = screen.find(marker) + marker.size();
  std::string modes = screen.substr(start, screen.find('\n', start) - start);
  while (!modes.empty() && modes.back() == ' ') modes.pop_back();
  return modes;
}

}  // namespace quillon::testing
