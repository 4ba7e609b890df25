#pragma once

// The export to the tax program: a tagged file with the field-code amounts that the appendices report, section by appendix, then the
// balances of the other field codes of the chart, and the name of an SIE file with the accounts and balances written beside it. Both
// files are named after the tax-export title in the export folder. The same walk over the appendices can collect the amounts
// without writing anything.

#include "Util/PUtil/values/Num.h"

#include <QString>

#include <vector>

class CBlkData2;
class CBokfData;
class Progress;

// What the file was written for.
enum class TaxExportScope {
    // The export to the tax, group and analysis programs: a sole trader gets no appendix and no field-code section.
    OtherPrograms,
    // The audit basis: everything.
    Audit,
};

// Whether the SIE companion has the vouchers (type 4, without the closing transactions that are not to be booked) or only balances.
enum class TaxSieFile { Balances, WithVouchers };

// Before the name of an appendix section: the tax program shows the text after it as the appendix's own, in place of the name.
inline constexpr QStringView ownAppendixTextMark = u"#EgenBilagaText:";

// One amount that an appendix reports.
struct TaxExportItem {
    const CBlkData2* block = nullptr;
    QString name;
    QString number;
    QString fieldCode;
    CNum2 amount; // before the sign rule of the file
};

QString GetTaxExportFilePath(const CBokfData& data);
QString GetTaxExportSieFilePath(const CBokfData& data);

// False, with a message, when a file could not be written whole; the companion's own writer says why it failed. The progress window,
// when given, names the export.
bool ExportTaxProgramFile(CBokfData& data, TaxExportScope scope, TaxSieFile sie, Progress* progress = nullptr);
// The complete schema, one record per account of the chart, as a section of a tagged file of its own. No export writes it.
bool WriteCompleteSchemaFile(const CBokfData& data, const QString& path);
// The walk alone, for the report of the field codes.
std::vector<TaxExportItem> CollectTaxExportItems(const CBokfData& data);

// How the file writes an amount of an appendix and of the field-code section, after its sign rule.
QString AppendixAmountText(QStringView fieldCode, const CNum2& amount);
QString FieldCodeAmountText(int fieldCode, const CNum2& amount);
