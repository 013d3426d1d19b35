#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/context.h"
#include "platform/documents/module/pdf_printer.h"
#include "support/rig.h"

namespace quillon::testing {

// Hands every call to the PDF printer and then to the rig's printer, which
// keeps the bytes: a test sees what was printed and the document made of it.
class PrintedAndPdf : public Printer {
 public:
  PrintedAndPdf(Printer& pdf, Printer& kept) : pdf_(pdf), kept_(kept) {}
  void beginRun(std::string_view name, RunKind kind) override {
    pdf_.beginRun(name, kind);
    kept_.beginRun(name, kind);
  }
  bool printsOnPaper() const override { return pdf_.printsOnPaper(); }
  void write(std::string_view bytes) override {
    pdf_.write(bytes);
    kept_.write(bytes);
  }
  void endRun() override {
    pdf_.endRun();
    kept_.endRun();
  }
  void abandonRun() override {
    pdf_.abandonRun();
    kept_.abandonRun();
  }
  void describeRun(const RunDescription& description) override { pdf_.describeRun(description); }
  std::optional<WrittenDocument> writtenDocument() const override { return pdf_.writtenDocument(); }

 private:
  Printer& pdf_;
  Printer& kept_;
};

// A rig whose printer makes PDF documents in the rig's folder, at a path
// template ("%f.pdf" unless given).
struct PdfRig {
  explicit PdfRig(const std::string& pathTemplate = "%f.pdf")
      : pdf((rig.folder.path() / pathTemplate).string()) {}

  std::filesystem::path document(const std::string& name = "MAP8142.pdf") const {
    return rig.folder.path() / name;
  }

  Rig rig;
  PdfPrinter pdf;
  PrintedAndPdf printer{pdf, rig.printer};
  Context ctx = rig.with({.printer = &printer});
};

}  // namespace quillon::testing
