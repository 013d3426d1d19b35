/*
 * Writes the gathered block to the stream; finish() has to end the output, because destroying a
 * BlockOutput drops whatever is still gathered.
 */
#include "command_line/block_output.h"

#include "core/failure.h"

namespace quillon {

void BlockOutput::flush() {
  out_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
  block_.clear();
  if (!out_) throw Failure(errors::deviceIoError, "writing", "standard output");
}

void BlockOutput::finish() {
  flush();
  out_.flush();
  if (!out_) throw Failure(errors::deviceIoError, "writing", "standard output");
}

}  // namespace quillon
