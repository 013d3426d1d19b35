#pragma once

#include <filesystem>

#include "core/context.h"
#include "platform/system/posix_file_system.h"
#include "shell/error_screen.h"
#include "support/fake_mail.h"
#include "support/fakes.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"
#include "support/watched_folder_calls.h"
#include "ui/memory_console.h"

namespace quillon::testing {

// The parts of a Context a test puts in place of a rig's own, by name:
// `rig.with({.printer = &printer})`. A part left out stays the rig's. The
// Context refers to the rig and to the parts named, so both outlive it.
struct Parts {
  Console* console = nullptr;
  FileSystem* files = nullptr;
  Printer* printer = nullptr;
  Clock* clock = nullptr;
  ProgramState* state = nullptr;
  FailureHandler* failures = nullptr;
  MailChannel* mail = nullptr;
};

// Every part of one copy of the program but its files: the in-memory
// console with scripted keys, a printer that keeps its bytes, a clock set by
// the test, the program-wide state, the error screen, and a mail channel
// that keeps its messages. Not copied: the Contexts made of it refer to it.
struct ProgramParts {
  ProgramParts() = default;
  ProgramParts(const ProgramParts&) = delete;
  ProgramParts& operator=(const ProgramParts&) = delete;

  MemoryConsole console;
  FakePrinter printer;
  FakeClock clock;
  ProgramState state;
  ErrorScreen errorScreen;
  FakeMail mail;

  // These parts over `files`, but for those that `swapped` names.
  Context over(FileSystem& files, const Parts& swapped = {}) {
    return Context{
        swapped.console ? *swapped.console : console,
        swapped.files ? *swapped.files : files,
        swapped.printer ? *swapped.printer : printer,
        swapped.clock ? *swapped.clock : clock,
        swapped.state ? *swapped.state : state,
        swapped.failures ? *swapped.failures : errorScreen,
        swapped.mail ? *swapped.mail : mail,
    };
  }
};

// Everything a function of the program needs, for one test: the program's
// parts on a fresh folder behind a file system that can inject faults (the
// real one's own calls on the folder watched).
struct Rig : ProgramParts {
  TempFolder folder;
  WatchedFolderCalls folderCalls{folder};
  PosixFileSystem realFiles{folder.path(), folderCalls};
  FaultyFileSystem files{realFiles};
  Context ctx = over(files);

  // The rig's Context with some of its parts swapped.
  Context with(const Parts& swapped) { return over(files, swapped); }
};

// A copy of the program on a folder the test did not make for it (the
// folder of another copy, of an office, one that has gone): the real file
// system on it, with nothing injected and nothing watched.
struct CopyOnFolder : ProgramParts {
  explicit CopyOnFolder(const std::filesystem::path& folder) : files(folder) {}
  PosixFileSystem files;
  Context ctx = over(files);

  // The copy's Context with some of its parts swapped.
  Context with(const Parts& swapped) { return over(files, swapped); }
};

}  // namespace quillon::testing
