#include "platform/documents/documents_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/failure.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace quillon {
namespace {

using testing::failureOf;
using testing::TempFolder;

const std::string builtModule = QUILLON_DOCUMENTS_MODULE;

void printRun(Printer& printer, const std::string& bytes) {
  printer.beginRun("MAP8142.ORD", RunKind::review);
  printer.write(bytes);
  printer.endRun();
}

TEST(DocumentsLoader, TheBuiltModuleGivesThePdfPrinterAndTheMimeWriterOfThisVersion) {
  DocumentsLoader library(builtModule);
  const DocumentWriters& writers = library.writers();
  EXPECT_STREQ(writers.version, QUILLON_VERSION);
  EXPECT_NE(writers.mimeMessage.message, nullptr);
  EXPECT_NE(writers.mimeMessage.addresses, nullptr);
  EXPECT_EQ(library.mimeWriter()().message, writers.mimeMessage.message);
  EXPECT_EQ(library.mimeWriter()().addresses, writers.mimeMessage.addresses);

  TempFolder folder;
  const auto printer = library.pdfPrinter((folder.path() / "%f.pdf").string());
  printRun(*printer, "ORDER MAP8142\r\n");
  EXPECT_EQ(folder.read("MAP8142.pdf").substr(0, 5), "%PDF-");
}

// Nothing of a run is loaded before its first byte, and a module that
// cannot be loaded is error 68 at that byte, naming the module and what the
// loader said; once it can be loaded, Resume's write gets through and the
// run keeps the order's name it began with.
TEST(DocumentsLoader, AModuleThatIsMissingIsErrorSixtyEightAtTheFirstWriteAndResumeLoadsIt) {
  TempFolder folder;
  const std::string module = (folder.path() / "quillon-documents.so").string();
  DocumentsLoader library(module);
  const auto printer = library.pdfPrinter((folder.path() / "%f.pdf").string());
  printer->beginRun("MAP8142.ORD", RunKind::review);
  const Failure failure = failureOf([&] { printer->write("ORDER MAP8142\r\n"); });
  EXPECT_EQ(failure.number(), errors::deviceUnavailable);
  EXPECT_EQ(failure.step(), "loading " + module);
  EXPECT_NE(failure.reason().find("quillon-documents.so"), std::string::npos) << failure.reason();
  EXPECT_EQ(failureOf([&] { library.mimeWriter()(); }).number(), errors::deviceUnavailable);

  std::filesystem::copy_file(builtModule, module);
  printer->write("ORDER MAP8142\r\n");
  printer->endRun();
  EXPECT_TRUE(folder.exists("MAP8142.pdf")) << folder.names();
}

TEST(DocumentsLoader, ALibraryThatIsNotTheModuleIsRefused) {
  const std::string other = "/lib/x86_64-linux-gnu/libm.so.6";
  if (!std::filesystem::exists(other)) GTEST_SKIP() << "no " << other;
  DocumentsLoader library(other);
  const Failure failure = failureOf([&] { library.writers(); });
  EXPECT_EQ(failure.number(), errors::deviceUnavailable);
  EXPECT_EQ(failure.reason(), "not a module of this program");
}

TEST(DocumentsLoader, ARunGivenUpOrEndedBeforeItsFirstByteLoadsNothing) {
  DocumentsLoader library("/nonexistent/quillon-documents.so");
  const auto printer = library.pdfPrinter("%f.pdf");
  printer->beginRun("MAP8142.ORD", RunKind::review);
  printer->abandonRun();
  printer->beginRun("MAP8142.ORD", RunKind::review);
  printer->endRun();
}

// A module cut short (a copy or a download that stopped) is refused before
// the loader maps it, which would end the program with SIGBUS at the first
// page past the file's end: error 68, the path, and what is wrong. Each cut
// is tried in a process of its own, so a crash fails the case alone.
TEST(DocumentsLoaderDeathTest, AModuleCutShortIsRefusedBeforeItIsMapped) {
  // Inside the header, the program headers, the text and the data of the
  // module, whose loaded segments end past 80,000 bytes in every build.
  for (const std::uintmax_t size : {40, 2'000, 20'000, 60'000, 80'000}) {
    SCOPED_TRACE(size);
    TempFolder folder;
    const std::string module = (folder.path() / "quillon-documents.so").string();
    std::filesystem::copy_file(builtModule, module);
    std::filesystem::resize_file(module, size);
    EXPECT_EXIT(
        {
          DocumentsLoader library(module);
          const Failure failure = failureOf([&] { library.writers(); });
          const bool refused = failure.number() == errors::deviceUnavailable &&
                               failure.step() == "loading " + module &&
                               failure.reason().starts_with(
                                   "the file is cut short: " + std::to_string(size) + " of ");
          std::_Exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The tests run from the build folder, where the module lies beside them as
// it lies beside the program.
TEST(DocumentsLoader, TheModuleIsFoundBesideTheProgram) {
  EXPECT_EQ(documentsModulePath(), builtModule);
}

}  // namespace
}  // namespace quillon
