#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/printer.h"

namespace quillon {
class PrinterChannel;
}

namespace quillon::testing {

// Stands between the program and a real printer sink: the first fault that
// passes is noted and its cause removed, as the operator would before
// choosing Resume on the error screen.
class MendedPrinter : public Printer {
 public:
  MendedPrinter(Printer& sink, std::function<void()> mend) : sink_(sink), mend_(std::move(mend)) {}
  void beginRun(std::string_view orderFileName, RunKind kind) override {
    sink_.beginRun(orderFileName, kind);
  }
  bool printsOnPaper() const override { return sink_.printsOnPaper(); }
  void write(std::string_view bytes) override;
  void endRun() override;
  void abandonRun() override { sink_.abandonRun(); }
  void watchWaits(WaitWatcher* watcher) override { sink_.watchWaits(watcher); }

  std::vector<int> faults;

 private:
  void pass(const std::function<void()>& step);
  Printer& sink_;
  std::function<void()> mend_;
};

// Sets an environment variable (or unsets it, for nothing) for the life of
// the object, then puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> before_;
};

// Writes an executable shell script.
void writeScript(const std::filesystem::path& path, const std::string& body);

// The files this process holds open in a folder, a file removed from it
// included; with the size of each.
std::vector<std::uintmax_t> openFileSizesIn(const std::filesystem::path& folder);

// Whether a process of that id still exists, a zombie included.
bool processExists(int pid);

// `count` numbered lines of 70 characters, each with CR LF: what the printer
// channel prints for `printNumberedLines`.
std::string numberedLines(int count);
void printNumberedLines(PrinterChannel& channel, int count);

}  // namespace quillon::testing
