#include "files/header_files.h"

#include <string_view>
#include <vector>

#include "core/context.h"
#include "files/settings_file.h"
#include "files/settings_items.h"

namespace quillon {

void parseHeaderFile(std::string_view bytes, std::span<std::string> fields) {
  SettingsItems items(bytes);
  std::vector<std::string> read;
  read.reserve(fields.size());
  for (std::size_t line = 0; line < fields.size(); ++line) read.push_back(items.readText());
  // The fields change only when the whole file was read.
  std::move(read.begin(), read.end(), fields.begin());
}

std::string headerFileBytes(std::span<const std::string> fields) {
  std::string bytes;
  for (const std::string& field : fields) bytes += quotedItem(field) + "\r\n";
  return bytes;
}

bool readHeaderFile(Context& ctx, const char* fileName, std::span<std::string> fields) {
  const auto read = readSettingsFile(ctx, fileName, [&](std::string_view bytes) {
    parseHeaderFile(bytes, fields);
    return true;
  });
  return read.has_value();
}

void writeHeaderFile(Context& ctx, const char* fileName, std::span<const std::string> fields) {
  replaceSettingsFile(ctx, fileName, headerFileBytes(fields));
}

}  // namespace quillon
