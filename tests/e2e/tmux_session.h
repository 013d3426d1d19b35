#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace quillon::testing {

// The real program in a real terminal: a detached 80 x 25 tmux session that
// runs the built binary in a fresh folder. A small shell around it records
// the program's process id and, when the program has ended, its exit status
// and the terminal modes it left behind. Everything the session makes, the
// tmux server's socket too, is in fresh folders of its own, removed when
// it goes away.
class TmuxSession {
 public:
  // `environment`: assignments in shell syntax put before the program, for
  // example "QUILLON_PRINTER='|./spool.sh jobs'" or "TERM=screen" (the
  // program runs with TERM=xterm otherwise). `options`: tmux commands that
  // set up the terminal before the program starts, for example
  // "set -g alternate-screen off" for a terminal without an alternate screen.
  explicit TmuxSession(const std::string& environment = {}, const std::string& options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const TempFolder& folder() const { return folder_; }

  // Keys in tmux's send-keys names ("Escape", "F1", "BTab", "Enter", ...).
  // Returns once the keys have changed the screen (text or cursor) and the
  // program is waiting for keys again. A key that changes nothing costs a
  // short quiet spell after the program has read it; at most 5 seconds.
  // The screen may change in steps: to look at a screen, wait for its text.
  void sendKeys(const std::string& keys);
  // Text typed literally, waited for as with `sendKeys`.
  void type(const std::string& text);
  // Keys expected to leave the screen as it is (a refused key, a key while
  // a notice shows): returns once the program has read them and has stayed
  // quiet longer than its escape delay, so that the next key cannot be taken
  // for the rest of an ESC sequence and a change would have shown.
  void sendKeysNoChange(const std::string& keys);
  void typeNoChange(const std::string& text);
  // Keys sent without waiting for anything, for a test that acts while the
  // program is busy with them (a signal at a chosen moment of a run).
  void sendKeysAndGoOn(const std::string& keys);
  // The screen as tmux shows it, one line per row.
  std::string capture() const;
  // A row of the screen, counted from 1, without trailing blanks.
  std::string row(int row) const;
  // Waits until the screen shows the text, and then until the program has
  // finished drawing, so that other rows can be read at once; false after
  // the timeout.
  bool waitFor(const std::string& text,
               std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Waits until a row holds exactly this text, then as `waitFor`.
  bool waitForRow(int row, const std::string& text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // Where the cursor stands, as "row,column" counted from 1 ("20,59").
  std::string cursor() const;
  // Waits until the cursor stands there; false after 3 seconds.
  bool waitForCursor(const std::string& where) const;
  // Whether the program is still running in the session.
  bool programRunning() const;
  bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

  // Gives the terminal window a new size; the program gets SIGWINCH.
  void resize(int columns, int rows);

  // The program's process id, once it has started; 0 if it never did.
  pid_t programId() const;
  // Sends a signal to the program itself.
  void signal(int number) const;
  // Closes the terminal window: tmux ends the session and the program gets
  // the hang-up of its terminal.
  void closeTerminal();
  // The program's exit status once it has ended (128 + n after signal n).
  std::optional<int> exitStatus(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  // A tmux format of the pane, e.g. "#{alternate_on}" (1 while the
  // alternate screen is in use) or "#{keypad_cursor_flag}".
  std::string paneFormat(const std::string& format) const;
  // After the program has ended: the modes of the terminal as `stty` shows
  // them, e.g. "icrnl ixon opost isig icanon echo" for a terminal given back.
  std::string terminalModesAfterExit() const;

 private:
  // What the program is doing, as the kernel counts it.
  struct Activity;
  enum class Expect { change, noChange };

  Activity activity() const;
  // Whether the program waits between keys in both samples.
  static bool betweenKeys(const Activity& earlier, const Activity& later);
  static bool sameActivity(const Activity& earlier, const Activity& later);
  // The screen's text together with the cursor, to see any change at all.
  std::string screenState() const;
  // The tmux commands of `screenState`, to give in one call with others.
  std::string screenStateCommands() const;
  // Sends send-keys arguments and waits as `sendKeys` describes.
  void send(const std::string& arguments, Expect expect);
  // Waits until the program is between keys and two captures agree.
  void settle(std::chrono::milliseconds timeout) const;
  // Captures until the screen `shows` what is waited for, then settles.
  bool waitUntil(const std::function<bool(const std::string&)>& shows,
                 std::chrono::milliseconds timeout) const;

  // A pidfd of the shell around the program, once it has started.
  int shellProcess() const;
  // The tmux command on this session's own server, whose socket is in the
  // session's own folder, so that neither a tmux the user runs nor their
  // tmux configuration takes part.
  std::string tmux() const;

  TempFolder folder_;
  // The session's own files, apart from the program's: the tmux server's
  // socket, the process ids and the exit status.
  TempFolder sessionFolder_;
  std::filesystem::path socket_;
  std::filesystem::path shellPidFile_;
  std::filesystem::path pidFile_;
  std::filesystem::path statusFile_;
  int shell_ = -1;
  // The terminal the program reads, to see keys it has not read yet.
  std::string paneTerminal_;
  bool open_ = true;
};

}  // namespace quillon::testing
