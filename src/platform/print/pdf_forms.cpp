/*
 * Decides how each kind of run appears in a PDF: fitted to the page, set at a line printer's
 * pitch, or inside its drawn form. runLayoutFor looks up the design first, and the setting matters
 * only for kinds that have one.
 */
#include "platform/print/pdf_forms.h"

#include <algorithm>

#include "platform/print/printed_forms.h"

namespace quillon {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

// Asked only for kinds with a design, so the narrow pitch here serves the AUTODIN message.
PrinterPitch pitchOf(RunKind kind) {
  return kind == RunKind::sf344 || kind == RunKind::salesAgent ? widePitch : narrowPitch;
}

// Text without a form: its lines begin at the top of their rows.
FormLayout plain(const PageLayout& layout) {
  return FormLayout{layout, layout.top};
}

}  // namespace

PdfForms pdfFormsFor(std::optional<std::string_view> setting) {
  // Any value other than "blank", even a misspelt one, gives drawn forms.
  return setting && sameIgnoringCase(*setting, "blank") ? PdfForms::blank : PdfForms::drawn;
}

RunLayout runLayoutFor(RunKind kind, PdfForms forms, const Paper& paper, int widestLine,
                       int longestPage, double advancePerEm) {
  const FormDesign* design = formDesignOf(kind);
  if (design == nullptr) {
    return {plain(layoutFor(paper, widestLine, longestPage, advancePerEm)), nullptr};
  }
  if (forms == PdfForms::blank) {
    return {plain(printerLayoutFor(paper, widestLine, longestPage, pitchOf(kind), advancePerEm)),
            nullptr};
  }
  // The run's widest line and longest page play no part here: the form's own grid sets the size.
  return {formLayoutFor(paper, *design, advancePerEm), design};
}

}  // namespace quillon
