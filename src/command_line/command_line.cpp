/*
 * Turns the program's arguments into one command run without the screen, and that into an exit
 * status. runCommandLine looks the first argument up in the commands table, then answers --help
 * and --version itself and treats anything else as misuse. For a command, runCommand lets the
 * entry's declare function bind options to a CLI::App, parses the remaining arguments into them,
 * and only then opens a CommandSession in which the returned function runs. Text that was asked
 * for goes to platform.out, complaints to platform.err.
 */
#include "command_line/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "command_line/data_commands.h"
#include "command_line/import_command.h"
#include "command_line/print_commands.h"

namespace quillon {

// Goes to platform.out for --help and to platform.err after a misuse() message. Nothing builds
// this text from the commands table, so a new command or option has to be entered here as well.
const char* const programUsage =
    "Usage: quillon [--help | --version]\n"
    "       quillon COMMAND [OPTION...] [ARGUMENT...]\n"
    "\n"
    "QUILLON prepares requisitions for maps, charts and digital products: order\n"
    "items are keyed into the order screen, kept in the day's order file,\n"
    "reviewed, corrected and printed as an AUTODIN message, a Standard Form 344\n"
    "or a sales agent purchase order, or sent as a mail message (format 4). It\n"
    "runs full-screen in the terminal and works in the current folder: its\n"
    "order files (MAPJJJJ.ORD), its settings (REQDEF.DAT, HEADMILS.DAT,\n"
    "HEADSF34.DAT, HEADSALE.DAT) and the printer output (LPT1.PRN) are kept\n"
    "there. Start with option 4 of the main menu.\n"
    "\n"
    "Commands, which run without the screen in the current folder\n"
    "(quillon COMMAND --help tells more):\n"
    "  import [--into MAPyddd.ORD] [--cards] [--dry-run] FILE|-\n"
    "                   append the items of a CSV file (or of card images)\n"
    "                   through the order screen's rules, all or none\n"
    "  export [--format csv|json|cards] [FILE...]\n"
    "                   the items of order files (all, oldest first) as data\n"
    "  list [--json]    the order files, their item counts and quantities\n"
    "  find STOCKNUMBER [--json]\n"
    "                   the order files and records that hold a stock number\n"
    "  print [--date-time-group DDHHMMZ] FILE\n"
    "                   option 5 without the screen: print the order\n"
    "  mail FILE        option 5 without the screen: send a format 4 order\n"
    "Exit status of a command: 0 done, 1 input refused (or nothing to print\n"
    "as the settings stand), 2 a usage error, 3 a failure of the system (its\n"
    "error number on standard error), 128 + N after signal N.\n"
    "\n"
    "Environment:\n"
    "  QUILLON_PRINTER  where printed output goes: unset or empty, LPT1.PRN in\n"
    "                   the current folder; a path, that file or device;\n"
    "                   a path ending in .pdf, a PDF document of each run\n"
    "                   (\"%f-%k.pdf\": MAP8142-sf344.pdf for the SF 344 of\n"
    "                   MAP8142.ORD; %k is review, autodin, sf344 or sales);\n"
    "                   \"|command\", that command's input (\"|lp -d office\")\n"
    "  QUILLON_PRINTER_TIMEOUT  seconds the printer or a mail command may\n"
    "                   take no byte before error 24 (60)\n"
    "  QUILLON_MAIL     where a mail order goes: unset or empty, the system's\n"
    "                   /usr/sbin/sendmail -t -oi; \"|command\", that command's\n"
    "                   input (\"|msmtp -t\"); a path, a file (\"%f.eml\")\n"
    "  QUILLON_MAIL_TO  the recipients of a mail order, as a mail header\n"
    "                   writes them (\"Depot, Map\" <maps@example.org>, ...)\n"
    "  QUILLON_MAIL_FROM  its sender; unset, the mail system's own\n"
    "  QUILLON_PDF_FORMS  blank: a PDF form holds its printed text alone, at\n"
    "                   the line printer's pitch, for pre-printed forms; unset\n"
    "                   or drawn: every form drawn whole\n"
    "  PAPERSIZE        the paper of PDF documents (a4, letter); else the\n"
    "                   first line of /etc/papersize, else letter\n"
    "  QUILLON_AGENCY   the agency's settings file (postal address, telephone\n"
    "                   numbers, AUTODIN routing); unset, /etc/quillon/agency.toml\n"
    "                   where there is one\n"
    "  NO_COLOR         set and not empty: the terminal's own colours\n"
    "  TZ               the local time zone of the dates and the AUTODIN\n"
    "                   date-time group\n"
    "  TERM             the terminal; it must be able to place the cursor\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The manual, with every error number: man quillon\n";

namespace {

// One command: its name, a line about it, the arguments it takes and what
// it runs once they are parsed.
struct Command {
  std::string_view name;
  // Becomes the description at the head of the command's own --help; the program's usage has its
  // own wording.
  std::string_view about;
  // Declares the command's arguments and returns what runs it.
  std::function<std::function<int(CommandSession&)>(CLI::App& app)> declare;
};

// The pattern of the declare functions: CLI11 keeps references to the variables bound here and
// fills them during the parse, after this function has returned. The options therefore live on the
// heap, and the returned lambda's shared_ptr is what keeps them alive, so that lambda must outlive
// the parse.
std::function<int(CommandSession&)> declareImport(CLI::App& app) {
  auto options = std::make_shared<ImportOptions>();
  // A lone "-" is a positional argument to CLI11, not an option, so it reaches source as it
  // stands. Without FILE the parse fails and the command ends with the usage status before a
  // session is opened.
  app.add_option("FILE", options->source,
                 "CSV with a heading row that names its columns by field name or by the order "
                 "screen's label; - for standard input")
      ->required();
  app.add_option("--into", options->into,
                 "the order file to append to (MAPyddd.ORD), created when missing; by default "
                 "the day's");
  app.add_flag("--cards", options->cards,
               "FILE holds 72-column card images (a mailed order's attachment, an order file), "
               "not CSV");
  app.add_flag("--dry-run", options->dryRun,
               "check every row and print the card images, appending nothing");
  return [options](CommandSession& session) { return importItems(session, *options); };
}

std::function<int(CommandSession&)> declareExport(CLI::App& app) {
  auto options = std::make_shared<ExportOptions>();
  const std::map<std::string, ExportFormat> formats{
      {"csv", ExportFormat::csv}, {"json", ExportFormat::json}, {"cards", ExportFormat::cards}};
  // The transformer replaces the word by its enumerator before the value is stored. Letter case
  // counts: "json" is taken, while "JSON" or "xml" is a parse error and ends with status 2.
  // Without the option, options->format keeps the default that ExportOptions gives it.
  app.add_option("--format", options->format,
                 "csv (a heading row, RFC 4180), json (one array of objects) or cards "
                 "(72-column card images); csv by default")
      ->transform(CLI::CheckedTransformer(formats));
  // Not required, so files stays as ExportOptions made it when no name is given; that is how
  // exportItems learns that no file was named.
  app.add_option("FILE", options->files, "order files (MAPyddd.ORD); by default all, oldest first");
  return [options](CommandSession& session) { return exportItems(session, *options); };
}

std::function<int(CommandSession&)> declareList(CLI::App& app) {
  // Even a single flag is held through a shared_ptr: a local bool would be gone by the time the
  // parse writes to it.
  auto json = std::make_shared<bool>(false);
  app.add_flag("--json", *json, "one JSON array of objects (file, items, totalQuantity)");
  return [json](CommandSession& session) { return listFiles(session, *json); };
}

std::function<int(CommandSession&)> declareFind(CLI::App& app) {
  auto stockNumber = std::make_shared<std::string>();
  auto json = std::make_shared<bool>(false);
  // A number that holds blanks must arrive as one argument, quoted in the shell; its second part
  // would otherwise be a surplus positional, which CLI11 refuses.
  app.add_option("STOCKNUMBER", *stockNumber,
                 "as typed into the order screen: a blank in the first five places matches the "
                 "X stored there")
      ->required();
  app.add_flag("--json", *json, "the items found as one JSON array of objects, every field");
  return [stockNumber, json](CommandSession& session) {
    return findStockNumber(session, *stockNumber, *json);
  };
}

std::function<int(CommandSession&)> declarePrint(CLI::App& app) {
  auto file = std::make_shared<std::string>();
  // Stays without a value unless the option is given, so printFile can tell "not given" from any
  // text that was typed. The text is not checked here.
  auto group = std::make_shared<std::optional<std::string>>();
  app.add_option("--date-time-group", *group,
                 "the AUTODIN message's date-time group, DDHHMMZ; by default the one the "
                 "date-time screen offers");
  app.add_option("FILE", *file, "the order file (MAPyddd.ORD)")->required();
  return [file, group](CommandSession& session) { return printFile(session, *file, *group); };
}

std::function<int(CommandSession&)> declareMail(CLI::App& app) {
  auto file = std::make_shared<std::string>();
  app.add_option("FILE", *file, "the order file (MAPyddd.ORD)")->required();
  return [file](CommandSession& session) { return mailFile(session, *file); };
}

// The lookup takes the first entry whose name matches, so names must differ; the order has no
// other effect. An entry added here can be run at once, with its own --help.
const std::array<Command, 6> commands{{
    {"import",
     "Append items to an order file from CSV or card images, through the order "
     "screen's own rules: every row is checked first, and either all are appended "
     "(under the folder's lock, numbered as option 1 numbers them) or, when any is "
     "refused, none.",
     declareImport},
    {"export",
     "Write the items of order files to standard output as data, one row or object an "
     "item with its file and record number.",
     declareExport},
    {"list", "List the order files, oldest first: name, number of items, total quantity.",
     declareList},
    {"find", "List every order file and record number that holds a stock number.", declareFind},
    {"print",
     "Print an order file as option 5 does, without the screen: no checklist and no "
     "page prompts.",
     declarePrint},
    {"mail", "Send an order file of output format 4 as option 5 does, without the screen.",
     declareMail},
}};

// Compares whole names letter for letter: "list" is found, "List" and "lis" are not. The pointer
// leads into the static table, so it stays valid while the program runs; null means no such
// command.
const Command* commandNamed(std::string_view name) {
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const Command& c) { return c.name == name; });
  return found == commands.end() ? nullptr : &*found;
}

