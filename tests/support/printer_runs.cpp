#include "support/printer_runs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "core/failure.h"
#include "ui/output_channel.h"

namespace quillon::testing {

void MendedPrinter::write(std::string_view bytes) {
  pass([&] { sink_.write(bytes); });
}

void MendedPrinter::endRun() {
  pass([&] { sink_.endRun(); });
}

void MendedPrinter::pass(const std::function<void()>& step) {
  try {
    step();
  } catch (const Failure& failure) {
    faults.push_back(failure.number());
    if (faults.size() == 1) mend_();
    throw;
  }
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::optional<std::string>& value)
    : name_(name) {
  if (const char* before = std::getenv(name)) before_ = before;
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  if (before_) {
    ::setenv(name_.c_str(), before_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

void writeScript(const std::filesystem::path& path, const std::string& body) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "#!/bin/sh\n" << body;
  }
  ::chmod(path.c_str(), 0755);
}

std::vector<std::uintmax_t> openFileSizesIn(const std::filesystem::path& folder) {
  std::vector<std::uintmax_t> sizes;
  const std::string prefix = std::filesystem::canonical(folder).string() + "/";
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error);
    if (error || !target.string().starts_with(prefix)) continue;
    struct stat status {};
    if (::stat(entry.path().c_str(), &status) == 0) sizes.push_back(status.st_size);
  }
  return sizes;
}

bool processExists(int pid) {
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

namespace {

std::string numberedLine(int n) {
  std::string line = "line " + std::to_string(n) + " ";
  line.resize(70, 'x');
  return line;
}

}  // namespace

std::string numberedLines(int count) {
  std::string lines;
  for (int n = 1; n <= count; ++n) lines += numberedLine(n) + "\r\n";
  return lines;
}

void printNumberedLines(PrinterChannel& channel, int count) {
  for (int n = 1; n <= count; ++n) {
    channel.write(numberedLine(n));
    channel.endLine();
  }
}

}  // namespace quillon::testing
