#pragma once

#include <string>

namespace quillon {

// This machine's fully qualified domain name, as the resolver gives it for
// its host name ("vm.example.org"); the host name itself where the resolver
// knows no more, as a mail transfer agent then names the machine.
std::string hostDomainName();

// The operator's own mail address, as a mail submission program makes the
// sender of a message that names none: the login name of the user the
// program runs as, at this machine's domain name ("jane@vm.example.org").
std::string operatorMailAddress();

}  // namespace quillon
