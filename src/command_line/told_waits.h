#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "core/mail_channel.h"
#include "core/printer.h"
#include "core/wait_watcher.h"

namespace quillon {

// The waits of a command, told on its standard error: a command that waits
// for the printer, the mail system or the folder lock says so once, and goes
// on waiting until what it waits for answers, its time-out is up, or a stop
// signal ends it. The screens show such a wait on row 24 instead.

// Throws what ends a command on a stop signal (Ctrl-C, SIGTERM), if one came.
void stopIfSignalled();

// Says once that the command waits for `what` ("the printer"), when a
// hand-over has lasted more than a second.
class WaitTeller : public WaitWatcher {
 public:
  WaitTeller(std::ostream& err, std::string what) : err_(err), what_(std::move(what)) {}
  void waiting(std::string_view whom, std::chrono::milliseconds waited) override;
  void waitOver() override {}

 private:
  std::ostream& err_;
  std::string what_;
  bool told_ = false;
};

// A printer whose waits are told by a WaitTeller, whoever watches them.
class ToldPrinter : public Printer {
 public:
  ToldPrinter(Printer& printer, std::ostream& err)
      : printer_(printer), teller_(err, "the printer") {}
  void beginRun(std::string_view orderFileName, RunKind kind) override {
    printer_.beginRun(orderFileName, kind);
  }
  void write(std::string_view bytes) override { printer_.write(bytes); }
  void endRun() override { printer_.endRun(); }
  void abandonRun() override { printer_.abandonRun(); }
  bool printsOnPaper() const override { return printer_.printsOnPaper(); }
  void watchWaits(WaitWatcher* watcher) override {
    printer_.watchWaits(watcher != nullptr ? &teller_ : nullptr);
  }

 private:
  Printer& printer_;
  WaitTeller teller_;
};

// A mail channel whose waits are told by a WaitTeller, whoever watches them.
class ToldMail : public MailChannel {
 public:
  ToldMail(MailChannel& mail, std::ostream& err) : mail_(mail), teller_(err, "the mail system") {}
  void compose(const MailMessage& message,
               const std::function<void(std::string_view bytes)>& output) override {
    mail_.compose(message, output);
  }
  AddressReading readAddresses(const std::string& setting) override {
    return mail_.readAddresses(setting);
  }
  AddressList ownSender() override { return mail_.ownSender(); }
  void beginMessage(const std::string& orderFileName) override {
    mail_.beginMessage(orderFileName);
  }
  void write(std::string_view bytes) override { mail_.write(bytes); }
  void endMessage() override { mail_.endMessage(); }
  void abandonMessage() override { mail_.abandonMessage(); }
  std::string sentTo() const override { return mail_.sentTo(); }
  void watchWaits(WaitWatcher* watcher) override {
    mail_.watchWaits(watcher != nullptr ? &teller_ : nullptr);
  }

 private:
  MailChannel& mail_;
  WaitTeller teller_;
};

// The folder of a command. Another copy of the program that holds the
// folder lock longer than the lock waits (error 71 after its 10 seconds)
// is waited for on and on, said once; a stop signal ends the wait. Every
// other operation is the folder's own.
class WaitingFolder : public FileSystem {
 public:
  WaitingFolder(FileSystem& files, std::ostream& err) : files_(files), err_(err) {}

  std::unique_ptr<InputFile> openForReading(const std::string& name) override {
    return files_.openForReading(name);
  }
  std::unique_ptr<OutputFile> openForWriting(const std::string& name) override {
    return files_.openForWriting(name);
  }
  std::unique_ptr<OutputFile> openForAppending(const std::string& name) override {
    return files_.openForAppending(name);
  }
  void remove(const std::string& name) override { files_.remove(name); }
  void rename(const std::string& from, const std::string& to) override { files_.rename(from, to); }
  std::vector<std::string> list(const std::string& pattern) override {
    return files_.list(pattern);
  }
  std::uint64_t freeBytes() override { return files_.freeBytes(); }
  std::unique_ptr<FolderLock> lockFolder() override;
  void flushFolder() override { files_.flushFolder(); }

 private:
  FileSystem& files_;
  std::ostream& err_;
  bool told_ = false;
};

}  // namespace quillon
