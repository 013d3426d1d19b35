#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/attempt.h"

namespace quillon {

// Settings files are tiny; at most this many bytes of one are read.
inline constexpr std::size_t maxSettingsFileBytes = 64 * 1024;

// Reads an open file from where it stands, at most maxSettingsFileBytes.
std::string readSettingsBytes(InputFile& file);

// The name a settings file is written under before it replaces the old one:
// its extension becomes ".NEW".
std::string newSettingsFileName(std::string_view fileName);

// Probes a settings file (sets `fileFound`) and, when it exists, reads it
// whole and gives its bytes to `parse`. Reading and parsing are one step:
// when `parse` fails (a file that ends early, a bad number) the error handler
// is shown, naming the file, and Resume reads the file again from its
// beginning.
template <class Parse>
auto readSettingsFile(Context& ctx, const std::string& fileName, Parse parse)
    -> std::optional<std::invoke_result_t<Parse&, std::string_view>> {
  using Result = std::optional<std::invoke_result_t<Parse&, std::string_view>>;
  std::unique_ptr<InputFile> file = probeFile(ctx, fileName);
  if (!file) return std::nullopt;
  return attempt(ctx, [&]() -> Result {
    if (!file) file = ctx.files.openForReading(fileName);
    // A try that fails part way closes the file, so that Resume opens it
    // again and reads it from its first byte rather than from where the
    // failed read left it.
    const std::unique_ptr<InputFile> reading = std::move(file);
    const std::string bytes = readSettingsBytes(*reading);
    try {
      return parse(std::string_view(bytes));
    } catch (const Failure& failure) {
      // The items know only bytes; the file they came from is named here.
      throw failure.inStep("reading", fileName);
    }
  });
}

// Replaces a settings file with `bytes`: they are written under the ".NEW"
// name, flushed to the disk and renamed over the old file, so a fault leaves
// the old file whole. The whole write is one step that Resume repeats, made
// while no other copy of the program changes a file of the folder.
void replaceSettingsFile(Context& ctx, const std::string& fileName, std::string_view bytes);

}  // namespace quillon
