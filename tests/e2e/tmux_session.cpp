#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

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

// Runs a program with these arguments and returns what it writes to its
// standard output. No shell comes between: the captures that poll the
// screen run often enough for a shell's start to count.
std::string runDirectly(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  if (failed != 0) {
    ::close(output[0]);
    throw std::runtime_error("cannot run " + arguments.front());
  }
  std::string text;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(output[0], buffer.data(), buffer.size());
    if (got > 0) {
      text.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(output[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
  return text;
}

std::string firstLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

int sessionCounter = 0;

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

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shell around the program. It survives the program's Ctrl-C, quit key
// and hang-up (its traps are not inherited), notes the program's process id and
// exit status, shows the terminal modes left behind, and then waits on the
// terminal until it is closed.
std::string wrapperScript(const std::string& environment, const std::filesystem::path& pidFile,
                          const std::filesystem::path& statusFile) {
  return "trap : INT QUIT HUP\n"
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
    : name_("quillon-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++sessionCounter)),
      pidFile_(std::filesystem::temp_directory_path() / (name_ + ".pid")),
      statusFile_(std::filesystem::temp_directory_path() / (name_ + ".status")) {
  // The options are set in the same call that starts the program, before it.
  const std::string setUp = options.empty() ? "" : "start-server ';' " + options + " ';' ";
  const std::string command =
      tmux() + setUp + "new-session -d -x 80 -y 25 -s " + name_ + " -c " +
      quoted(folder_.path().string()) + " " +
      quoted("sh -c " + quoted(wrapperScript(environment, pidFile_, statusFile_))) + " 2>&1";
  const std::string output = run(command);
  if (!output.empty()) throw std::runtime_error("tmux: " + output);
  socket_ = paneFormat("#{socket_path}");
  paneTerminal_ = paneFormat("#{pane_tty}");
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
  return "capture-pane -p -t " + name_ + " ';' display-message -p -t " + name_ + " " +
         quoted(cursorFormat);
}

std::string TmuxSession::screenState() const {
  return runDirectly({"tmux", "-L", name_, "-f", "/dev/null", "capture-pane", "-p", "-t", name_,
                      ";", "display-message", "-p", "-t", name_, cursorFormat});
}

// The program reads keys one at a time and draws each key's screen in one
// go before it waits again, but tmux may show that drawing in parts. So the
// wait is over when the program has read the keys, waits for the next one,
// and two captures in a row show the same changed screen; or, for a key
// that changes nothing, when it has been waiting a quiet spell after that.
void TmuxSession::sendKeysAndGoOn(const std::string& keys) {
  run(tmux() + "send-keys -t " + name_ + " " + keys);
}

void TmuxSession::send(const std::string& arguments, Expect expect) {
  const Activity start = activity();
  // One tmux call shows the screen and then sends the keys.
  const std::string before =
      run(tmux() + screenStateCommands() + " ';' send-keys -t " + name_ + " " + arguments);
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
  run(tmux() + "resize-window -t " + name_ + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows) + " 2>&1");
}

std::string TmuxSession::capture() const {
  return runDirectly({"tmux", "-L", name_, "-f", "/dev/null", "capture-pane", "-p", "-t", name_});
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
