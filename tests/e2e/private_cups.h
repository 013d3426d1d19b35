#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/owned_file.h"
#include "e2e/server_process.h"
#include "support/temp_folder.h"

namespace quillon::testing {

// A CUPS scheduler of the test's own: its configuration, spool, logs and
// PDFs in a fresh folder, listening on a free port of 127.0.0.1, with one
// cups-pdf queue. The system's scheduler and queues take no part. The
// scheduler is stopped when this goes away, and also when the test process
// dies, however it dies.
//
// cups-pdf reads the settings of a queue only from /etc/cups, as
// cups-pdf-QUEUE.conf for a queue whose device is cups-pdf:/QUEUE; the
// queue's own file there, named after the fresh folder, points its output
// into that folder and is removed again after the scheduler has stopped.
// cups-pdf also runs only as root.
class PrivateCups {
 public:
  // Why a private scheduler with a cups-pdf queue cannot run on this
  // machine; nothing when it can.
  static std::optional<std::string> whyItCannotRun();

  // Starts the scheduler. Throws std::runtime_error with the scheduler's
  // log when it does not come up.
  PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // "127.0.0.1:PORT", for lp -h.
  const std::string& server() const { return server_; }
  const std::string& queue() const { return queue_; }

  // Adds the cups-pdf queue; what lpadmin said when it failed, else nothing.
  std::optional<std::string> addQueue() const;

  // Waits until `count` jobs have been submitted and all of them are done;
  // false after the timeout.
  bool waitForJobs(std::size_t count,
                   std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;
  // Each job's document as the scheduler received it, in job order.
  std::vector<std::string> spooledDocuments() const;
  // The number of pages of each job's PDF, in job order (0 for a PDF that
  // pdfinfo cannot read).
  std::vector<int> pdfPages() const;
  // The jobs as lpstat shows them and the end of the scheduler's log, for
  // a failure message.
  std::string diagnosis() const;

 private:
  std::filesystem::path at(const std::string& name) const { return folder_.path() / name; }
  void writeConfiguration();
  void start();

  // In this order, so that the scheduler stops before its queue's settings
  // and its folder go.
  TempFolder folder_;
  std::string queue_;
  std::string server_;
  std::optional<OwnedFile> queueSettings_;
  std::optional<ServerProcess> scheduler_;
};

}  // namespace quillon::testing
