#pragma once

#include <ostream>
#include <string>

namespace quillon {

// How far a long command has got, on one line of standard error that is
// written over as it goes ("quillon: 40000 rows checked") and cleared at
// the end; shown only when standard error is a terminal, so that a script's
// log gets none of it.
class Progress {
 public:
  Progress(std::ostream& err, bool shown, std::string what)
      : err_(err), shown_(shown), what_(std::move(what)) {}
  ~Progress() { done(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // One more done.
  void step() {
    if (++count_ % every == 0 && shown_) show();
  }
  // Clears the line, if it was shown.
  void done();

 private:
  static constexpr long every = 10000;
  void show();

  std::ostream& err_;
  bool shown_;
  std::string what_;
  long count_ = 0;
  std::size_t shownLength_ = 0;
};

}  // namespace quillon
