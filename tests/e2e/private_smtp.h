#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/server_process.h"
#include "support/temp_folder.h"

namespace quillon::testing {

// A message as the SMTP server took it.
struct TakenMessage {
  std::vector<std::string> recipients;  // of the envelope
  std::string bytes;
};

// An SMTP server of the test's own on a free port of 127.0.0.1 (Debian's
// aiosmtpd with the handler tests/e2e/smtp_keeper.py), which keeps every
// message it takes. It is stopped when this goes away, and also when the
// test process dies.
class PrivateSmtp {
 public:
  // Why the server or msmtp cannot run on this machine; nothing when both
  // can.
  static std::optional<std::string> whyItCannotRun();

  // A port nothing listens on: the server's, when `start` is false, until
  // it is started.
  explicit PrivateSmtp(bool start = true);
  PrivateSmtp(const PrivateSmtp&) = delete;
  PrivateSmtp& operator=(const PrivateSmtp&) = delete;

  // Starts the server on its port; throws std::runtime_error when it does
  // not come up.
  void start();
  int port() const { return port_; }
  // The mail channel for msmtp through this server, as QUILLON_MAIL takes it.
  std::string msmtpChannel(const std::string& program = "msmtp") const;

  // The messages taken so far, in order.
  std::vector<TakenMessage> messages() const;
  // Waits until `count` messages have been taken; false after the timeout.
  bool waitForMessages(std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  // The server's messages and its log; it stops before the folder goes.
  TempFolder folder_;
  int port_;
  std::optional<ServerProcess> server_;
};

}  // namespace quillon::testing
