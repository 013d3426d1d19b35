#include "core/attempt.h"

namespace quillon {

std::unique_ptr<InputFile> probeFile(Context& ctx, const std::string& name, SourceLocation where) {
  ctx.state.fileFound = true;
  return attempt(
      ctx, [&] { return ctx.files.openForReading(name); }, where);
}

}  // namespace quillon
