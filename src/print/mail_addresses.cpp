#include "print/mail_addresses.h"

#include <algorithm>

#include "ui/screen_model.h"

namespace quillon {

namespace {

bool isControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
}

bool isOutsideAscii(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

std::string notAnAddress(std::string_view part) {
  return "Not an address: \"" + visibleText(part) + "\"";
}

// A local part, "@" and a domain, in ASCII without control characters.
bool isWholeAddress(std::string_view address) {
  const std::size_t at = address.rfind('@');
  return at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
         std::none_of(address.begin(), address.end(),
                      [](char c) { return isControl(c) || isOutsideAscii(c); });
}

// The words of a text in rows of the widths given, each word on the row it
// fits in whole: false when they do not all fit.
bool flowInto(const std::vector<std::string>& words, const std::vector<std::size_t>& widths,
              std::vector<std::string>& rows) {
  rows.assign(1, "");
  for (const std::string& word : words) {
    const std::size_t needed =
        rows.back().empty() ? word.size() : rows.back().size() + 1 + word.size();
    if (needed <= widths.at(rows.size() - 1)) {
      if (!rows.back().empty()) rows.back() += ' ';
      rows.back() += word;
      continue;
    }
    if (rows.size() == widths.size() || word.size() > widths.at(rows.size())) return false;
    rows.push_back(word);
  }
  return true;
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// `told`, "for", the first `shown` recipients and the count of the others.
std::vector<std::string> toldWords(std::string_view told, const std::vector<Mailbox>& recipients,
                                   std::size_t shown) {
  std::vector<std::string> words = wordsOf(told);
  words.emplace_back("for");
  const std::size_t others = recipients.size() - shown;
  if (shown == 0) {
    words.push_back(std::to_string(others));
    words.emplace_back(others == 1 ? "address" : "addresses");
    return words;
  }
  for (std::size_t i = 0; i < shown; ++i) {
    words.push_back(recipients[i].address + (i + 1 < shown ? "," : ""));
  }
  if (others > 0) {
    words.emplace_back("and");
    words.push_back(std::to_string(others));
    words.emplace_back("more");
  }
  return words;
}

}  // namespace

std::optional<std::string> controlCharacterFault(std::string_view setting) {
  if (std::none_of(setting.begin(), setting.end(), isControl)) return std::nullopt;
  return notAnAddress(setting);
}

std::optional<std::string> addressFault(std::string_view setting, const AddressReading& reading,
                                        AddressRole role) {
  if (!reading.unread.empty()) return notAnAddress(reading.unread);
  const std::vector<Mailbox> mailboxes = reading.list.mailboxes();
  if (mailboxes.empty()) return notAnAddress(setting);
  for (const Mailbox& mailbox : mailboxes) {
    if (!isWholeAddress(mailbox.address)) return notAnAddress(mailbox.address);
  }
  if (role == AddressRole::sender &&
      (mailboxes.size() > 1 || !std::holds_alternative<Mailbox>(reading.list.entries.front()))) {
    return "Not one address: \"" + visibleText(setting) + "\"";
  }
  return std::nullopt;
}

std::vector<std::string> toldRows(std::string_view told, const std::vector<Mailbox>& recipients,
                                  std::size_t secondRowRoom) {
  const auto width = static_cast<std::size_t>(ScreenModel::columns);
  std::vector<std::string> rows;
  if (flowInto(toldWords(told, recipients, recipients.size()), {width}, rows)) return rows;
  for (std::size_t shown = recipients.size(); shown > 0; --shown) {
    if (flowInto(toldWords(told, recipients, shown), {width, secondRowRoom}, rows)) return rows;
  }
  // Not even one address fits: the count alone, the words cut if they must be.
  const std::vector<std::string> words = toldWords(told, recipients, 0);
  if (flowInto(words, {width, secondRowRoom}, rows)) return rows;
  std::string all;
  for (const auto& word : words) all += (all.empty() ? "" : " ") + word;
  return {all.substr(0, width), all.substr(std::min(all.size(), width), secondRowRoom)};
}

std::string visibleText(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (isControl(c)) {
      shown += '^';
      shown += c == '\x7F' ? '?' : static_cast<char>(c + '@');
    } else {
      shown += isOutsideAscii(c) ? '?' : c;
    }
  }
  return shown;
}

}  // namespace quillon
