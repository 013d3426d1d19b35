#include "command_line/told_waits.h"

#include <chrono>

#include "core/failure.h"
#include "core/stop_signal.h"
#include "ui/console.h"

namespace quillon {

namespace {

// As long as the wait line of the screens waits before it shows.
constexpr std::chrono::milliseconds toldAfter{1000};
// A lock that gives up sooner than this was refused for another reason than
// another copy's hold.
constexpr std::chrono::seconds heldAtLeast{9};

}  // namespace

void stopIfSignalled() {
  if (const int signal = pendingStopSignal()) {
    throw ConsoleClosed("ended by signal " + std::to_string(signal), signal);
  }
}

void WaitTeller::waiting(std::string_view whom, std::chrono::milliseconds waited) {
  if (told_ || waited <= toldAfter) return;
  err_ << "quillon: waiting for " << what_ << " (" << whom << ") ..." << std::endl;
  told_ = true;
}

std::unique_ptr<FolderLock> WaitingFolder::lockFolder() {
  for (;;) {
    const auto began = std::chrono::steady_clock::now();
    try {
      return files_.lockFolder();
    } catch (const Failure& failure) {
      stopIfSignalled();
      const bool held = failure.number() == errors::diskNotReady &&
                        std::chrono::steady_clock::now() - began >= heldAtLeast;
      if (!held) throw;
      if (!told_) {
        err_ << "quillon: waiting for the folder, which another copy of QUILLON holds ..."
             << std::endl;
        told_ = true;
      }
    }
  }
}

}  // namespace quillon