// For arguments that name no command: the message, a blank line and the whole usage. Mistakes
// within a command are reported by runCommand instead, which points to that command's shorter
// help.
int misuse(CommandPlatform& platform, const std::string& message) {
  platform.err << "quillon: " << message << "\n\n" << programUsage;
  return exit_status::usage;
}

int runCommand(const Command& command, const std::vector<std::string>& arguments,
               CommandPlatform& platform) {
  const std::string name = "quillon " + std::string(command.name);
  CLI::App app(std::string(command.about), name);
  app.set_help_flag("--help", "show this text and exit");
  app.get_formatter()->column_width(28);
  // Must stay in scope until the command has run, since it owns the variables that app.parse()
  // writes to.
  const auto run = command.declare(app);
  // CLI11 takes a vector of arguments last one first. Stopping one short of rend() leaves out
  // arguments[0], the command's name: {"find", "N", "--json"} becomes {"--json", "N"}, and
  // {"list"} becomes an empty vector. The list must hold at least the name.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend() - 1);
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    platform.out << app.help();
    return exit_status::done;
  } catch (const CLI::ParseError& error) {
    platform.err << name << ": " << error.what() << "\n"
                 << "Run '" << name << " --help' for its usage.\n";
    return exit_status::usage;
  }
  // Opened only after a successful parse, so help and usage errors need no session. session.run()
  // turns what the command throws into a message and an exit status.
  CommandSession session(platform);
  return session.run([&] { return run(session); });
}

}  // namespace

bool isProgramQuestion(const std::vector<std::string>& arguments) {
  // Looks at every argument, not just the first, so "print --help" counts as a question too. An
  // empty list gives false.
  return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "--version";
  });
}

int runCommandLine(const std::vector<std::string>& arguments, CommandPlatform& platform) {
  // The list must not be empty: front() of an empty vector is undefined.
  const std::string& first = arguments.front();
  if (const Command* command = commandNamed(first))
    return runCommand(*command, arguments, platform);
  if (first == "--help" || first == "--version") {
    // "--version list" is refused with status 2 instead of ignoring the second word.
    if (arguments.size() > 1) return misuse(platform, "\"" + first + "\" stands alone");
    if (first == "--help") {
      platform.out << programUsage;
    } else {
      platform.out << "quillon " << platform.version << "\n";
    }
    return exit_status::done;
  }
  // With a start position of 0, rfind can match only at the first character, so this asks whether
  // the argument begins with a dash. It only chooses the wording; both cases return the usage
  // status.
  if (first.rfind('-', 0) == 0) return misuse(platform, "unknown argument \"" + first + "\"");
  return misuse(platform, "unknown command \"" + first + "\"");
}

}  // namespace quillon
