#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/pdf_printer.h"
#include "platform/printer_sink.h"

namespace quillon::testing {

// The PDF printer as the tests link it, without the module the program
// loads it from.
inline PdfPrinterMaker linkedPdfPrinter() {
  return [](std::string pathTemplate) {
    return std::make_unique<PdfPrinter>(std::move(pathTemplate));
  };
}

}  // namespace quillon::testing
