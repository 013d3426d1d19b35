#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/header_records.h"

namespace quillon {

struct Context;

// Probes and reads a header file into its fields (sets `fileFound`);
// returns whether the file exists. A file with too few lines goes to the
// error handler.
bool readHeaderFile(Context& ctx, const char* fileName, std::span<std::string> fields);
// Replaces a header file with the fields, one quoted line each.
void writeHeaderFile(Context& ctx, const char* fileName, std::span<const std::string> fields);

// Reads one quoted item per field from a header file's bytes; fails with
// errors::inputPastEnd, leaving the fields as they were, when there are too
// few. Lines after the last field are not read.
void parseHeaderFile(std::string_view bytes, std::span<std::string> fields);
// The bytes of a header file: each field between double quotes, CR LF after each.
std::string headerFileBytes(std::span<const std::string> fields);

template <class Header>
bool readHeaderFile(Context& ctx, Header& header) {
  return readHeaderFile(ctx, Header::fileName, header.fields);
}
template <class Header>
void writeHeaderFile(Context& ctx, const Header& header) {
  writeHeaderFile(ctx, Header::fileName, header.fields);
}

}  // namespace quillon
