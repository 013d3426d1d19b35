#pragma once

#include <memory>
#include <string>

#include "core/printer.h"
#include "platform/documents/module/documents_module.h"
#include "platform/mail/mime_mail.h"

namespace quillon {

// The module of the PDF printer and the MIME writer (see DocumentWriters),
// loaded the first time one of them is needed and kept loaded until the
// program ends: GLib and fontconfig keep state of their own that does not
// survive being unloaded.
class DocumentsLoader {
 public:
  explicit DocumentsLoader(std::string path) : path_(std::move(path)) {}

  // Throws Failure 68, with the module's path, when it cannot be loaded or
  // was built for another version of the program; the next call tries
  // again.
  const DocumentWriters& writers();

  // A PDF printer that loads the module when its first run is written.
  std::unique_ptr<Printer> pdfPrinter(std::string pathTemplate);
  // The MIME writer, loaded when the first message begins.
  MimeWriterSource mimeWriter();

 private:
  std::string path_;
  const DocumentWriters* writers_ = nullptr;
};

// Where the running program's module is: beside the program (as in a build
// folder), else in the program's own library folder (installed, e.g.
// /usr/lib/x86_64-linux-gnu/quillon/ for /usr/bin/quillon). Both are found
// from the program's own file, never from the environment or the current
// folder.
std::string documentsModulePath();

}  // namespace quillon
