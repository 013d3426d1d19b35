#include "setup/requisition_defaults_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "entry/field_rules.h"
#include "files/requisition_definition.h"
#include "ui/field_editor.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::array<ScreenText, 9> layoutTexts{{
    {1, 28, "DEFAULT REQUISITION VALUES"},
    {3, 1, "LABEL"},
    {3, 25, "DEFAULT VALUE"},
    {3, 41, "JUMP OVER"},
    {7, 61, "This Screen must be"},
    {8, 61, "completed to record"},
    {9, 61, "the information."},
    {11, 61, "Press [ESC] for"},
    {12, 61, "Main Menu"},
}};

constexpr std::array<std::string_view, 3> jumpOverHelp{{
    "Required entry, fixed length",
    "Enter Y to Jump Over (skip) this field when entering requisitions",
    "Entering N will allow changes to the field when entering requisitions",
}};

constexpr int valueColumn = 26;
constexpr int flagColumn = 45;
constexpr int serialEntry = 6;

// Entry i (1 to 15) stands on row 4 + i.
int rowOf(int entry) {
  return 4 + entry;
}

const FieldDefaultEntry& entryAt(int entry) {
  return fieldDefaultEntries[static_cast<std::size_t>(entry - 1)];
}

int& flagOf(ProgramState& state, int entry) {
  return state.jumpOver[static_cast<std::size_t>(entry - 1)];
}

void drawLayout(Console& console) {
  console.clearScreen();
  writeTexts(console, layoutTexts);
  for (int entry = 1; entry <= defaultEntryCount; ++entry) {
    const FieldDefaultEntry& defaultEntry = entryAt(entry);
    console.writeAt(rowOf(entry), 1, defaultEntry.label);
    console.writeAt(rowOf(entry), valueColumn - 1, bracketed(widthOf(defaultEntry.field)));
    console.writeAt(rowOf(entry), flagColumn - 1, "[ ]");
  }
  console.writeAt(21, 1, dividerRow);
}

void showFlag(Console& console, int entry, int flag) {
  console.writeAt(rowOf(entry), flagColumn, flag != 0 ? "Y" : "N");
}

// A hand-edited value longer than its field is shown cut to the field so
// that it cannot run over the flag column; the value itself is kept whole.
void showValuesAndFlags(Context& ctx) {
  for (int entry = 1; entry <= defaultEntryCount; ++entry) {
    const Field shown = entryAt(entry).field;
    const std::string& value = field(ctx.state.order, shown);
    ctx.console.writeAt(rowOf(entry), valueColumn,
                        value.substr(0, static_cast<std::size_t>(widthOf(shown))));
    showFlag(ctx.console, entry, flagOf(ctx.state, entry));
  }
}

// With no file the screen shows empty columns, and what is saved must be
// what was shown: values from an earlier order must not slip into the file
// through a field left with F1.
void clearValuesAndFlags(ProgramState& state) {
  for (const auto& entry : fieldDefaultEntries) field(state.order, entry.field).clear();
  state.jumpOver.fill(0);
}

// Whether order entry jumps over the entry: "Y" or "N", or the flag read
// from the file kept with RETURN.
void enterJumpOver(Context& ctx, int entry) {
  Console& console = ctx.console;
  showHelpLines(console, jumpOverHelp);
  const FieldInput input{rowOf(entry), flagColumn, 1, 1, ctx.state.fileFound};
  for (;;) {
    const FieldResult result = editField(console, input);
    if (!result.fieldEntered) {
      // A refused answer may still stand in the field.
      showFlag(console, entry, flagOf(ctx.state, entry));
      return;
    }
    if (result.fieldText == "Y" || result.fieldText == "N") {
      flagOf(ctx.state, entry) = result.fieldText == "Y" ? 1 : 0;
      return;
    }
    console.beep();
  }
}

}  // namespace

void editRequisitionDefaults(Context& ctx) {
  drawLayout(ctx.console);
  // The format number of the file is not taken: the one just chosen on the
  // defaults menu is saved.
  if (const auto definition = readRequisitionDefinition(ctx)) {
    applyDefaultValues(*definition, ctx.state.order);
    ctx.state.jumpOver = definition->jumpOver;
    showValuesAndFlags(ctx);
  } else {
    clearValuesAndFlags(ctx.state);
  }
  ctx.state.defaultsMode = true;
  for (int entry = 1; entry <= defaultEntryCount; ++entry) {
    // Whatever the rule did with F1, the entry goes on with its flag.
    runFieldRule(ctx, entryAt(entry).field, FieldPosition{rowOf(entry), valueColumn});
    if (entry == serialEntry) {
      // Order entry counts the serial up itself and never asks for it.
      flagOf(ctx.state, entry) = 1;
      showFlag(ctx.console, entry, 1);
    } else {
      enterJumpOver(ctx, entry);
    }
  }
  writeRequisitionDefinition(ctx, ctx.state.outputFormat, ctx.state.order, ctx.state.jumpOver);
}

}  // namespace quillon
