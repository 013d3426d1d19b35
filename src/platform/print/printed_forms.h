#pragma once

#include <string_view>

#include "core/printer.h"
#include "platform/print/form_design.h"

namespace quillon {

// The form a run of this kind is printed on, drawn whole around its text in
// a PDF document: the Joint Message Form of an AUTODIN message, the Standard
// Form 344 and the sales agent purchase order. Nothing for a review listing,
// which is plain text.
const FormDesign* formDesignOf(RunKind kind);

// What a run of this kind is, in a document's title: "SF 344".
std::string_view documentTitleOf(RunKind kind);

}  // namespace quillon
