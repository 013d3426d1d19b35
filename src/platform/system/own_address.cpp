/*
 * Joins a login name and a domain name into a mail address. Each lookup has a plainer fallback, so
 * a failed one changes the address but is not reported as an error.
 */
#include "platform/system/own_address.h"

#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace quillon {

namespace {

struct AddressInfoRelease {
  void operator()(addrinfo* info) const { ::freeaddrinfo(info); }
};

std::string hostName() {
  std::array<char, 256> name{};
  // The last byte is held back and stays zero, so a name cut to fit without its terminator still
  // ends inside the array.
  if (::gethostname(name.data(), name.size() - 1) != 0) return "localhost";
  return name.data();
}

// The name of the user the program runs as, from the password database;
// LOGNAME where it has no entry (a container's user of its own).
std::string loginName() {
  std::vector<char> buffer(16 * 1024);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null. The
  // name lies in buffer, so it is copied out on return.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_name[0] != '\0') {
    return found->pw_name;
  }
  const char* logname = std::getenv("LOGNAME");
  return logname != nullptr && logname[0] != '\0' ? logname : "quillon";
}

}  // namespace

std::string hostDomainName() {
  const std::string host = hostName();
  addrinfo wanted{};
  wanted.ai_flags = AI_CANONNAME;
  wanted.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0 || found == nullptr) return host;
  // Frees the whole list on every return below, after the name has been copied into the result.
  const std::unique_ptr<addrinfo, AddressInfoRelease> owned(found);
  if (found->ai_canonname == nullptr || found->ai_canonname[0] == '\0') return host;
  return found->ai_canonname;
}

std::string operatorMailAddress() {
  return loginName() + "@" + hostDomainName();
}

}  // namespace quillon
