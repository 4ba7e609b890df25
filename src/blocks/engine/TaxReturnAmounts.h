#pragma once

// What the appendices report to the tax return, appendix by appendix: from the cells of a fixed table of field code and cell, or, for
// the forms whose fields no table gives, from CBlkData2::GetTaxExportAmounts. The export to the tax program writes it and the
// field-code report prints it, so that the paper shows what is sent.

#include "Util/PUtil/values/Num.h"

#include <QString>

#include <utility>
#include <vector>

class CBlkCollection;
class CBlkData2;

// Which kinds are reported.
enum class TaxReturnScope {
    // The export to the tax, group and analysis programs: a sole trader gets no appendix.
    OtherPrograms,
    // The audit basis and the field-code report: every kind of the company type.
    Audit,
};

// One appendix's amounts, in the order of the tax program's kinds and, within a kind, of the closing's appendices.
struct TaxReturnAppendix {
    const CBlkData2* block = nullptr;
    QString kind;                                   // its block code
    std::vector<std::pair<QString, CNum2>> amounts; // under the code text of the field, before any sign rule of a file
};

// Only appendices that report: 015 only the first, and only while it holds a deficit from earlier years; no depreciation plan that
// documents no building.
std::vector<TaxReturnAppendix> CollectTaxReturnAmounts(const CBlkCollection& blocks, TaxReturnScope scope);

// Whether the VAT appendix reports the code, so that it never comes from the accounts.
bool IsVatFieldCode(int fieldCode);
