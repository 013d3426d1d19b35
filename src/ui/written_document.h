#pragma once

#include <string_view>

#include "core/printer.h"
#include "ui/console.h"

namespace quillon {

// Where a run went when the printer made a document of it (a PDF): row 23
// names the order, the document's sheets (a review's pages) and its path,
// "Order MAP8142.ORD (2 sheets) written to MAP8142-sf344.pdf", row 24 asks
// for any key, and the screen waits for one. A printer of paper made no
// document, and nothing is shown.
void tellWrittenDocument(Console& console, const Printer& printer, std::string_view orderFileName,
                         RunKind kind);

}  // namespace quillon
