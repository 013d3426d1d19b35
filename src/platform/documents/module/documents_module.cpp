/*
 * Offers the module's PDF printer, MIME functions and stop signal hook through one constant table,
 * which the loading program reaches by a single exported function.
 */
#include "platform/documents/module/documents_module.h"

#include <utility>

#include "platform/documents/module/mime_addresses.h"
#include "platform/documents/module/mime_message.h"
#include "platform/documents/module/pdf_printer.h"
#include "platform/system/signal_handlers.h"

namespace quillon {

namespace {

std::unique_ptr<Printer> pdfPrinter(std::string pathTemplate) {
  return std::make_unique<PdfPrinter>(std::move(pathTemplate));
}

constexpr DocumentWriters writers{QUILLON_VERSION, &pdfPrinter,
                                  {&writeMimeMessage, &readMailAddresses}, &followStopSignalsOf};

}  // namespace

// C linkage keeps the name unmangled, so that dlsym finds it under documentWritersSymbol.
extern "C" __attribute__((visibility("default"))) const DocumentWriters*
quillon_document_writers() {
  return &writers;
}

}  // namespace quillon
