#pragma once

// Reads the vouchers of a SIE file, line by line, into a voucher handler.

#include "closing/model/Trans.h"
#include "exchange/sie/PeriodRange.h"

class SieLine;

class VoucherReader {
public:
    VoucherReader(CTransHanterare& vouchers, const PeriodRange& periods) : vouchers(vouchers), periods(periods) {}

    // At a #VER record. A voucher without series or number, or outside the periods, is passed over with its rows.
    void Begin(const SieLine& line);
    // False when the line does not belong to a voucher that has been begun.
    bool Take(const SieLine& line);
    // At the end of the file.
    void End();

private:
    void AddRow(const SieLine& line, RowKind kind);
    void ReadDetails(const SieLine& line, CTransRad& row);
    const QString& SeriesOf(const SieLine& line);

    CTransHanterare& vouchers;
    const PeriodRange& periods;
    bool inBlock = false;
    bool afterAddedRow = false;
    CTrans* voucher = nullptr; // null while one is passed over
    std::vector<CTransRad> rows;

    // Vouchers and rows often repeat the texts of the one before, and then share them.
    std::string_view lastSeriesField;
    QString lastSeries;
    std::array<std::string_view, 5> lastDetailFields;
    CTransRad lastRowWithDetails;
};

// The account that a field names; 0 when it is anything but digits.
int SieAccountNumber(const SieLine& line, int field);
