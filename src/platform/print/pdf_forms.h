#pragma once

#include <optional>
#include <string_view>

#include "core/printer.h"
#include "platform/print/form_design.h"
#include "platform/print/page_layout.h"

namespace quillon {

// How a PDF document shows the printed forms, as QUILLON_PDF_FORMS says:
// drawn whole around their text (unset, empty or "drawn"), or only their
// text at the line printer's own pitch, to be printed onto pre-printed
// forms ("blank", in any case).
enum class PdfForms { drawn, blank };
PdfForms pdfFormsFor(std::optional<std::string_view> setting);

// How a run's pages are laid out: where its text stands and the form drawn
// around it, if any.
struct RunLayout {
  FormLayout layout;
  const FormDesign* form = nullptr;
};

// A review listing is fitted to the page in either mode. A form is drawn
// whole, or in blank mode set at the pitch of the line printer it was made
// for: 17 characters and 8 lines to the inch for the 132-column forms, 10
// and 6 for the AUTODIN message.
RunLayout runLayoutFor(RunKind kind, PdfForms forms, const Paper& paper, int widestLine,
                       int longestPage, double advancePerEm);

}  // namespace quillon
