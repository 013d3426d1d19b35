#include "files/settings_file.h"

#include <algorithm>
#include <array>

#include "files/folder_lock.h"

namespace quillon {

std::string readSettingsBytes(InputFile& file) {
  std::string bytes;
  std::array<char, 4096> buffer{};
  while (bytes.size() < maxSettingsFileBytes) {
    const std::size_t got =
        file.read(buffer.data(), std::min(buffer.size(), maxSettingsFileBytes - bytes.size()));
    if (got == 0) break;
    bytes.append(buffer.data(), got);
  }
  return bytes;
}

std::string newSettingsFileName(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.rfind('.'))) + ".NEW";
}

void replaceSettingsFile(Context& ctx, const std::string& fileName, std::string_view bytes) {
  const std::string newName = newSettingsFileName(fileName);
  attempt(ctx, [&] {
    // Two copies saving the same settings at once would each remove or
    // rename the other's new file.
    const auto lock = lockFolderFor(ctx.files, "writing", fileName);
    try {
      {
        const auto file = ctx.files.openForWriting(newName);
        file->write(bytes);
        file->sync();
        file->close();
      }
      ctx.files.rename(newName, fileName);
    } catch (const Failure&) {
      // A half-written new file is of no use; Resume writes it again.
      try {
        ctx.files.remove(newName);
      } catch (const Failure&) {
      }
      throw;
    }
  });
}

}  // namespace quillon
