#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/wait_watcher.h"

namespace quillon {

// The byte that ends a printed sheet and starts the next.
inline constexpr char formFeed = '\x0C';

// What a print run prints: a review listing or one of the three forms. A
// printer that names its output after the run ("%k" of a PDF path) or draws
// the form around the printed text takes it from its run's beginning.
enum class RunKind { review, autodin, sf344, salesAgent };

// The kind's name in an output path: "review", "autodin", "sf344", "sales".
constexpr std::string_view kindName(RunKind kind) {
  switch (kind) {
    case RunKind::review:
      return "review";
    case RunKind::autodin:
      return "autodin";
    case RunKind::sf344:
      return "sf344";
    case RunKind::salesAgent:
      return "sales";
  }
  return "review";
}

// What a document made of a run tells of itself besides its pages: whose
// order it is (the requisitioner of its first item), how many items it holds
// and when it was printed, by the program's clock.
struct RunDescription {
  std::string requisitioner;
  long long items = 0;
  DateTime printed;
};

// Where a printer that makes a document of each run put the last one, and
// how many pages it holds.
struct WrittenDocument {
  std::string path;
  int pages = 0;
};

// The printer: a byte stream. One print run is the bytes between two calls
// of endRun, so a spooler can take each run as one job. Faults are thrown as
// a Failure with the error number; a write that failed is repeated with the
// same bytes when the operator resumes, and leaves each byte printed once.
class Printer {
 public:
  virtual ~Printer() = default;
  // A run of this kind, of the order file of this name ("MAP8142.ORD"),
  // begins: a printer that names its output after the order takes the
  // name. Called before the run's first byte; a printer without such a name
  // has nothing to do.
  virtual void beginRun(std::string_view /*orderFileName*/, RunKind /*kind*/) {}
  virtual void write(std::string_view bytes) = 0;
  virtual void endRun() = 0;
  // The operator gave the run up after a fault: nothing more of it is
  // printed, and a job it started is ended. A printer that keeps nothing of
  // a run has nothing to do.
  virtual void abandonRun() {}
  // Tells the run's description, at any time before the run ends; a printer
  // that makes no document has nothing to do with it.
  virtual void describeRun(const RunDescription& /*description*/) {}
  // The document the last run ended in; nothing for a printer of paper, and
  // nothing once a run is begun or given up.
  virtual std::optional<WrittenDocument> writtenDocument() const { return std::nullopt; }
  // Whether the printer prints on sheets of paper that the operator loads
  // and feeds (a device, the file that stands for one, a spooler): only
  // then is the printer checklist shown and each sheet waited for. A
  // document (a PDF) takes every sheet as it comes.
  virtual bool printsOnPaper() const { return true; }
  // The watcher that each wait for the printer tells how long it has lasted
  // from now on; none, nobody. A printer that never waits ignores it.
  virtual void watchWaits(WaitWatcher* /*watcher*/) {}
};

}  // namespace quillon
