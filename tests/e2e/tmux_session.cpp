#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "e2e/file_contents.h"
#include "e2e/program_output.h"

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
  const std::string text = contentsOf(file);
  return text.substr(0, text.find('\n'));
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the send functions wait at most; a program that has not settled
// by then is left to the test's own waits and their failure messages.
constexpr milliseconds sendTimeout{5000};
// The program takes an ESC followed within its escape delay (25 ms) by more
// bytes for one unknown key. A key that changes nothing is done with once
// the program has stayed quiet longer than that after reading it.
constexpr milliseconds quietAfterUnchangedKey{40};
// A key expected to change the screen gets longer before it counts as one
// that changed nothing, in case tmux is slow to show the program's output.
constexpr milliseconds quietBeforeGivingUpOnChange{100};
// A key that raises a signal (Ctrl-C) reaches the program without being
// read; after this long the keys count as read without that evidence.
constexpr milliseconds readEvidenceTimeout{500};
// How long `waitFor` waits for the program to finish drawing once the text
// it waited for is on the screen.
constexpr milliseconds settleTimeout{1000};
// The longest pause between two captures while nothing happens.
constexpr milliseconds maximumPause{16};

// The session on the session's own tmux server.
constexpr const char* sessionName = "quillon";

// The cursor and screen modes, which a key may change without a character.
constexpr const char* cursorFormat = "#{cursor_x} #{cursor_y} #{cursor_flag} #{alternate_on}";

// A count in /proc/<pid>/io, such as "rchar: 5120"; -1 if it is not there.
long long counter(const std::string& text, const std::string& name) {
  const auto at = text.find(name + ": ");
  if (at == std::string::npos) return -1;
  return std::stoll(text.substr(at + name.size() + 2));
}

std::string rowOf(const std::string& screen, int row) {
  std::istringstream lines(screen);
  std::string line;
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
    if (r == row) {
      line.erase(line.find_last_not_of(' ') + 1);
      return line;
    }
  }
  return "";
}

// The files of a session, all in its own fresh folder: none is ever one
// that an earlier session (of a process with the same id, say) left.
struct SessionFiles {
  std::filesystem::path shellPid;  // the shell around the program
  std::filesystem::path programPid;
  std::filesystem::path status;  // the program's exit status
};

// The shell around the program. It notes its own process id first, so that
// the session can wait for its end. It survives the program's Ctrl-C, quit
// key and hang-up (its traps are not inherited), notes the program's
// process id and exit status, shows the terminal modes left behind, and
// then waits on the terminal until it is closed.
std::string wrapperScript(const std::string& environment, const SessionFiles& files) {
  return "echo $$ > " + quoted(files.shellPid.string()) +
         "\n"
         "trap : INT QUIT HUP\n"
         "TERM=xterm " +
         environment + " sh -c 'echo $$ > \"$1\"; exec \"$0\"' " + quoted(QUILLON_BINARY) + " " +
         quoted(files.programPid.string()) +
         "\n"
         "status=$?\n"
         "echo \"$status\" > " +
         quoted(files.status.string()) +
         "\n"
         "modes=$(stty -a | tr ' ;' '\\n\\n' | grep -xE -- '-?(isig|icanon|echo|icrnl|ixon|opost)' "
         "| "
         "tr '\\n' ' ')\n"
         "printf '\\nQUILLON-MODES %s\\n' \"$modes\"\n"
         "exec cat > /dev/null\n";
}

// Waits until a process, given by a pidfd, has ended; false after the
// timeout.
bool waitForEnd(int process, milliseconds timeout) {
  pollfd ended{process, POLLIN, 0};
  const auto end = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now());
    if (left.count() <= 0) return false;
    const int ready = ::poll(&ended, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

}  // namespace

struct TmuxSession::Activity {
  bool running = false;
  // The state letter of /proc/<pid>/stat: R while the program runs or
  // waits for a processor, D in disk waits, S while it sleeps.
  char state = '?';
  // Bytes the program has read and written, terminal and files alike.
  long long readBytes = -1;
  long long writtenBytes = -1;
  // Bytes on its terminal that it has not read yet.
  int pendingInput = 0;
};

// Nothing left to read, asleep, and nothing read or written in between. A
// program that has ended counts as waiting; only the screen tells then.
bool TmuxSession::betweenKeys(const Activity& earlier, const Activity& later) {
  if (!later.running) return true;
  return later.pendingInput == 0 && later.state != 'R' && later.state != 'D' &&
         later.readBytes == earlier.readBytes && later.writtenBytes == earlier.writtenBytes;
}

bool TmuxSession::sameActivity(const Activity& earlier, const Activity& later) {
  return later.running == earlier.running && later.state == earlier.state &&
         later.readBytes == earlier.readBytes && later.writtenBytes == earlier.writtenBytes &&
         later.pendingInput == earlier.pendingInput;
}

