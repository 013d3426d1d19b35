#include "platform/documents/module/pdf_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "core/stop_signal.h"
#include "platform/commands/output_wait.h"
#include "platform/commands/spool_file.h"
#include "platform/documents/module/cairo_owned.h"
#include "platform/documents/module/document_metadata.h"
#include "platform/documents/module/drawn_pages.h"
#include "platform/documents/module/monospaced_font.h"
#include "platform/print/page_layout.h"
#include "platform/print/pdf_forms.h"
#include "platform/print/printed_pages.h"
#include "platform/system/path_template.h"
#include "platform/system/replacing_file.h"
#include "platform/system/system_errors.h"
#include "platform/system/unique_fd.h"

namespace quillon {

namespace {

constexpr std::size_t blockSize = 256 * 1024;

[[noreturn]] void failWriting(int systemError, const std::string& path) {
  throw Failure(diskFullOr(systemError, errors::deviceIoError), "writing", path);
}

// The document's bytes on their way to the file, gathered in large blocks.
// Cairo hands them over through a C callback, which must not throw: a fault
// is kept and told after cairo has returned.
class DocumentOutput {
 public:
  explicit DocumentOutput(int fd) : fd_(fd) { buffer_.reserve(blockSize); }

  static cairo_status_t take(void* closure, const unsigned char* data, unsigned int length) {
    auto& output = *static_cast<DocumentOutput*>(closure);
    // After a stop signal the document is not finished: told by the
    // drawing once cairo has returned.
    if (output.error_ != 0 || pendingStopSignal() != 0) return CAIRO_STATUS_WRITE_ERROR;
    output.buffer_.append(reinterpret_cast<const char*>(data), length);
    if (output.buffer_.size() >= blockSize) output.flush();
    return output.error_ == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  void flush() {
    std::size_t done = 0;
    while (error_ == 0 && done < buffer_.size()) {
      const auto wrote = ::pwrite(fd_, buffer_.data() + done, buffer_.size() - done,
                                  static_cast<off_t>(offset_ + done));
      if (wrote >= 0) {
        done += static_cast<std::size_t>(wrote);
      } else if (errno != EINTR) {
        error_ = errno;
      }
    }
    offset_ += done;
    buffer_.clear();
  }

  // The system's error number of the first write that failed; 0 if none.
  int error() const { return error_; }

 private:
  int fd_;
  std::string buffer_;
  std::uint64_t offset_ = 0;
  int error_ = 0;
};

std::optional<std::string> fileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Paper paperOfTheSystem(const std::string& papersizeFile) {
  const char* variable = std::getenv("PAPERSIZE");
  const auto file = fileContents(papersizeFile);
  return systemPaper(variable ? std::optional<std::string_view>(variable) : std::nullopt,
                     file ? std::optional<std::string_view>(*file) : std::nullopt);
}

PdfForms formsOfTheSetting() {
  const char* setting = std::getenv("QUILLON_PDF_FORMS");
  return pdfFormsFor(setting ? std::optional<std::string_view>(setting) : std::nullopt);
}

}  // namespace

// One print run: its path, the font and paper it is set in, the bytes kept
// so far with what they reach, and the file the document goes to.
struct PdfPrinter::Run {
  Run(std::string runPath, const PdfResources& resources)
      : path(std::move(runPath)),
        font(resources.fontFile),
        paper(paperOfTheSystem(resources.papersizeFile)),
        forms(formsOfTheSetting()),
        // A file or folder that cannot be made where the path points is an
        // output that cannot be opened, as for the file printer.
        file(path, errors::deviceUnavailable) {}

  // Returns the pages drawn.
  int writeDocument(RunKind kind, const DocumentMetadata& metadata);

  std::string path;
  MonospacedFont font;
  Paper paper;
  PdfForms forms;
  ReplacingFile file;
  SpoolFile spool;
  std::uint64_t kept = 0;
  RunExtent extent;
  int pagesDrawn = 0;
};

// The pages drawn from the spool file in one pass, block by block; a
// document drawn again (a Resume) starts from an empty file.
int PdfPrinter::Run::writeDocument(RunKind kind, const DocumentMetadata& metadata) {
  // A document in its place whose folder failed to flush is not drawn again.
  if (file.replaced()) {
    file.replace();
    return pagesDrawn;
  }
  file.empty();
  const RunLayout layout = runLayoutFor(kind, forms, paper, extent.widestLine(),
                                        extent.longestPage(), font.advancePerEm());
  const PageLayout& page = layout.layout.text;
  DocumentOutput output(file.fd());
  {
    CairoOwned<cairo_surface_t> surface(cairo_pdf_surface_create_for_stream(
        &DocumentOutput::take, &output, page.pageWidth, page.pageHeight));
    setDocumentMetadata(surface.get(), metadata);
    CairoOwned<cairo_t> cairo(cairo_create(surface.get()));

    DrawnPages pages(cairo.get(), layout, font);
    PageWalk walk(extent.linesPerPage());
    std::vector<char> block(blockSize);
    for (std::uint64_t at = 0; at < kept && output.error() == 0;) {
      throwIfStopSignalled();
      const std::size_t got =
          spool.readAt(at, block.data(), std::min<std::uint64_t>(blockSize, kept - at));
      if (got == 0) break;
      walk.read(std::string_view(block.data(), got), pages);
      at += got;
    }
    walk.finish(pages);
    pagesDrawn = pages.pages();
    cairo.reset();
    cairo_surface_finish(surface.get());
    throwIfStopSignalled();
    output.flush();
    if (output.error() != 0) failWriting(output.error(), path);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      throw Failure(errors::internalError, "drawing", path);
    }
  }
  file.replace();
  return pagesDrawn;
}

PdfPrinter::PdfPrinter(std::string pathTemplate, PdfResources resources)
    : pathTemplate_(std::move(pathTemplate)), resources_(std::move(resources)) {}

PdfPrinter::~PdfPrinter() = default;

void PdfPrinter::beginRun(std::string_view orderFileName, RunKind kind) {
  orderFileName_ = orderFileName;
  kind_ = kind;
  description_.reset();
  written_.reset();
}

void PdfPrinter::describeRun(const RunDescription& description) {
  description_ = description;
}

void PdfPrinter::openRun() {
  run_ = std::make_unique<Run>(expandPathTemplate(pathTemplate_, orderFileName_, kindName(kind_)),
                               resources_);
}

// A stop signal gives the run up at its next block, as at the file printer.
void PdfPrinter::write(std::string_view bytes) {
  throwIfStopSignalled();
  if (!run_) openRun();
  // A block that failed is written again at the same place by Resume.
  run_->spool.writeAt(run_->kept, bytes);
  run_->extent.read(bytes);
  run_->kept += bytes.size();
}

// The order's name is the run's: a later run without one does not take it.
void PdfPrinter::endRun() {
  if (run_) {
    const int pages =
        run_->writeDocument(kind_, documentMetadataOf(orderFileName_, kind_, description_));
    written_ = WrittenDocument{run_->path, pages};
  }
  run_.reset();
  orderFileName_.clear();
  description_.reset();
}

void PdfPrinter::abandonRun() {
  run_.reset();
  orderFileName_.clear();
  description_.reset();
  written_.reset();
}

}  // namespace quillon
