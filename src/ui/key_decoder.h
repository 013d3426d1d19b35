#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/key.h"

namespace quillon {

// The bytes a terminal sends for one of its keys, and the PC key they stand
// for.
struct KeySequence {
  std::string bytes;
  Key key;
};

// The key of a byte that arrives on its own: Backspace for Ctrl-H and DEL,
// RETURN for CR and LF, the character itself otherwise; nothing for NUL,
// which no key of the screens sends.
std::optional<Key> keyOfByte(unsigned char byte);

// Whether a sequence can join a table without changing the keys of the table:
// it is neither one of its sequences nor the start of one, and none of them
// is the start of it.
bool isFree(const std::vector<KeySequence>& table, std::string_view bytes);

// Turns the bytes a terminal sends into keys. It does no input and reads no
// clock: the caller hands over each byte with the time it arrived and asks
// for keys as of a given time, so the same bytes and times always give the
// same keys.
//
// An ESC may be a key of its own or the start of a key sequence. The bytes
// of one sequence arrive together, so a byte that follows the one before it
// within the escape delay belongs to the same key; when the delay passes
// with no byte, what has come so far is decided: a lone ESC is ESC, the
// start of a sequence that stays unfinished is one key the screens refuse.
// ESC and a byte that begins no key sequence (anything but "[" and "O") are
// two keys, however close together they came.
class KeyDecoder {
 public:
  // Time since a moment of the caller's choosing.
  using Time = std::chrono::nanoseconds;

  KeyDecoder(std::vector<KeySequence> sequences, std::chrono::milliseconds escapeDelay);

  // Bytes as they arrived from the terminal, all at the same time.
  void feed(std::string_view bytes, Time arrival);

  // The next whole key, given that no byte arrived after the last one fed
  // until `now`; nothing while the bytes so far may still grow into a
  // longer key.
  std::optional<Key> take(Time now);

  // Whether bytes wait to become keys.
  bool pending() const { return next_ < bytes_.size(); }
  // When the waiting bytes become keys if no byte follows them; nothing
  // when no byte waits.
  std::optional<Time> deadline() const;

 private:
  struct Decision {
    std::size_t length = 0;  // bytes the key takes; 0 while it is unfinished
    std::optional<Key> key;  // nothing for bytes that carry no key
  };
  Decision decide(std::string_view bytes, bool finished) const;

  std::vector<KeySequence> sequences_;
  // The bytes a sequence begins with: any other byte is looked up in none.
  std::array<bool, 256> beginsSequence_{};
  Time escapeDelay_;
  // The most bytes one key can take: a decision never looks further.
  std::size_t longestKey_ = 0;
  // Bytes fed and not yet taken from `next_` on, so that a key costs the
  // same however many bytes wait behind it; the bytes before `next_` are
  // dropped once they are no fewer than those that wait.
  std::string bytes_;
  std::vector<Time> arrivals_;  // one a byte
  std::size_t next_ = 0;
};

}  // namespace quillon
