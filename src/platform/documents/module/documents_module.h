#pragma once

#include <memory>
#include <string>

#include "core/printer.h"
#include "platform/mail/mime_mail.h"

namespace quillon {

// The parts of the program that need the PDF and MIME libraries (cairo,
// fontconfig, GMime and the forty libraries they bring), built as a module
// of their own (quillon-documents.so). The program loads it only when it
// first prints a PDF document or writes a mail message, so that starting
// the program does not wait for the loader to map them all.
struct DocumentWriters {
  // The version of the program the module was built with: a module of
  // another build is not used.
  const char* version;
  std::unique_ptr<Printer> (*pdfPrinter)(std::string pathTemplate);
  MimeWriter mimeMessage;
  // Hands the module the program's note of the stop signals, so that a long
  // PDF document stops drawing when one comes (followStopSignalsOf).
  void (*followStopSignals)(int (*pendingStopSignal)());
};

// The name of the module's function that gives them.
inline constexpr const char* documentWritersSymbol = "quillon_document_writers";

extern "C" const DocumentWriters* quillon_document_writers();

}  // namespace quillon
