#pragma once

#include <string>
#include <vector>

namespace quillon {

class CommandSession;

enum class ExportFormat { csv, json, cards };

// What `quillon export` is told.
struct ExportOptions {
  ExportFormat format = ExportFormat::csv;
  std::vector<std::string> files;  // none: every order file, oldest first
};

// `quillon export`: the items of the order files on standard output, one
// row or object an item with its file and record number, or their card
// images (72 columns, CR LF), in one pass over each file.
int exportItems(CommandSession& session, const ExportOptions& options);

// `quillon list`: each order file, oldest first, with its number of items
// and their total quantity, as option 2 counts them.
int listFiles(CommandSession& session, bool json);

// `quillon find`: every order file and record number that holds the stock
// number, typed as on the order screen (a blank in its first five places
// is the "X" stored there).
int findStockNumber(CommandSession& session, const std::string& stockNumber, bool json);

}  // namespace quillon