TmuxSession::TmuxSession(const std::string& environment, const std::string& options)
    : socket_(sessionFolder_.path() / "tmux"),
      shellPidFile_(sessionFolder_.path() / "shell.pid"),
      pidFile_(sessionFolder_.path() / "program.pid"),
      statusFile_(sessionFolder_.path() / "status") {
  // A socket's path has room for 107 bytes.
  if (socket_.string().size() >= sizeof(sockaddr_un{}.sun_path)) {
    throw std::runtime_error("the temporary folder's path is too long for tmux's socket: " +
                             socket_.string());
  }
  // The options are set in the same call that starts the program, before it.
  const std::string setUp = options.empty() ? "" : "start-server ';' " + options + " ';' ";
  const SessionFiles files{shellPidFile_, pidFile_, statusFile_};
  const std::string command = tmux() + setUp + "new-session -d -x 80 -y 25 -s " + sessionName +
                              " -c " + quoted(folder_.path().string()) + " " +
                              quoted("sh -c " + quoted(wrapperScript(environment, files))) +
                              " 2>&1";
  const std::string output = run(command);
  try {
    if (!output.empty()) throw std::runtime_error("tmux: " + output);
    paneTerminal_ = paneFormat("#{pane_tty}");
    shell_ = shellProcess();
  } catch (...) {
    run(tmux() + "kill-server 2>/dev/null");
    throw;
  }
}

// A pidfd of the shell around the program, once it has noted its id.
int TmuxSession::shellProcess() const {
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < end) {
    const std::string line = firstLineOf(shellPidFile_);
    if (!line.empty()) {
      const int process = static_cast<int>(::syscall(SYS_pidfd_open, std::stoi(line), 0));
      if (process < 0) throw std::runtime_error("cannot follow the shell in tmux");
      return process;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
  throw std::runtime_error("the shell in tmux did not start:\n" + capture());
}

// The session's folders go only once the shell around the program has
// ended: after the hang-up it may still write the program's exit status.
// A program that outlives its terminal's hang-up is killed, and with it
// the shell.
TmuxSession::~TmuxSession() {
  if (open_) run(tmux() + "kill-server 2>/dev/null");
  if (!waitForEnd(shell_, std::chrono::seconds(5))) {
    if (const pid_t program = programId(); program > 0) ::kill(program, SIGKILL);
    if (!waitForEnd(shell_, std::chrono::seconds(5))) {
      ADD_FAILURE() << "the shell around the program in tmux did not end";
    }
  }
  ::close(shell_);
}

void TmuxSession::sendKeys(const std::string& keys) {
  send(keys, Expect::change);
}

void TmuxSession::type(const std::string& text) {
  if (!text.empty()) send("-l " + quoted(text), Expect::change);
}

void TmuxSession::sendKeysNoChange(const std::string& keys) {
  send(keys, Expect::noChange);
}

void TmuxSession::typeNoChange(const std::string& text) {
  if (!text.empty()) send("-l " + quoted(text), Expect::noChange);
}

TmuxSession::Activity TmuxSession::activity() const {
  Activity now;
  const std::string pid = firstLineOf(pidFile_);
  if (pid.empty()) return now;
  const std::filesystem::path process = std::filesystem::path("/proc") / pid;
  const std::string stat = contentsOf(process / "stat");
  // The command name in parentheses may hold blanks; the state follows it.
  const auto nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos || nameEnd + 2 >= stat.size()) return now;
  now.state = stat[nameEnd + 2];
  now.running = now.state != 'Z' && now.state != 'X';
  const std::string io = contentsOf(process / "io");
  now.readBytes = counter(io, "rchar");
  now.writtenBytes = counter(io, "wchar");
  const int terminal = ::open(paneTerminal_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (terminal >= 0) {
    if (::ioctl(terminal, FIONREAD, &now.pendingInput) != 0) now.pendingInput = 0;
    ::close(terminal);
  }
  return now;
}

std::string TmuxSession::screenStateCommands() const {
  return std::string("capture-pane -p -t ") + sessionName + " ';' display-message -p -t " +
         sessionName + " " + quoted(cursorFormat);
}

std::string TmuxSession::screenState() const {
  return runProgram({"tmux", "-S", socket_.string(), "-f", "/dev/null", "capture-pane", "-p", "-t",
                     sessionName, ";", "display-message", "-p", "-t", sessionName, cursorFormat},
                    ErrorOutput::dropped)
      .output;
}

void TmuxSession::sendKeysAndGoOn(const std::string& keys) {
  run(tmux() + "send-keys -t " + sessionName + " " + keys);
}

// The program reads keys one at a time and draws each key's screen in one
// go before it waits again, but tmux may show that drawing in parts. So the
// wait is over when the program has read the keys, waits for the next one,
// and two captures in a row show the same changed screen; or, for a key
// that changes nothing, when it has been waiting a quiet spell after that.
void TmuxSession::send(const std::string& arguments, Expect expect) {
  const Activity start = activity();
  // One tmux call shows the screen and then sends the keys.
  const std::string before =
      run(tmux() + screenStateCommands() + " ';' send-keys -t " + sessionName + " " + arguments);
  const auto sent = Clock::now();
  const milliseconds quietSpell =
      expect == Expect::change ? quietBeforeGivingUpOnChange : quietAfterUnchangedKey;
  Activity previous = start;
  // Since when the program has been waiting with the screen unchanged.
  bool quiet = false;
  Clock::time_point quietSince;
  std::optional<std::string> changed;
  // While the program waits and the screen stays as it was, captures come
  // further apart; anything the program does brings the next one at once.
  milliseconds pause{1};
  auto nextCapture = sent;
  const auto busy = [&] {
    quiet = false;
    changed.reset();
    pause = milliseconds(1);
    nextCapture = Clock::now();
  };
  while (Clock::now() - sent < sendTimeout) {
    std::this_thread::sleep_for(milliseconds(1));
    const Activity current = activity();
    const bool keysRead = !current.running || current.readBytes > start.readBytes ||
                          Clock::now() - sent > readEvidenceTimeout;
    const bool waiting = keysRead && betweenKeys(previous, current);
    previous = current;
    if (!waiting) {
      busy();
      continue;
    }
    if (Clock::now() < nextCapture) continue;
    const std::string screen = screenState();
    previous = activity();
    if (!betweenKeys(current, previous)) {
      busy();
      continue;
    }
    if (screen != before) {
      if (changed == screen) return;
      busy();
      changed = screen;
      continue;
    }
    changed.reset();
    if (!quiet) {
      quiet = true;
      quietSince = Clock::now();
    } else if (Clock::now() - quietSince >= quietSpell) {
      return;
    }
    pause = std::min(pause * 2, maximumPause);
    nextCapture = std::min(Clock::now() + pause, quietSince + quietSpell);
  }
}

void TmuxSession::settle(milliseconds timeout) const {
  const auto end = Clock::now() + timeout;
  Activity previous = activity();
  std::optional<std::string> last;
  while (Clock::now() < end) {
    const Activity current = activity();
    if (!betweenKeys(previous, current)) {
      previous = current;
      last.reset();
      std::this_thread::sleep_for(milliseconds(1));
      continue;
    }
    const std::string screen = screenState();
    previous = activity();
    if (!betweenKeys(current, previous)) {
      last.reset();
      continue;
    }
    if (last == screen) return;
    last = screen;
  }
}

void TmuxSession::resize(int columns, int rows) {
  run(tmux() + "resize-window -t " + sessionName + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows) + " 2>&1");
}

