#include "ui/key_decoder.h"

#include <algorithm>
#include <utility>

namespace quillon {

namespace {

constexpr char escape = '\x1B';
// Longer runs of parameter bytes than any key sends are no key sequence.
constexpr std::size_t maxParameters = 16;
// ESC, "[", the Linux console's second "[", the parameters and a final byte.
constexpr std::size_t longestControlSequence = 3 + maxParameters + 1;

// ECMA-48 control sequences: parameter and intermediate bytes, then one
// final byte.
bool isParameter(char byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

bool isFinal(char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

bool isPrintable(char byte) {
  return byte >= 0x20 && byte <= 0x7E;
}

}  // namespace

std::optional<Key> keyOfByte(unsigned char byte) {
  switch (byte) {
    case 0:
      return std::nullopt;
    case 8:
    case 127:
      return Key::backspace;
    case '\r':
    case '\n':
      return Key::enter;
    default:
      return Key::character(byte);
  }
}

bool isFree(const std::vector<KeySequence>& table, std::string_view bytes) {
  if (bytes.empty()) return false;
  for (const auto& sequence : table) {
    const std::string_view known = sequence.bytes;
    if (known.starts_with(bytes) || bytes.starts_with(known)) return false;
  }
  return true;
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> sequences, std::chrono::milliseconds escapeDelay)
    : escapeDelay_(escapeDelay), longestKey_(longestControlSequence) {
  for (auto& sequence : sequences) {
    // An empty sequence would match before every byte.
    if (sequence.bytes.empty()) continue;
    longestKey_ = std::max(longestKey_, sequence.bytes.size());
    beginsSequence_[static_cast<unsigned char>(sequence.bytes[0])] = true;
    sequences_.push_back(std::move(sequence));
  }
}

void KeyDecoder::feed(std::string_view bytes, Time arrival) {
  if (next_ > 0 && next_ >= bytes_.size() - next_) {
    bytes_.erase(0, next_);
    arrivals_.erase(arrivals_.begin(), arrivals_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
  }
  bytes_.append(bytes);
  arrivals_.insert(arrivals_.end(), bytes.size(), arrival);
}

std::optional<Key> KeyDecoder::take(Time now) {
  while (next_ < bytes_.size()) {
    // The bytes that came close enough together to be one key; a gap of the
    // escape delay ends them, as does the delay passing until now. A key
    // never takes more than `longestKey_` bytes, and with that many at hand
    // whether more follow decides nothing, so no more are looked at.
    const std::string_view waiting = std::string_view(bytes_).substr(next_);
    const Time* arrivals = arrivals_.data() + next_;
    std::size_t together = 1;
    while (together < waiting.size() && together < longestKey_ &&
           arrivals[together] - arrivals[together - 1] < escapeDelay_) {
      ++together;
    }
    const bool finished = together < waiting.size() || now - arrivals[together - 1] >= escapeDelay_;
    const Decision decision = decide(waiting.substr(0, together), finished);
    if (decision.length == 0) return std::nullopt;
    next_ += decision.length;
    if (next_ == bytes_.size()) {
      bytes_.clear();
      arrivals_.clear();
      next_ = 0;
    }
    if (decision.key) return decision.key;
  }
  return std::nullopt;
}

std::optional<KeyDecoder::Time> KeyDecoder::deadline() const {
  if (!pending()) return std::nullopt;
  return arrivals_.back() + escapeDelay_;
}

KeyDecoder::Decision KeyDecoder::decide(std::string_view bytes, bool finished) const {
  // The terminal's own keys first: the longest sequence the bytes begin
  // with, unless they may still become a longer one.
  const KeySequence* match = nullptr;
  bool mayGrow = false;
  if (beginsSequence_[static_cast<unsigned char>(bytes[0])]) {
    for (const auto& sequence : sequences_) {
      const std::string_view known = sequence.bytes;
      if (known.size() > bytes.size()) {
        mayGrow = mayGrow || known.starts_with(bytes);
      } else if (bytes.starts_with(known) &&
                 (match == nullptr || known.size() > match->bytes.size())) {
        match = &sequence;
      }
    }
  }
  if (mayGrow && !finished) return {};
  if (match != nullptr) return {match->bytes.size(), match->key};

  const std::size_t size = bytes.size();
  if (bytes[0] != escape) return {1, keyOfByte(static_cast<unsigned char>(bytes[0]))};
  if (size == 1) return finished ? Decision{1, Key::escape} : Decision{};
  if (bytes[1] == escape) return {1, Key::escape};  // ESC pressed twice

  // Only CSI and SS3 begin the key sequences of terminals. One of those the
  // terminal description does not name is still one key, which the screens
  // refuse, rather than an ESC that would leave the screen and letters that
  // would be typed into it. Any other byte after ESC is a key of its own
  // that came in the same read: over a slow link the operator's ESC and
  // the next key can arrive together.
  const Key unknown = Key::extended(0);
  if (bytes[1] == 'O') {  // SS3 and one character
    if (size >= 3) return {isPrintable(bytes[2]) ? 3u : 2u, unknown};
    return finished ? Decision{2, unknown} : Decision{};
  }
  if (bytes[1] == '[') {  // CSI, parameters, a final byte
    std::size_t end = 2;
    if (end < size && bytes[end] == '[') ++end;  // the Linux console's ESC [ [ letter
    const std::size_t first = end;
    while (end < size && end - first < maxParameters && isParameter(bytes[end])) ++end;
    if (end - first == maxParameters) return {end, unknown};
    if (end == size) return finished ? Decision{size, unknown} : Decision{};
    return {isFinal(bytes[end]) ? end + 1 : end, unknown};
  }
  return {1, Key::escape};
}

}  // namespace quillon
