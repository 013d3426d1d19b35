#pragma once

#include <array>
#include <string>

namespace quillon {

inline constexpr int pageBufferSlots = 36;

// The lines of one sheet, kept so that a sheet can be printed again without
// reading the order file again. Slots are numbered 1 to 36; an unused slot
// holds an empty text.
struct PageBuffer {
  std::array<std::string, pageBufferSlots> slots;

  std::string& operator[](int slot) { return slots.at(static_cast<std::size_t>(slot - 1)); }
  const std::string& operator[](int slot) const {
    return slots.at(static_cast<std::size_t>(slot - 1));
  }
  void clear() { slots.fill({}); }
};

// How many slots a page of the output format uses: AUTODIN 16 on page 1 and
// 20 later, SF 344 16, sales agent 36.
int slotsPerPage(int outputFormat, int page);

// Whether an AUTODIN item is printed as its two-line MILSTRIP text: every
// item when the header asks for MILSTRIP, otherwise an item whose
// management code is "F" (folded maps).
bool takesTwoLines(const std::string& milstripSetting, const std::string& recordText);

}  // namespace quillon
