#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace quillon::testing {

// A pseudo-terminal for the terminal console: the console gets the slave
// side as its input and output; the test types into the master side and
// reads, on a background thread, everything the console sends.
class PseudoTerminal {
 public:
  explicit PseudoTerminal(int rows = 25, int columns = 80);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  std::FILE* input() const { return input_; }
  std::FILE* output() const { return output_; }
  int slave() const { return slave_; }

  // Bytes as the terminal's keyboard sends them.
  void type(std::string_view bytes);
  // A new window size, announced with SIGWINCH as the kernel would to the
  // terminal's own processes.
  void resize(int rows, int columns);
  // Closes the master side, as when the terminal window is closed.
  void hangUp();

  // Everything received since the last `mark`.
  std::string sinceMark() const;
  void mark();
  // Waits until the bytes since the mark contain the text.
  bool waitForOutput(std::string_view text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(2)) const;

 private:
  void readMaster();

  int master_ = -1;
  int slave_ = -1;
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::string received_;
  std::size_t mark_ = 0;
  std::thread reader_;
};

}  // namespace quillon::testing
