#include "platform/terminal/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>

namespace quillon::testing {

PseudoTerminal::PseudoTerminal(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  input_ = fdopen(dup(slave_), "r");
  output_ = fdopen(dup(slave_), "w");
  if (input_ == nullptr || output_ == nullptr) throw std::runtime_error("fdopen failed");
  reader_ = std::thread([this] { readMaster(); });
}

PseudoTerminal::~PseudoTerminal() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
  std::fclose(input_);
  std::fclose(output_);
  close(slave_);
  if (master_ >= 0) close(master_);
}

void PseudoTerminal::readMaster() {
  std::array<char, 4096> buffer{};
  while (!stop_) {
    pollfd master{master_, POLLIN, 0};
    if (poll(&master, 1, 10) <= 0) continue;
    const ssize_t got = read(master_, buffer.data(), buffer.size());
    if (got <= 0) return;
    const std::lock_guard lock(mutex_);
    received_.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

void PseudoTerminal::type(std::string_view bytes) {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot write to the pseudo-terminal");
  }
}

void PseudoTerminal::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
  std::raise(SIGWINCH);
}

void PseudoTerminal::hangUp() {
  stop_ = true;
  reader_.join();
  close(master_);
  master_ = -1;
}

std::string PseudoTerminal::sinceMark() const {
  const std::lock_guard lock(mutex_);
  return received_.substr(mark_);
}

void PseudoTerminal::mark() {
  const std::lock_guard lock(mutex_);
  mark_ = received_.size();
}

bool PseudoTerminal::waitForOutput(std::string_view text, std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    if (sinceMark().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

}  // namespace quillon::testing
