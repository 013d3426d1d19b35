#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/printer.h"

namespace quillon {

// What the PDF printer reads from the system: the monospaced font its text
// is set in and the papersize file that names the system's paper.
struct PdfResources {
  // DejaVu Sans Mono, of the package fonts-dejavu-core.
  std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  std::string papersizeFile = "/etc/papersize";
};

// A printer that makes each print run one PDF document: one page for every
// sheet (the text up to each form feed), a run without form feeds (a review
// listing) cut into pages of 66 lines. The text is real text in a monospaced
// font, every character in its column. A form (AUTODIN, SF 344, sales agent)
// is drawn whole around the text of each sheet, or with QUILLON_PDF_FORMS
// "blank" its text alone is set at the line printer's pitch, to be printed
// onto pre-printed forms; a review listing takes the largest pitch that lets
// its lines fit the paper (see runLayoutFor). The paper is the system's
// (PAPERSIZE, else the papersize file, else Letter) and the setting of the
// forms the environment's, read at each run.
//
// The path is a template: "%f" stands for the order file's name without
// ".ORD", "%k" for the run's kind and "%%" for a "%" (see
// expandPathTemplate). The run's bytes are
// kept in a spool file without a name while the run lasts, which tells the
// run's widest line and longest page; at the end of the run its pages are
// drawn from the spool file one after another into a new temporary file
// beside the path, which is flushed and renamed over the path. A run either
// leaves the whole new document or the old file as it was, and a run given
// up leaves no temporary file.
class PdfPrinter : public Printer {
 public:
  explicit PdfPrinter(std::string pathTemplate, PdfResources resources = {});
  ~PdfPrinter() override;

  void beginRun(std::string_view orderFileName, RunKind kind) override;
  bool printsOnPaper() const override { return false; }
  // Throws Failure 68 when the path's folder is missing or may not be
  // written, or the font is missing; 61 when the disk is full.
  void write(std::string_view bytes) override;
  // Throws Failure 61 when the disk is full, 57 when a write fails; the
  // whole document is drawn again when the operator resumes.
  void endRun() override;
  void abandonRun() override;
  // The metadata of the document: its author, subject and creation date.
  void describeRun(const RunDescription& description) override;
  std::optional<WrittenDocument> writtenDocument() const override { return written_; }

 private:
  struct Run;
  void openRun();

  std::string pathTemplate_;
  PdfResources resources_;
  std::string orderFileName_;
  // Kept for the path and the form drawn around a run's text.
  RunKind kind_ = RunKind::review;
  std::optional<RunDescription> description_;
  std::optional<WrittenDocument> written_;
  std::unique_ptr<Run> run_;
};

}  // namespace quillon
