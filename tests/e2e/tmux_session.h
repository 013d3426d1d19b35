#pragma once

#include <chrono>
#include <string>

#include "support/temp_folder.h"

namespace quillon::testing {

// The real program in a real terminal: a detached 80 x 25 tmux session that
// runs the built binary in a fresh folder.
class TmuxSession {
 public:
  // `environment`: assignments in shell syntax put before the program, for
  // example "QUILLON_PRINTER='|./spool.sh jobs'".
  explicit TmuxSession(const std::string& environment = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const TempFolder& folder() const { return folder_; }

  // Keys in tmux's send-keys names ("Escape", "F1", "BTab", "Enter", ...).
  void sendKeys(const std::string& keys);
  // Text typed literally.
  void type(const std::string& text);
  // The screen as tmux shows it, one line per row.
  std::string capture() const;
  // A row of the screen, counted from 1, without trailing blanks.
  std::string row(int row) const;
  // Waits until the screen shows the text; false after the timeout.
  bool waitFor(const std::string& text,
               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Waits until a row holds exactly this text.
  bool waitForRow(int row, const std::string& text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Whether the program is still running in the session.
  bool programRunning() const;
  bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  std::string name_;
  TempFolder folder_;
};

}  // namespace quillon::testing
