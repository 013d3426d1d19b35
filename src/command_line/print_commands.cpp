#include "command_line/print_commands.h"

#include "command_line/command_session.h"
#include "command_line/order_files.h"
#include "core/program_state.h"
#include "files/requisition_definition.h"
#include "print/date_time_screen.h"
#include "print/print_order.h"
#include "ui/field_editor.h"

namespace quillon {

namespace {

// Which command runs option 5 for the output format: `mail` for electronic
// mail, `print` for the others. Without the definition, option 5's own
// stop message tells what is missing.
void checkFormatFor(Context& ctx, bool mail) {
  const auto definition = readRequisitionDefinition(ctx);
  if (!definition) return;
  const bool mailFormat = definition->outputFormat == format::electronicMail;
  if (mail && !mailFormat) {
    throw CommandRefused{"REQDEF.DAT chooses a printed output format (" +
                         std::to_string(definition->outputFormat) +
                         "), not electronic mail: print the order with quillon print"};
  }
  if (!mail && mailFormat) {
    throw CommandRefused{
        "REQDEF.DAT chooses electronic mail (4), which is not printed: send the order with "
        "quillon mail"};
  }
}

int runOptionFive(CommandSession& session, const std::string& file, bool mail,
                  const std::optional<std::string>& dateTimeGroup) {
  Context& ctx = session.ctx();
  const std::string name = namedOrderFiles(ctx, {file}).front();
  checkFormatFor(ctx, mail);
  printOrderFile(ctx, name, dateTimeGroup);
  // What option 5 tells the operator at its end, such as what became of a
  // mail message.
  for (const auto& line : session.console().told()) session.out() << line << "\n";
  session.out().flush();
  return exit_status::done;
}

}  // namespace

int printFile(CommandSession& session, const std::string& file,
              const std::optional<std::string>& dateTimeGroup) {
  std::optional<std::string> group;
  if (dateTimeGroup) {
    // Typed as into the date-time screen's field: small letters as capitals.
    group = typedEntry(*dateTimeGroup, 7, 7);
    if (!group || !isDateTimeGroup(*group)) {
      throw CommandMisused{"--date-time-group \"" + *dateTimeGroup +
                           "\" is not of the form DDHHMMZ (six digits and Z)"};
    }
  }
  return runOptionFive(session, file, false, group);
}

int mailFile(CommandSession& session, const std::string& file) {
  return runOptionFive(session, file, true, std::nullopt);
}

}  // namespace quillon
