#pragma once

#include <string>
#include <string_view>

#include "files/order_file.h"
#include "files/requisition_definition.h"
#include "support/rig.h"

namespace quillon::testing {

// The day of the rig's clock (21 May 1988) and its order file.
inline const std::string todaysFile = "MAP8142.ORD";

// The defaults of most tests, as the defaults screen would save them.
inline OrderRecord standardDefaults() {
  OrderRecord values;
  values.requisitioner = "W12ABC";
  values.docId = "A0D";
  values.routingId = "RT1";
  values.mediaStatus = "0";
  values.unitOfIssue = "EA";
  values.serial = "0001";
  values.demandCode = "R";
  values.signalCode = "A";
  values.fundCode = "NS";
  values.priority = "15";
  values.adviceCode = "2B";
  values.managementCode = "F";
  return values;
}

inline void writeDefinition(Rig& rig, const OrderRecord& values, const JumpOverFlags& flags = {},
                            int outputFormat = format::autodin) {
  rig.folder.write(requisitionDefinitionFileName,
                   requisitionDefinitionBytes(outputFormat, values, flags));
}

// The record text of an item of the standard defaults.
inline std::string standardItem(const std::string& stock, const std::string& quantity,
                                const std::string& serial) {
  OrderRecord record = standardDefaults();
  record.stockNumber = stock;
  record.quantity = quantity;
  record.julianDate = "8142";
  record.serial = serial;
  return recordText(record);
}

inline std::string lineOf(const std::string& recordText) {
  return "\"" + recordText + "\"\r\n";
}

inline void pressTimes(MemoryConsole& console, Key key, int times) {
  for (int i = 0; i < times; ++i) console.press(key);
}

// The keys of one item on the order screen with no field jumped over: every
// field kept but the stock number and the quantity (an empty quantity keeps
// the one before), the date asked for when `withDate`, then the save box.
inline void typeItem(MemoryConsole& console, std::string_view stock, std::string_view quantity,
                     bool withDate) {
  pressTimes(console, Key::enter, 4);
  console.type(stock);
  if (stock.size() < 15) console.press(Key::enter);
  console.press(Key::enter);  // unit of issue
  console.type(quantity);
  if (quantity.size() < 5) console.press(Key::enter);
  if (withDate) console.press(Key::enter);
  pressTimes(console, Key::enter, 9);  // demand code to management code
  console.press(Key::enter);           // save
}

}  // namespace quillon::testing