std::string TmuxSession::capture() const {
  return runProgram({"tmux", "-S", socket_.string(), "-f", "/dev/null", "capture-pane", "-p", "-t",
                     sessionName},
                    ErrorOutput::dropped)
      .output;
}

std::string TmuxSession::row(int row) const {
  return rowOf(capture(), row);
}

bool TmuxSession::waitFor(const std::string& text, milliseconds timeout) const {
  return waitUntil(
      [&](const std::string& screen) { return screen.find(text) != std::string::npos; }, timeout);
}

bool TmuxSession::waitForRow(int row, const std::string& text, milliseconds timeout) const {
  return waitUntil([&](const std::string& screen) { return rowOf(screen, row) == text; }, timeout);
}

bool TmuxSession::waitUntil(const std::function<bool(const std::string&)>& shows,
                            milliseconds timeout) const {
  const auto end = Clock::now() + timeout;
  milliseconds pause{2};
  Activity seen = activity();
  for (;;) {
    if (shows(capture())) {
      settle(settleTimeout);
      return true;
    }
    if (Clock::now() >= end) return false;
    // The next capture comes as soon as the program does something, and
    // further apart while it does nothing.
    const auto wake = std::min(Clock::now() + pause, end);
    Activity current = activity();
    while (Clock::now() < wake && sameActivity(seen, current)) {
      std::this_thread::sleep_for(milliseconds(1));
      current = activity();
    }
    pause = sameActivity(seen, current) ? std::min(pause * 2, maximumPause) : milliseconds(2);
    seen = current;
  }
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
  std::string value =
      run(tmux() + "display-message -p -t " + std::string(sessionName) + " " + quoted(format));
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

std::string TmuxSession::tmux() const {
  return "tmux -S " + quoted(socket_.string()) + " -f /dev/null ";
}

std::string TmuxSession::cursor() const {
  const std::string xy = paneFormat("#{cursor_y} #{cursor_x}");
  const auto blank = xy.find(' ');
  return std::to_string(std::stoi(xy.substr(0, blank)) + 1) + "," +
         std::to_string(std::stoi(xy.substr(blank + 1)) + 1);
}

bool TmuxSession::waitForCursor(const std::string& where) const {
  for (int i = 0; i < 100; ++i) {
    if (cursor() == where) return true;
    std::this_thread::sleep_for(milliseconds(30));
  }
  return false;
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
