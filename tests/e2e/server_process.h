#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillon::testing {

// A server of the test's own (a scheduler, an SMTP server): a program that
// runs until this goes away, and that also ends with the test process,
// however that ends, since it gets SIGTERM when its parent dies.
class ServerProcess {
 public:
  struct Setup {
    std::vector<std::string> words;        // the program's path, then its arguments
    std::vector<std::string> environment;  // NAME=VALUE, over the test's own
    std::filesystem::path output;          // takes its standard output and error
  };

  // Starts the program; its input is /dev/null. Throws std::runtime_error
  // when it cannot be started.
  explicit ServerProcess(const Setup& setup);
  // Ends it with SIGTERM, or with SIGKILL when it has not ended 10 seconds
  // later, and waits for its end.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Whether it has ended already, by itself.
  bool hasEnded();

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

}  // namespace quillon::testing
