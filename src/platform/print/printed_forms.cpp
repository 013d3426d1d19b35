#include "platform/print/printed_forms.h"

#include <algorithm>
#include <array>

namespace quillon {

namespace {

using enum FormSheets;

// The Joint Message Form (DD Form 173) of an AUTODIN message, 60 lines of
// 80 columns. Page 1 carries the addresses, the subject, 16 slots of text
// and the distribution, drafter and releaser blocks; later pages 20 slots.
constexpr FormText autodinTexts[] = {
    {"JOINT MESSAGE FORM", 1.5, 2.65, 1.2},
    {"DD FORM 173", 1.5, 3.6, 0.9},
};
constexpr FormBox autodinBoxes[] = {
    {"CLASSIFICATION", 30.5, 33, 2.5, 2},
    // The heading line: page, date-time group, precedence, identifier.
    {"PAGE", 0, 4, 4.5, 3},
    {"OF", 4, 4, 4.5, 3},
    {"DTG", 8, 9, 4.5, 3},
    {"MONTH", 17, 5, 4.5, 3},
    {"YR", 22, 4, 4.5, 3},
    {"PRECEDENCE\nACT/INFO", 26, 8, 4.5, 3},
    {"CLASS", 34, 10, 4.5, 3},
    {"LMF", 44, 7, 4.5, 3},
    {"CODE", 51, 6, 4.5, 3},
    {"ORIG/MSG IDENT", 57, 24.5, 4.5, 3},
    {"BOOK", 0, 17, 7.5, 2},
    {"FROM", 0, 81.5, 9.5, 2, first},
    {"TO", 0, 81.5, 11.5, 2, first},
    // The message text: the classification, the subject and the items.
    {"TEXT", 0, 81.5, 13.5, 36, first},
    {"TEXT", 0, 81.5, 9.5, 50, later},
    {"DISTRIBUTION", 0, 81.5, 49.5, 4, first},
    {"DRAFTER", 0, 35, 53.5, 4, first},
    {"SPECIAL INSTRUCTIONS", 35, 46.5, 53.5, 6, first},
    {"RELEASER", 0, 35, 57.5, 4, first},
    // The bottom line.
    {"CLASSIFICATION", 35, 16, 59.5, 2},
    {"DTG", 51, 12, 59.5, 2},
    {"MONTH", 63, 4.5, 59.5, 2},
    {"YR", 67.5, 14, 59.5, 2},
};

// The Standard Form 344, 44 lines of up to 97 columns: the heading and the
// signature, then 16 items a sheet, the remarks beside them.
constexpr FormText sf344Texts[] = {
    {"STANDARD FORM 344", 1.5, 2.7, 1.5},
    {"Multiuse Standard Requisitioning/Issue Document", 1.5, 3.6, 0.9},
};
constexpr FormBox sf344Boxes[] = {
    {"SIGNATURE", 67.5, 31.5, 2.5, 5},
    // The fields common to the whole order.
    {"DOC ID", 0, 6, 4.5, 3},
    {"RI", 6, 5, 4.5, 3},
    {"M&S", 11, 3, 4.5, 3},
    {"REQUISITIONER", 14, 10, 4.5, 3},
    {"DATE", 24, 5.5, 4.5, 3},
    {"DEMAND", 29.5, 15.5, 4.5, 3},
    {"FUND", 45, 14, 4.5, 3},
    {"PRI", 59, 4, 4.5, 3},
    {"RDD", 63, 4.5, 4.5, 3},
    // The items, one a row; the stock number in its two parts.
    {"STOCK NUMBER", 0, 24, 10.5, 34},
    {"U/I", 24, 3.5, 10.5, 34},
    {"QTY", 27.5, 6.5, 10.5, 34},
    {"SERIAL", 34, 6, 10.5, 34},
    {"SUPPL ADDR", 40, 9, 10.5, 34},
    {"SIG", 49, 7, 10.5, 34},
    {"PROJ", 56, 7.5, 10.5, 34},
    {"ADV", 63.5, 3.5, 10.5, 34},
    {"REMARKS", 67, 32, 10.5, 34},
};
constexpr FormRowRules sf344Rows[] = {{0, 99, 12.5, 16, 2}};

// The sales agent purchase order (ZEBDEP Form 4417-2), 64 lines of up to 83
// columns: the agent, the dates and the order number, where the order goes,
// the order's data line, then 36 items a sheet in two columns.
constexpr FormText salesAgentTexts[] = {
    {"SALES AGENT PURCHASE ORDER", 44, 2.65, 1.2},
    {"ZEBDEP FORM 4417-2", 44, 3.6, 0.9},
};
constexpr FormBox salesAgentBoxes[] = {
    {"FROM", 0.5, 42.5, 2.5, 3.5},
    {"REQUISITIONER", 0.5, 42.5, 6, 1.5},
    {"DATE", 43, 10.5, 4.5, 3},
    {"DATE REQUIRED", 53.5, 11.5, 4.5, 3},
    {"PURCHASE ORDER NO", 65, 20, 4.5, 3},
    {"SPECIAL INSTRUCTIONS", 0.5, 42.5, 7.5, 9},
    {"SHIP TO", 43, 42, 7.5, 9},
    // The data line: the fields common to the whole order.
    {"M&S", 0.5, 13.5, 19.5, 3},
    {"REQUISITIONER", 14, 10, 19.5, 3},
    {"DATE", 24, 7.5, 19.5, 3},
    {"SUPPL ADDR", 31.5, 9.5, 19.5, 3},
    {"SIG", 41, 5.5, 19.5, 3},
    {"P.O. NO", 46.5, 9, 19.5, 3},
    {"RDD", 55.5, 9, 19.5, 3},
    {"CODE", 64.5, 20.5, 19.5, 3},
    // The items: 1 to 18 down the left, 19 to 36 down the right.
    {"SERIAL", 0.5, 9, 26.5, 38},
    {"STOCK NUMBER", 9.5, 19, 26.5, 38},
    {"QTY", 28.5, 14.5, 26.5, 38},
    {"SERIAL", 43, 8.5, 26.5, 38},
    {"STOCK NUMBER", 51.5, 18, 26.5, 38},
    {"QTY", 69.5, 15.5, 26.5, 38},
};
constexpr FormRowRules salesAgentRows[] = {{0.5, 84.5, 28.5, 18, 2}};

constexpr std::array<FormDesign, 3> designs{{
    {RunKind::autodin, 60, autodinTexts, autodinBoxes, {}},
    {RunKind::sf344, 44, sf344Texts, sf344Boxes, sf344Rows},
    {RunKind::salesAgent, 64, salesAgentTexts, salesAgentBoxes, salesAgentRows},
}};

struct KindTitle {
  RunKind kind;
  std::string_view title;
};
constexpr std::array<KindTitle, 4> titles{{
    {RunKind::review, "Review"},
    {RunKind::autodin, "AUTODIN Message"},
    {RunKind::sf344, "SF 344"},
    {RunKind::salesAgent, "Sales Agent Purchase Order"},
}};

}  // namespace

const FormDesign* formDesignOf(RunKind kind) {
  const auto design = std::find_if(designs.begin(), designs.end(),
                                   [&](const FormDesign& d) { return d.kind == kind; });
  return design == designs.end() ? nullptr : &*design;
}

std::string_view documentTitleOf(RunKind kind) {
  const auto title = std::find_if(titles.begin(), titles.end(),
                                  [&](const KindTitle& t) { return t.kind == kind; });
  return title == titles.end() ? "" : title->title;
}

}  // namespace quillon
