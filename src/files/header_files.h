#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace quillon {

struct Context;

// The fields of a header file, indexed from 1 like the file's lines.
template <int N>
struct HeaderRecord {
  static constexpr int fieldCount = N;
  std::array<std::string, N> fields;

  std::string& operator[](int line) { return fields.at(static_cast<std::size_t>(line - 1)); }
  const std::string& operator[](int line) const {
    return fields.at(static_cast<std::size_t>(line - 1));
  }
};

// Message header and footer of an AUTODIN message.
struct AutodinHeader : HeaderRecord<20> {
  static constexpr const char* fileName = "HEADMILS.DAT";
  enum Line : int {
    book = 1,
    act,
    info,
    lmf,
    origMsgIdent,
    skipTopLine,
    milstrip,
    from,
    distr1,
    distr2,
    drafter1,
    drafter2,
    drafter3,
    specialInstructions1,
    specialInstructions2,
    specialInstructions3,
    releaser,
    offset,
    hoursFromGmt,
    pocAndPhone,
  };
};

// Signature and remarks of a Standard Form 344.
struct Sf344Header : HeaderRecord<19> {
  static constexpr const char* fileName = "HEADSF34.DAT";
  enum Line : int { signature1 = 1, signature2, signature3, remarks1 };  // remarks 1 to 16: 4 to 19
};

// Sender, shipping and purchase order data of a sales agent purchase order.
struct SalesAgentHeader : HeaderRecord<11> {
  static constexpr const char* fileName = "HEADSALE.DAT";
  enum Line : int {
    from1 = 1,
    from2,
    dateRequired,
    purchaseOrderNo,
    shipTo1,
    shipTo2,
    shipTo3,
    shipTo4,
    specialInstructions1,
    specialInstructions2,
    specialInstructions3,
  };
};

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
