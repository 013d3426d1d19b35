#include "print/mail_order.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/attempt.h"
#include "print/mail_addresses.h"
#include "print/mail_parts.h"
#include "print/outgoing_mail.h"
#include "print/print_run.h"
#include "print/stop_messages.h"
#include "ui/console.h"
#include "ui/screen_text.h"

namespace quillon {

namespace {

constexpr std::string_view noAddress =
    "No Mail Address Given!  Press a key, set QUILLON_MAIL_TO and start again";
constexpr std::string_view badRecipient =
    "Bad Mail Address in QUILLON_MAIL_TO!  Press a key, mend it and start again";
constexpr std::string_view badSender =
    "Bad Mail Address in QUILLON_MAIL_FROM!  Press a key, mend it and start again";
constexpr std::string_view noItems = "The Order File Has No Items!  Press a key";
constexpr std::string_view pausePrompt = "(Press Any Key to Continue)";

// Whom the message is for and from, as the mail library read the settings:
// the addresses checked are the addresses sent.
struct OrderAddresses {
  AddressList to;
  AddressList from;
};

// Reads one setting, stopping the run before anything is sent when it
// cannot make its header line, with the part at fault below the message.
AddressList checkedAddresses(Context& ctx, const std::string& setting, std::string_view stop,
                             AddressRole role) {
  if (const auto bad = controlCharacterFault(setting)) abandonPrint(ctx, stop, *bad);
  const AddressReading reading = attempt(ctx, [&] { return ctx.mail.readAddresses(setting); });
  if (const auto bad = addressFault(setting, reading, role)) abandonPrint(ctx, stop, *bad);
  return reading.list;
}

OrderAddresses readAddresses(Context& ctx) {
  const MailAddresses& settings = ctx.state.mailAddresses;
  if (settings.to.empty()) abandonPrint(ctx, noAddress);
  OrderAddresses addresses;
  addresses.to = checkedAddresses(ctx, settings.to, badRecipient, AddressRole::recipients);
  addresses.from = settings.from.empty()
                       ? ctx.mail.ownSender()
                       : checkedAddresses(ctx, settings.from, badSender, AddressRole::sender);
  return addresses;
}

void sendMessage(PrintRun& run, const OrderSummary& summary, const OrderAddresses& addresses) {
  Context& ctx = run.ctx;
  const auto next = [&run](std::string& record) { return run.nextRecord(record); };
  MilstripContent text(summaryLine(run.orderFileName, summary), next, summary.eightBit);
  CardImageContent cards([&run, first = true](std::string& record) mutable {
    // The cards follow the texts: the same records counted, once more.
    if (std::exchange(first, false)) run.rewindRecords();
    return run.nextRecord(record);
  });
  const MailMessage message{
      {ctx.clock.now(), addresses.from, addresses.to, mailSubject(run.orderFileName, summary)},
      // The card images keep their 72 columns, trailing blanks included.
      {{text, "", Transfer::sevenBit},
       {cards, cardImagesName(run.orderFileName), Transfer::quotedPrintable}}};
  OutgoingMail mail(ctx, run.orderFileName);
  ctx.mail.compose(message, [&mail](std::string_view bytes) { mail.write(bytes); });
  mail.finish();
}

// Rows 23 and 24 tell whom the order went to, every address whole; the
// prompt stands on row 24, after the addresses where they reach it.
void tellSent(Context& ctx, const std::string& orderFileName, const OrderSummary& summary,
              const AddressList& to) {
  Console& console = ctx.console;
  const std::string told =
      "Order " + orderFileName + " (" + itemCount(summary.items) + ") " + ctx.mail.sentTo();
  const std::size_t promptRoom = pausePrompt.size() + 1;
  const auto rows =
      toldRows(told, to.mailboxes(), static_cast<std::size_t>(ScreenModel::columns) - promptRoom);
  clearRow(console, 23);
  console.writeAt(23, 1, rows.front());
  clearRow(console, 24);
  if (rows.size() > 1) {
    console.writeAt(24, 1, rows[1]);
    console.writeAt(24, ScreenModel::columns - static_cast<int>(pausePrompt.size()) + 1,
                    pausePrompt);
  } else {
    console.writeAt(24, 1, pausePrompt);
  }
  console.waitKey();
}

}  // namespace

void mailOrder(PrintRun& run) {
  Context& ctx = run.ctx;
  const OrderAddresses addresses = readAddresses(ctx);
  OrderSummary summary;
  run.countRecords([&](const std::string& record) { summary.add(record); });
  if (summary.items == 0) {
    run.closeOrderFile();
    abandonPrint(ctx, noItems);
  }
  sendMessage(run, summary, addresses);
  run.closeOrderFile();
  tellSent(ctx, run.orderFileName, summary, addresses.to);
}

}  // namespace quillon
