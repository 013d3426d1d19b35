#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/printer.h"

namespace quillon::testing {

// A printer that keeps what it was sent, and can fail on demand.
class FakePrinter : public Printer {
 public:
  void beginRun(std::string_view orderFileName, RunKind kind) override {
    runNames.emplace_back(orderFileName);
    runKinds.push_back(kind);
  }
  bool printsOnPaper() const override { return onPaper; }
  void write(std::string_view bytes) override;
  void endRun() override;
  void abandonRun() override;
  // The next `times` writes fail with the error number.
  void failNextWrites(int errorNumber, int times = 1);

  std::string printed;
  std::vector<std::string> runNames;  // the order file names runs began with
  std::vector<RunKind> runKinds;      // and their kinds
  bool onPaper = true;                // a printer of sheets, or a document
  int runs = 0;                       // the runs ended, printed or given up
  int writes = 0;                     // the writes that took their bytes
  int abandoned = 0;                  // of the runs, those given up

 private:
  int failures_ = 0;
  int errorNumber_ = 0;
};

// A clock set by the test.
class FakeClock : public Clock {
 public:
  DateTime now() override { return time; }
  DateTime time{1988, 5, 21, 10, 30};
};

}  // namespace quillon::testing
