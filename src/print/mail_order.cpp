#include "print/mail_order.h"

#include <string>
#include <string_view>
#include <utility>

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

// Stops the run before anything is sent when an address setting cannot
// make its header line, showing the address at fault below the message.
void checkAddresses(Context& ctx, const MailAddresses& addresses) {
  if (addresses.to.empty()) abandonPrint(ctx, noAddress);
  if (const auto bad = badMailAddress(addresses.to)) {
    abandonPrint(ctx, badRecipient, "Not an address: \"" + visibleText(*bad) + "\"");
  }
  if (addresses.from.empty()) return;
  if (const auto bad = badMailAddress(addresses.from)) {
    abandonPrint(ctx, badSender, "Not an address: \"" + visibleText(*bad) + "\"");
  }
}

void sendMessage(PrintRun& run, const OrderSummary& summary) {
  Context& ctx = run.ctx;
  const MailAddresses& addresses = ctx.state.mailAddresses;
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

void tellSent(Context& ctx, const std::string& orderFileName, const OrderSummary& summary) {
  Console& console = ctx.console;
  const std::string told = "Order " + orderFileName + " (" + itemCount(summary.items) + ") " +
                           ctx.mail.sentTo() + " for " + ctx.state.mailAddresses.to;
  clearRow(console, 23);
  console.writeAt(23, 1, std::string_view(told).substr(0, ScreenModel::columns));
  clearRow(console, 24);
  console.writeAt(24, 1, pausePrompt);
  console.waitKey();
}

}  // namespace

void mailOrder(PrintRun& run) {
  Context& ctx = run.ctx;
  checkAddresses(ctx, ctx.state.mailAddresses);
  OrderSummary summary;
  run.countRecords([&](const std::string& record) { summary.add(record); });
  if (summary.items == 0) {
    run.closeOrderFile();
    abandonPrint(ctx, noItems);
  }
  sendMessage(run, summary);
  run.closeOrderFile();
  tellSent(ctx, run.orderFileName, summary);
}

}  // namespace quillon
