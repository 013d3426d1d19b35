#include "platform/documents/module/mime_addresses.h"

#include <memory>

namespace quillon {

namespace {

struct ObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct OptionsRelease {
  void operator()(GMimeParserOptions* options) const { g_mime_parser_options_free(options); }
};

std::string text(const char* value) {
  return value != nullptr ? value : "";
}

// The parser tells each place where it could not read an address; the last
// one is the nearest to the fault ("a@b.org;c@d.org" first warns of the
// whole, then of ";c@d.org").
void keepUnread(gint64 /*offset*/, GMimeParserWarning /*code*/, const gchar* item,
                gpointer reading) {
  static_cast<AddressReading*>(reading)->unread = text(item);
}

Mailbox mailboxOf(InternetAddress* address) {
  return {text(internet_address_get_name(address)),
          text(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))};
}

// A group's members; a group inside a group (which RFC 5322 does not
// allow, but GMime may read) gives its mailboxes.
void addMembers(InternetAddressList* members, std::vector<Mailbox>& into) {
  for (int i = 0; i < internet_address_list_length(members); ++i) {
    InternetAddress* member = internet_address_list_get_address(members, i);
    if (INTERNET_ADDRESS_IS_MAILBOX(member)) {
      into.push_back(mailboxOf(member));
    } else {
      addMembers(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(member)), into);
    }
  }
}

}  // namespace

AddressReading readMailAddresses(const std::string& setting) {
  g_mime_init();  // counts its calls: once is as many
  AddressReading reading;
  const std::unique_ptr<GMimeParserOptions, OptionsRelease> options(g_mime_parser_options_new());
  g_mime_parser_options_set_address_compliance_mode(options.get(), GMIME_RFC_COMPLIANCE_STRICT);
  g_mime_parser_options_set_allow_addresses_without_domain(options.get(), FALSE);
  g_mime_parser_options_set_warning_callback(options.get(), keepUnread, &reading);
  const std::unique_ptr<InternetAddressList, ObjectRelease> parsed(
      internet_address_list_parse(options.get(), setting.c_str()));
  // Read nothing and said nothing ("<a@b.org", a name without its
  // address): the whole setting is unread.
  if (!parsed && reading.unread.empty()) reading.unread = setting;
  if (!parsed) return reading;
  for (int i = 0; i < internet_address_list_length(parsed.get()); ++i) {
    InternetAddress* address = internet_address_list_get_address(parsed.get(), i);
    if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      reading.list.entries.emplace_back(mailboxOf(address));
    } else {
      MailboxGroup group{text(internet_address_get_name(address)), {}};
      addMembers(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)),
                 group.members);
      reading.list.entries.emplace_back(std::move(group));
    }
  }
  return reading;
}

namespace {

InternetAddress* newMailbox(const Mailbox& mailbox) {
  return internet_address_mailbox_new(mailbox.name.empty() ? nullptr : mailbox.name.c_str(),
                                      mailbox.address.c_str());
}

}  // namespace

void appendAddresses(InternetAddressList* list, const AddressList& addresses) {
  for (const auto& entry : addresses.entries) {
    std::unique_ptr<InternetAddress, ObjectRelease> address;
    if (const auto* mailbox = std::get_if<Mailbox>(&entry)) {
      address.reset(newMailbox(*mailbox));
    } else {
      const auto& group = std::get<MailboxGroup>(entry);
      address.reset(internet_address_group_new(group.name.c_str()));
      for (const Mailbox& member : group.members) {
        const std::unique_ptr<InternetAddress, ObjectRelease> added(newMailbox(member));
        internet_address_group_add_member(INTERNET_ADDRESS_GROUP(address.get()), added.get());
      }
    }
    internet_address_list_add(list, address.get());
  }
}

}  // namespace quillon
