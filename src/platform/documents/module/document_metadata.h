#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/printer.h"

namespace quillon {

// What a PDF document of a run says of itself.
struct DocumentMetadata {
  std::string title;    // "MAP8142.ORD – SF 344"
  std::string author;   // the requisitioner
  std::string subject;  // "Requisitions MAP8142.ORD from W12ABC: 17 items"
  std::string creator;  // "QUILLON 1.2.0"
  std::string created;  // ISO 8601, "1988-05-21T10:30:00-05:00"; empty when not told
};

// The metadata of a run of this kind of this order file, with what the run
// told of itself, if it did.
DocumentMetadata documentMetadataOf(std::string_view orderFileName, RunKind kind,
                                    const std::optional<RunDescription>& description);

// Sets the metadata of the document a PDF surface makes.
void setDocumentMetadata(cairo_surface_t* surface, const DocumentMetadata& metadata);

}  // namespace quillon
