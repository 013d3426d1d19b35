/*
 * Runs one program to its end and collects what it writes through a pipe. A pipe or spawn that
 * fails gives status -1 and empty output instead of an exception, so a caller that compares the
 * status with 0 covers those cases too.
 */
#include "e2e/program_output.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace quillon::testing {

ProgramOutput runProgram(const std::vector<std::string>& words, ErrorOutput errors) {
  std::vector<char*> argv;
  for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int output[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copies made by dup2 lose
  // that flag and stay open.
  if (::pipe2(output, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  if (errors == ErrorOutput::kept) {
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = 0;
  const int failed = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  ProgramOutput result;
  if (failed != 0) {
    ::close(output[0]);
    return result;
  }
  std::array<char, 4096> buffer{};
  // Read to the end before waiting: a child blocked on a full pipe would never exit.
  for (;;) {
    const ssize_t got = ::read(output[0], buffer.data(), buffer.size());
    if (got > 0) {
      result.output.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(output[0]);
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) continue;
  // A program killed by a signal keeps the initial -1.
  if (ended == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace quillon::testing
