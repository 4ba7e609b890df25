#pragma once

// The rates that a form takes from the rate file and the file lacks for the year. The form would compute with 0 for them, or with
// the lowest rate where the law sets one, so it says which when it takes its rates, and the closing check names them for as long as
// they are missing.

#include <QString>

#include <span>
#include <vector>

class CBlkData2;
class CNum;
class CCheckList;
class Books;
enum class Constant;

struct RateOfYear {
    Constant constant;
    int year;
    // The lowest rate in per cent that the form computes with, where the law sets one: what a missing rate comes to; 0 for none.
    double floorPercent = 0;
};

// Those of the rates that the rate file has no value for, each once, in the order given.
std::vector<RateOfYear> MissingRates(const Books& books, const std::vector<RateOfYear>& read);
// "TGL tjänstemän, kr per anställd och månad (7) för 2025" and so on, parted by semicolons, with the number of the rates worksheet's
// row where the rate is typed (none for a rate that the worksheet does not show); a rate with a floor says it, "(blanketten räknar
// med lägsta räntan 0,50 %)".
QString DescribeMissingRates(const Books& books, const std::vector<RateOfYear>& missing);
// A box that tells which rates are missing, when any is, and what the user can do about it on the form (where the rates are locked,
// they cannot be typed over).
void TellMissingRates(const CBlkData2& block, const std::vector<RateOfYear>& read, QStringView remedy);
// A warning of the closing check for each year with missing rates.
void CheckMissingRates(CCheckList& findings, const CBlkData2& block, const std::vector<RateOfYear>& read);

// A warning of the closing check that names the row of a form whose rate the rate file holds for no year, so that its fee on the basis
// given is computed as 0, and tells what the user can do about it.
void CheckBasisWithoutRate(CCheckList& findings, const CBlkData2& block, QStringView label, const CNum& basis, QStringView remedy);

// A row of a form whose rate the rate file holds for no year, so that the form sets it to 0 while its rates follow the file.
struct RowWithoutRate {
    int wages; // the cell of the row's wage sum
    QStringView label;
};
// A warning of the closing check that names the rows that have wages but no rate, and the wages whose premium is computed as 0.
void CheckRowsWithoutRate(CCheckList& findings, const CBlkData2& block, std::span<const RowWithoutRate> rows);
