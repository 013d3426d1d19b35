#include <optional>

#include "core/attempt.h"
#include "core/context.h"
#include "files/order_file.h"

namespace quillon {

void appendOrderRecord(Context& ctx, const std::string& fileName, const OrderRecord& record) {
  const std::string line = orderFileLine(recordText(record));
  // The length before the first try: whatever a failed try left behind is
  // cut back to it, so the line is on disk exactly once in the end.
  std::optional<std::uint64_t> lengthBefore;
  attempt(ctx, [&] {
    const auto file = ctx.files.openForAppending(fileName);
    if (!lengthBefore) {
      lengthBefore = file->size();
    } else if (file->size() > *lengthBefore) {
      file->truncate(*lengthBefore);
    }
    try {
      file->write(line);
      file->sync();
      file->close();
    } catch (const Failure&) {
      try {
        file->truncate(*lengthBefore);
        file->sync();
      } catch (const Failure&) {
        // The next try cuts the file back before it writes.
      }
      throw;
    }
  });
}

}  // namespace quillon
