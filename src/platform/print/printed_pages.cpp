/*
 * Splits printed bytes into pieces of text, each with its line and column, and hands these and the
 * page ends to a PageReader. The position is kept between calls, so a block may stop in the middle
 * of a line. RunExtent is such a reader itself: it walks the bytes with its own PageWalk and keeps
 * only the largest values.
 */
#include "platform/print/printed_pages.h"

#include <algorithm>

#include "core/printer.h"

namespace quillon {

void PageWalk::read(std::string_view bytes, PageReader& reader) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const char byte = bytes[at];
    if (byte == '\n') {
      endLine(reader);
      ++at;
    } else if (byte == '\r') {
      column_ = 0;
      pageOpen_ = true;
      ++at;
    } else if (byte == formFeed) {
      endPage(reader);
      ++at;
    } else {
      std::size_t end = at + 1;
      while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r' &&
             bytes[end] != formFeed) {
        ++end;
      }
      reader.text(line_, column_, bytes.substr(at, end - at));
      column_ += static_cast<int>(end - at);
      lineOpen_ = true;
      pageOpen_ = true;
      at = end;
    }
  }
}

void PageWalk::finish(PageReader& reader) {
  if (pageOpen_) endPage(reader);
}

void PageWalk::endLine(PageReader& reader) {
  ++line_;
  column_ = 0;
  lineOpen_ = false;
  pageOpen_ = true;
  if (linesPerPage_ > 0 && line_ >= linesPerPage_) endPage(reader);
}

void PageWalk::endPage(PageReader& reader) {
  reader.endPage(linesOnPage());
  line_ = 0;
  column_ = 0;
  lineOpen_ = false;
  pageOpen_ = false;
}

int RunExtent::longestPage() const {
  // The page still open counts too, since RunExtent never calls finish. Without a form feed, 150
  // lines give 66 and 40 lines give 40.
  const int longest = std::max(longest_, walk_.linesOnPage());
  return formFeeds_ ? longest : std::min(longest, linesPerListingPage);
}

void RunExtent::text(int /*line*/, int column, std::string_view characters) {
  widest_ = std::max(widest_, column + static_cast<int>(characters.size()));
}

void RunExtent::endPage(int lines) {
  // walk_ has no line limit, so only a form feed leads here.
  formFeeds_ = true;
  longest_ = std::max(longest_, lines);
}

}  // namespace quillon
