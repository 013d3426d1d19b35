#pragma once

#include <array>
#include <string>

namespace quillon {

// The fields of a header file, indexed from 1 like the file's lines.
template <int N>
struct HeaderRecord {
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

}  // namespace quillon
