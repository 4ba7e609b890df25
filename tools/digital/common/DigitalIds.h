#pragma once

// Texts and year designations that the digital template tools read the same way.

#include <QString>

class CRepTabell;
struct ClosingSettings;

// A row text of an opening balance: it begins with "Ingående".
bool IsOpeningBalanceText(QStringView text);
// The years back of a cell by its column's year designation; outside K3 an opening-balance row counts one year more.
int GetCellYearOffset(const CRepTabell& table, int row, int column, const ClosingSettings& closing);
