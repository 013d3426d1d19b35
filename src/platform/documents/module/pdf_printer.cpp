#include "platform/documents/module/pdf_printer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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
#include "platform/print/page_layout.h"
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

struct CairoRelease {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
  void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
template <class Object>
using CairoOwned = std::unique_ptr<Object, CairoRelease>;

// The font options for text whose characters keep their columns: advances
// as the font designs them, not rounded to device pixels.
CairoOwned<cairo_font_options_t> unhintedOptions() {
  CairoOwned<cairo_font_options_t> options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  return options;
}

// The monospaced TrueType font, read from its file: its advance and the
// glyph of every character a printed byte shows.
class MonospacedFont {
 public:
  explicit MonospacedFont(const std::string& file) {
    if (::access(file.c_str(), R_OK) < 0) {
      throw Failure(errors::deviceUnavailable, "opening the font", file);
    }
    // A pattern that names the file is used as it stands: no other font
    // can take its place.
    CairoOwned<FcPattern> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
    FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
    face_.reset(cairo_ft_font_face_create_for_pattern(pattern.get()));
    cairo_matrix_t unit;
    cairo_matrix_init_identity(&unit);
    const auto options = unhintedOptions();
    CairoOwned<cairo_scaled_font_t> font(
        cairo_scaled_font_create(face_.get(), &unit, &unit, options.get()));
    if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS) {
      throw Failure(errors::deviceUnavailable, "loading the font", file);
    }
    for (int code = 0x20; code < 0x7F; ++code) {
      const char character[2] = {static_cast<char>(code), '\0'};
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(font.get(), 0, 0, character, 1, &glyphs, &count, nullptr,
                                           nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
          count == 1) {
        glyphs_[static_cast<std::size_t>(code)] = glyphs[0].index;
      }
      cairo_glyph_free(glyphs);
    }
    cairo_glyph_t widest{glyphs_['M'], 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font.get(), &widest, 1, &extents);
    advancePerEm_ = extents.x_advance;
    if (advancePerEm_ <= 0) throw Failure(errors::deviceUnavailable, "loading the font", file);
  }

  cairo_font_face_t* face() const { return face_.get(); }
  double advancePerEm() const { return advancePerEm_; }
  // The glyph of the character a byte shows.
  unsigned long glyphOf(char byte) const {
    return glyphs_[static_cast<unsigned char>(shownCharacter(byte))];
  }

 private:
  CairoOwned<cairo_font_face_t> face_;
  std::array<unsigned long, 128> glyphs_{};
  double advancePerEm_ = 0;
};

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

// Draws the pages a walk over the run's bytes finds: the glyphs of a page
// are gathered and drawn at once when the page ends.
class DrawnPages : public PageReader {
 public:
  DrawnPages(cairo_t* cairo, const PageLayout& layout, const MonospacedFont& font)
      : cairo_(cairo), layout_(layout), font_(font) {
    glyphs_.reserve(80 * linesPerListingPage);
  }

  void text(int line, int column, std::string_view characters) override {
    const double baseline = layout_.baseline(line);
    for (std::size_t i = 0; i < characters.size(); ++i) {
      if (characters[i] == ' ') continue;
      glyphs_.push_back(cairo_glyph_t{font_.glyphOf(characters[i]),
                                      layout_.x(column + static_cast<int>(i)), baseline});
    }
  }

  void endPage(int /*lines*/) override {
    if (!glyphs_.empty()) {
      cairo_show_glyphs(cairo_, glyphs_.data(), static_cast<int>(glyphs_.size()));
    }
    glyphs_.clear();
    cairo_show_page(cairo_);
  }

 private:
  cairo_t* cairo_;
  const PageLayout& layout_;
  const MonospacedFont& font_;
  std::vector<cairo_glyph_t> glyphs_;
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

}  // namespace

// One print run: its path, the font and paper it is set in, the bytes kept
// so far with what they reach, and the file the document goes to.
struct PdfPrinter::Run {
  Run(std::string runPath, const PdfResources& resources)
      : path(std::move(runPath)),
        font(resources.fontFile),
        paper(paperOfTheSystem(resources.papersizeFile)),
        // A file or folder that cannot be made where the path points is an
        // output that cannot be opened, as for the file printer.
        file(path, errors::deviceUnavailable) {}

  void writeDocument(const std::string& title);

  std::string path;
  MonospacedFont font;
  Paper paper;
  ReplacingFile file;
  SpoolFile spool;
  std::uint64_t kept = 0;
  RunExtent extent;
};

// The pages drawn from the spool file in one pass, block by block; a
// document drawn again (a Resume) starts from an empty file.
void PdfPrinter::Run::writeDocument(const std::string& title) {
  // A document in its place whose folder failed to flush is not drawn again.
  if (file.replaced()) {
    file.replace();
    return;
  }
  file.empty();
  const PageLayout layout =
      layoutFor(paper, extent.widestLine(), extent.longestPage(), font.advancePerEm());
  DocumentOutput output(file.fd());
  {
    CairoOwned<cairo_surface_t> surface(cairo_pdf_surface_create_for_stream(
        &DocumentOutput::take, &output, layout.pageWidth, layout.pageHeight));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "QUILLON");
    CairoOwned<cairo_t> cairo(cairo_create(surface.get()));
    cairo_set_font_face(cairo.get(), font.face());
    cairo_set_font_size(cairo.get(), layout.fontSize);
    cairo_set_font_options(cairo.get(), unhintedOptions().get());
    cairo_set_source_rgb(cairo.get(), 0, 0, 0);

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
}

PdfPrinter::PdfPrinter(std::string pathTemplate, PdfResources resources)
    : pathTemplate_(std::move(pathTemplate)), resources_(std::move(resources)) {}

PdfPrinter::~PdfPrinter() = default;

void PdfPrinter::beginRun(std::string_view orderFileName, RunKind kind) {
  orderFileName_ = orderFileName;
  kind_ = kind;
}

void PdfPrinter::openRun() {
  run_ = std::make_unique<Run>(expandPathTemplate(pathTemplate_, orderFileName_), resources_);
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
  if (run_) run_->writeDocument(orderName(orderFileName_));
  run_.reset();
  orderFileName_.clear();
}

void PdfPrinter::abandonRun() {
  run_.reset();
  orderFileName_.clear();
}

}  // namespace quillon
