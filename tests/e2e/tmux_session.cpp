#include "e2e/tmux_session.h"

#include <unistd.h>

#include <array>
#include <cstdio>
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

int sessionCounter = 0;

}  // namespace

TmuxSession::TmuxSession(const std::string& environment)
    : name_("quillon-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++sessionCounter)) {
  const std::string command =
      "tmux new-session -d -x 80 -y 25 -s " + name_ + " -c " + quoted(folder_.path().string()) +
      " " + quoted("TERM=xterm " + environment + " exec " + QUILLON_BINARY + "; sleep 30") +
      " 2>&1";
  const std::string output = run(command);
  if (!output.empty()) throw std::runtime_error("tmux: " + output);
  run("tmux set-option -t " + name_ + " remain-on-exit on 2>&1");
}

TmuxSession::~TmuxSession() {
  run("tmux kill-session -t " + name_ + " 2>/dev/null");
}

void TmuxSession::sendKeys(const std::string& keys) {
  run("tmux send-keys -t " + name_ + " " + keys);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void TmuxSession::type(const std::string& text) {
  run("tmux send-keys -t " + name_ + " -l " + quoted(text));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

std::string TmuxSession::capture() const {
  return run("tmux capture-pane -p -t " + name_);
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

bool TmuxSession::programRunning() const {
  const std::string command = run("tmux list-panes -t " + name_ + " -F '#{pane_current_command}'");
  return command.find("quillon") != std::string::npos;
}

bool TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (!programRunning()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return false;
}

}  // namespace quillon::testing
