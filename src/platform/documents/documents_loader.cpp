#include "platform/documents/documents_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "core/failure.h"
#include "core/stop_signal.h"
#include "platform/system/unique_fd.h"

namespace quillon {

namespace {

constexpr std::string_view moduleName = "quillon-documents.so";

// A PDF printer that is the module's once the first bytes of a run come:
// until then nothing of the run exists that the module's printer would have
// to know, but for the order's name.
class LoadedPdfPrinter : public Printer {
 public:
  LoadedPdfPrinter(DocumentsLoader& library, std::string pathTemplate)
      : library_(library), pathTemplate_(std::move(pathTemplate)) {}

  void beginRun(std::string_view orderFileName, RunKind kind) override {
    orderFileName_ = orderFileName;
    kind_ = kind;
    description_.reset();
    if (printer_) printer_->beginRun(orderFileName, kind);
  }
  void write(std::string_view bytes) override { printer().write(bytes); }
  void endRun() override {
    orderFileName_.reset();
    if (printer_) printer_->endRun();
  }
  void abandonRun() override {
    orderFileName_.reset();
    if (printer_) printer_->abandonRun();
  }
  bool printsOnPaper() const override { return false; }
  void describeRun(const RunDescription& description) override {
    description_ = description;
    if (printer_) printer_->describeRun(description);
  }
  std::optional<WrittenDocument> writtenDocument() const override {
    return printer_ ? printer_->writtenDocument() : std::nullopt;
  }
  void watchWaits(WaitWatcher* watcher) override {
    watcher_ = watcher;
    if (printer_) printer_->watchWaits(watcher);
  }

 private:
  Printer& printer() {
    if (!printer_) {
      printer_ = library_.writers().pdfPrinter(pathTemplate_);
      printer_->watchWaits(watcher_);
      if (orderFileName_) printer_->beginRun(*orderFileName_, kind_);
      if (description_) printer_->describeRun(*description_);
    }
    return *printer_;
  }

  DocumentsLoader& library_;
  std::string pathTemplate_;
  std::optional<std::string> orderFileName_;  // of the run begun, while it lasts
  RunKind kind_ = RunKind::review;
  std::optional<RunDescription> description_;  // of the run begun
  WaitWatcher* watcher_ = nullptr;
  std::unique_ptr<Printer> printer_;
};

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// What makes a file shorter than the loader would map it: the loader maps
// every loadable segment, and reading a page of one past the end of the
// file ends the program (SIGBUS) instead of failing. Read from the file's
// program headers before it is loaded; nothing when it is long enough, or
// is no program file of this machine at all, which the loader says itself.
std::optional<std::string> cutShort(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!fd || ::fstat(fd.get(), &status) != 0) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  const auto tooShort = [&](std::uint64_t needed) {
    return "the file is cut short: " + std::to_string(size) + " of " + std::to_string(needed) +
           " bytes";
  };
  ElfW(Ehdr) header{};
  const ssize_t got = ::pread(fd.get(), &header, sizeof header, 0);
  if (got < SELFMAG || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return std::nullopt;
  if (static_cast<std::size_t>(got) < sizeof header) return tooShort(sizeof header);
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(ElfW(Phdr))) {
    return std::nullopt;
  }
  const std::uint64_t tableEnd =
      header.e_phoff + std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
  if (tableEnd > size) return tooShort(tableEnd);
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  const auto tableSize = static_cast<ssize_t>(segments.size() * sizeof(ElfW(Phdr)));
  if (::pread(fd.get(), segments.data(), static_cast<std::size_t>(tableSize),
              static_cast<off_t>(header.e_phoff)) != tableSize) {
    return tooShort(tableEnd);
  }
  std::uint64_t needed = 0;
  for (const auto& segment : segments) {
    if (segment.p_type == PT_LOAD) needed = std::max(needed, segment.p_offset + segment.p_filesz);
  }
  if (needed > size) return tooShort(needed);
  return std::nullopt;
}

}  // namespace

const DocumentWriters& DocumentsLoader::writers() {
  if (writers_ != nullptr) return *writers_;
  if (const auto reason = cutShort(path_)) {
    throw Failure(errors::deviceUnavailable, "loading", path_).saying(*reason);
  }
  // RTLD_NOW: a module that lacks a library fails here, where it is
  // reported, and not at some later call.
  void* module = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* said = ::dlerror();
    throw Failure(errors::deviceUnavailable, "loading", path_).saying(said ? said : "");
  }
  const auto writersOf =
      reinterpret_cast<const DocumentWriters* (*)()>(::dlsym(module, documentWritersSymbol));
  const DocumentWriters* writers = writersOf ? writersOf() : nullptr;
  // A module refused stays mapped: unloading GLib is not safe.
  if (writers == nullptr || std::strcmp(writers->version, QUILLON_VERSION) != 0) {
    throw Failure(errors::deviceUnavailable, "loading", path_)
        .saying(writers ? std::string("built for version ") + writers->version
                        : std::string("not a module of this program"));
  }
  writers->followStopSignals(&pendingStopSignal);
  writers_ = writers;
  return *writers_;
}

std::unique_ptr<Printer> DocumentsLoader::pdfPrinter(std::string pathTemplate) {
  return std::make_unique<LoadedPdfPrinter>(*this, std::move(pathTemplate));
}

MimeWriterSource DocumentsLoader::mimeWriter() {
  return [this] { return writers().mimeMessage; };
}

std::string documentsModulePath() {
  std::string program(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
  // Without /proc the module is looked for where it is installed.
  program.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  const std::string folder = program.empty() ? std::string(QUILLON_BINDIR) : folderOf(program);
  std::string beside = folder + "/" + std::string(moduleName);
  if (::access(beside.c_str(), F_OK) == 0) return beside;
  return folder + "/" + QUILLON_DOCUMENTS_FOLDER + "/" + std::string(moduleName);
}

}  // namespace quillon
