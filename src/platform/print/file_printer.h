#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/printer.h"
#include "platform/commands/output_wait.h"
#include "platform/system/folder_calls.h"
#include "platform/system/unique_fd.h"

namespace quillon {

// A printer whose bytes are appended to a file or device, opened at the
// first byte of a print run and closed at its end. Each write is one block of
// the printer channel: the file's length is looked at once per block, and a
// block that a full disk cuts short is cut back, so that Resume, which sends
// the block again, leaves each byte in the file once. A device or named pipe
// that takes no bytes for the time-out is a printer time-out (24); Resume
// then goes on with the bytes it has not yet taken.
//
// A file the printer makes (LPT1.PRN at the first run) is a change of its
// folder like any other: the folder is flushed before the first byte is
// written, through `calls`.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path, std::chrono::milliseconds timeout = defaultOutputTimeout);
  FilePrinter(std::string path, std::chrono::milliseconds timeout, FolderCalls& calls);

  void write(std::string_view bytes) override;
  void endRun() override;
  void abandonRun() override;
  void watchWaits(WaitWatcher* watcher) override;

 private:
  void open();
  void flushTheFolder();
  // Hands the bytes over, waiting where the device is busy; the count taken.
  void writeAll(std::string_view bytes, std::size_t& taken);

  std::string path_;
  std::chrono::milliseconds timeout_;
  SystemFolderCalls systemCalls_;
  FolderCalls& calls_;
  UniqueFd fd_;
  // The file was made and its folder not yet flushed.
  bool folderUnflushed_ = false;
  // Of a write to a device that timed out: the bytes it had taken, which its
  // repetition by Resume skips.
  std::size_t resumeAt_ = 0;
  WaitWatcher* watcher_ = nullptr;
  OutputWait::Clock::time_point handOverSince_;
};

}  // namespace quillon
