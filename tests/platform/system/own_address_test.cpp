#include "platform/system/own_address.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace quillon {
namespace {

std::string firstLineOf(const char* command) {
  std::string line(256, '\0');
  FILE* output = ::popen(command, "r");
  if (output == nullptr) return "";
  const bool read = std::fgets(line.data(), static_cast<int>(line.size()), output) != nullptr;
  ::pclose(output);
  line.resize(read ? std::strcspn(line.c_str(), "\n") : 0);
  return line;
}

// What the system's own tools say: the login name of the user, and the
// host's full name as `hostname -f` finds it.
TEST(OwnAddress, TheLoginNameAtTheHostsFullDomainName) {
  const std::string domain = firstLineOf("hostname -f 2>/dev/null");
  if (domain.empty()) GTEST_SKIP() << "no hostname -f on this machine";
  EXPECT_EQ(hostDomainName(), domain);
  EXPECT_EQ(operatorMailAddress(), firstLineOf("id -un") + "@" + domain);
}

}  // namespace
}  // namespace quillon
