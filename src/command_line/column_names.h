#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/order_record.h"

namespace quillon {

// The names of an order record's fields in the command line's data: the
// field's own name, the one the manual lists and export writes, and its
// label on the order screen, which import takes as well.
struct ColumnName {
  Field field;
  std::string_view name;
  std::string_view label;
};

// In card order, as export writes the columns.
inline constexpr std::array<ColumnName, 18> columnNames{{
    {Field::docId, "docId", "DOC-ID"},
    {Field::routingId, "routingId", "Routing ID"},
    {Field::mediaStatus, "mediaStatus", "Media St"},
    {Field::stockNumber, "stockNumber", "STK NO"},
    {Field::unitOfIssue, "unitOfIssue", "Unit of Issue"},
    {Field::quantity, "quantity", "Quantity"},
    {Field::requisitioner, "requisitioner", "Requisitioner"},
    {Field::julianDate, "julianDate", "Date"},
    {Field::serial, "serial", "Serial"},
    {Field::demandCode, "demandCode", "Demand Cd"},
    {Field::supplementaryAddress, "supplementaryAddress", "Suppl Address"},
    {Field::signalCode, "signalCode", "Signal Cd"},
    {Field::fundCode, "fundCode", "Fund Cd"},
    {Field::projectCode, "projectCode", "Proj Cd"},
    {Field::priority, "priority", "Priority"},
    {Field::requiredDeliveryDate, "requiredDeliveryDate", "Req Deliv Dt"},
    {Field::adviceCode, "adviceCode", "Advice Cd"},
    {Field::managementCode, "managementCode", "Mgmt Cd"},
}};

// The columns export writes before the fields: where the item is.
inline constexpr std::string_view fileColumn = "file";
inline constexpr std::string_view recordColumn = "record";

std::string_view nameOf(Field field);

// The field a column heading names, by its name or its label, whatever the
// case of its letters and the blanks around it; nothing for another heading.
std::optional<Field> fieldNamed(std::string_view heading);

// Whether a heading names one of export's own columns (`file`, `record`),
// which import passes over.
bool isPlaceColumn(std::string_view heading);

// A field of a record text as data: its columns without their trailing
// blanks, but for the fields a clerk types to their whole width (the
// requisitioner, the supplementary address), which keep them unless blank.
std::string fieldValue(std::string_view recordText, Field field);

}  // namespace quillon
