#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/documents/module/pdf_printer.h"
#include "platform/print/printer_setting.h"

namespace quillon::testing {

// The PDF printer as the tests link it, without the module the program
// loads it from.
inline PdfPrinterMaker linkedPdfPrinter() {
  return [](std::string pathTemplate) {
    return std::make_unique<PdfPrinter>(std::move(pathTemplate));
  };
}

}  // namespace quillon::testing
