/*
 * Starts a server with fork and execve, its output going to a file, and ends it when the object
 * goes. The constructor returns without waiting for the server to be ready, and a program that
 * cannot be executed shows up as a child that ended with 127, not as an exception. Callers
 * therefore poll hasEnded() while they wait for the server to answer.
 */
#include "e2e/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace quillon::testing {

namespace {

// The test's environment with the setup's assignments over it.
std::vector<std::string> environmentFor(const std::vector<std::string>& assignments) {
  std::vector<std::string> all;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string current = *entry;
    // The '=' stays in the name, so an assignment to PATH= replaces PATH but leaves PATHEXT alone.
    const std::string name = current.substr(0, current.find('=') + 1);
    bool replaced = false;
    for (const auto& assignment : assignments) replaced = replaced || assignment.starts_with(name);
    if (!replaced) all.push_back(current);
  }
  all.insert(all.end(), assignments.begin(), assignments.end());
  return all;
}

std::vector<char*> pointersTo(const std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (const auto& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ServerProcess::ServerProcess(const Setup& setup) {
  // All that the child needs is made before the fork.
  const std::vector<std::string> environment = environmentFor(setup.environment);
  const std::vector<char*> argv = pointersTo(setup.words);
  const std::vector<char*> envp = pointersTo(environment);
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // O_EXCL makes an existing file an error, so each start needs an output path of its own.
  const int output =
      ::open(setup.output.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
  if (input < 0 || output < 0) {
    if (input >= 0) ::close(input);
    if (output >= 0) ::close(output);
    throw std::runtime_error("cannot open the output of " + setup.words.front() + " at " +
                             setup.output.string());
  }
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // reveals that.
    if (::getppid() != parent) ::_exit(1);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(input);
  ::close(output);
  // Checked after both descriptors are closed, so a failed fork leaves none open.
  if (pid_ < 0) throw std::runtime_error("cannot start " + setup.words.front());
}

bool ServerProcess::hasEnded() {
  int status = 0;
  // A successful waitpid reaps the child, after which its id may be reused. ended_ remembers this,
  // so the destructor does not signal a stranger.
  if (!ended_ && ::waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
  return ended_;
}

ServerProcess::~ServerProcess() {
  if (hasEnded()) return;
  ::kill(pid_, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!hasEnded()) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid_, SIGKILL);
      // SIGKILL cannot be caught, so this wait may block; it also reaps the child.
      int status = 0;
      ::waitpid(pid_, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace quillon::testing
