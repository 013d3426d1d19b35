/*
 * Builds the descriptive texts of a PDF from the order file's name, the run kind and the optional
 * run description, then hands them to cairo. Fields that nothing is known about stay empty in
 * between, and empty ones are not set on the surface.
 */
#include "platform/documents/module/document_metadata.h"

#include <cairo-pdf.h>

#include <cstdio>
#include <cstdlib>

#include "platform/print/printed_forms.h"

#ifndef QUILLON_VERSION
#define QUILLON_VERSION "unknown"
#endif

namespace quillon {

namespace {

// The sign is chosen apart from the digits, because dividing a negative offset would lose it below
// one hour: -30 minutes gives "-00:30", where -30 / 60 alone is 0.
std::string isoDate(const DateTime& t) {
  const int offset = std::abs(t.utcOffsetMinutes);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month,
                t.day, t.hour, t.minute, t.second, t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60,
                offset % 60);
  return text;
}

std::string itemCount(long long items) {
  return std::to_string(items) + (items == 1 ? " item" : " items");
}

}  // namespace

DocumentMetadata documentMetadataOf(std::string_view orderFileName, RunKind kind,
                                    const std::optional<RunDescription>& description) {
  DocumentMetadata metadata;
  const std::string order(orderFileName);
  const std::string_view title = documentTitleOf(kind);
  metadata.title = order.empty() ? std::string(title) : order + " \u2013 " + std::string(title);
  // The subject grows in steps, each left out when its part is unknown: no order name, no
  // requisitioner and one item give "Requisitions: 1 item".
  metadata.subject = order.empty() ? std::string("Requisitions") : "Requisitions " + order;
  metadata.creator = std::string("QUILLON ") + QUILLON_VERSION;
  if (description) {
    metadata.author = description->requisitioner;
    if (!description->requisitioner.empty())
      metadata.subject += " from " + description->requisitioner;
    metadata.subject += ": " + itemCount(description->items);
    metadata.created = isoDate(description->printed);
  }
  return metadata;
}

void setDocumentMetadata(cairo_surface_t* surface, const DocumentMetadata& metadata) {
  const auto set = [surface](cairo_pdf_metadata_t entry, const std::string& value) {
    // Without a description, author and creation date are empty and so are skipped here.
    if (!value.empty()) cairo_pdf_surface_set_metadata(surface, entry, value.c_str());
  };
  set(CAIRO_PDF_METADATA_TITLE, metadata.title);
  set(CAIRO_PDF_METADATA_AUTHOR, metadata.author);
  set(CAIRO_PDF_METADATA_SUBJECT, metadata.subject);
  set(CAIRO_PDF_METADATA_CREATOR, metadata.creator);
  set(CAIRO_PDF_METADATA_CREATE_DATE, metadata.created);
}

}  // namespace quillon
