#pragma once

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

// Everything a function of the program needs, for one test: the in-memory
// console with scripted keys, a fresh folder behind a file system that can
// inject faults (the real one's own calls on the folder watched), a printer
// that keeps its bytes, a clock set by the test, and the program-wide state.
struct Rig {
  TempFolder folder;
  WatchedFolderCalls folderCalls{folder};
  PosixFileSystem realFiles{folder.path(), folderCalls};
  FaultyFileSystem files{realFiles};
  MemoryConsole console;
  FakePrinter printer;
  FakeClock clock;
  ProgramState state;
  ErrorScreen errorScreen;
  FakeMail mail;
  Context ctx{console, files, printer, clock, state, errorScreen, mail};
};

}  // namespace quillon::testing
