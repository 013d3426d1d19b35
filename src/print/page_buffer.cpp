#include "print/page_buffer.h"

#include "core/order_record.h"
#include "files/requisition_definition.h"

namespace quillon {

int slotsPerPage(int outputFormat, int page) {
  switch (outputFormat) {
    case format::autodin:
      return page == 1 ? 16 : 20;
    case format::sf344:
      return 16;
    case format::salesAgent:
      return pageBufferSlots;
    default:
      return 0;
  }
}

bool takesTwoLines(const std::string& milstripSetting, const std::string& recordText) {
  return milstripSetting == "Y" || field(recordText, Field::managementCode) == "F";
}

}  // namespace quillon
