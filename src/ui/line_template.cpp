#include "ui/line_template.h"

#include <cmath>

#include "core/failure.h"

namespace quillon {

namespace {

constexpr std::size_t longestTemplate = 255;

bool isMarker(char c) {
  return c == '\\' || c == '!' || c == '&' || c == '#';
}

}  // namespace

void LineTemplate::setTemplate(std::string_view text) {
  text_ = std::string(text.substr(0, longestTemplate));
  cursor_ = 0;
}

void LineTemplate::copyLiteral(std::string& out) {
  while (cursor_ < text_.size() && !isMarker(text_[cursor_])) {
    if (text_[cursor_] == '_' && cursor_ + 1 < text_.size()) ++cursor_;
    out += text_[cursor_++];
  }
}

LineTemplate::Marker LineTemplate::markerAtCursor() const {
  if (cursor_ >= text_.size()) throw Failure(errors::badTemplate, "a template without a field");
  switch (text_[cursor_]) {
    case '!':
      return {FieldKind::text, 1, cursor_ + 1};
    case '&':
      return {FieldKind::text, 0, cursor_ + 1};
    case '#': {
      std::size_t end = cursor_;
      while (end < text_.size() && text_[end] == '#') ++end;
      return {FieldKind::number, end - cursor_, end};
    }
    default: {
      std::size_t close = cursor_ + 1;
      while (close < text_.size() && text_[close] == ' ') ++close;
      if (close >= text_.size() || text_[close] != '\\') {
        throw Failure(errors::badTemplate, "a \\ field without its closing \\");
      }
      return {FieldKind::text, close - cursor_ + 1, close + 1};
    }
  }
}

void LineTemplate::finishField(const Marker& field, std::string& out) {
  cursor_ = field.end;
  copyLiteral(out);
  if (cursor_ >= text_.size()) cursor_ = 0;
}

std::string LineTemplate::formatText(std::string_view value) {
  std::string out;
  copyLiteral(out);
  const Marker field = markerAtCursor();
  if (field.kind != FieldKind::text) throw Failure(errors::typeMismatch, "a text for a # field");
  if (field.width == 0) {
    out += value;
  } else {
    std::string filled(value.substr(0, field.width));
    filled.resize(field.width, ' ');
    out += filled;
  }
  finishField(field, out);
  return out;
}

std::string LineTemplate::formatNumber(double value) {
  std::string out;
  copyLiteral(out);
  const Marker field = markerAtCursor();
  if (field.kind != FieldKind::number) {
    throw Failure(errors::typeMismatch, "a number for a text field");
  }
  const std::string digits = std::to_string(std::llround(value));
  if (digits.size() > field.width) {
    out += "%" + digits;
  } else {
    out += std::string(field.width - digits.size(), ' ') + digits;
  }
  finishField(field, out);
  return out;
}

}  // namespace quillon
