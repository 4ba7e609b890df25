/*
 * Holds the constant table of printout kinds and the orders in which they are walked, and decides
 * which function queues a kind. A row is found by using the PrintKind as an index, so the table
 * must follow that enum. Each option list must likewise follow the Option enum of the record built
 * from it, because records number their options by position. The one thing that changes at run
 * time is the array of contributed functions, which take precedence over the table's own.
 */
#include "print/reports/PrintKinds.h"

#include "print/reports/AppendixPrint.h"
#include "print/reports/PrintQueues.h"

namespace {

using enum KeyReading;

// Marks an option that starts empty, which differs from starting at 0: Reset empties such an
// option and does not store this number.
constexpr int none = emptyOption;

// One option a line, in the order of its record's enum.
// clang-format off

constexpr PrintOptionRow accountSummary[] = {
    {u"BaraAnvanda", 0, 1731},
    {u"PrintDebetKreditCol", 0, 1732},
};
// Urval holds 0, 1 or 2 and so is read as a Number; as a Flag, a stored 2 would come back as 0.
// The four rows without a key are the range limits, which start empty.
constexpr PrintOptionRow closingTransactions[] = {
    {u"Urval", 0, 2002, Number}, // with the radios 1680 and 1681
    {u"EnPerSida", 0, 2861},
    {{}, none, 2856},
    {{}, none, 2857},
    {{}, none, 2854},
    {{}, none, 2855},
};
constexpr PrintOptionRow generalLedger[] = {
    {{}, 0, 2842},
    {u"EndastBok", 0, 2841},
    {{}, none, 2875},
    {{}, none, 2876},
};
// The English reports use the first four rows of this list, so a row inserted or moved among them
// changes that record too.
constexpr PrintOptionRow reports[] = {
    {u"BalansR", 0, 1740},
    {u"ResultatR", 0, 1754, Number},
    {u"MedKonton", 1, 1762},
    {u"FunkResultatR", 0, 2695, Number},
    {u"ResultatAnalys", 0, 2615},
    {u"RABudget", 0, 2664, Number},
    {u"BalansRMall", 0, 1741},
    {u"ResultatRMall", 0, 1755, Number},
    {u"MallEndastAnv", 0, 1763},
};
// The last two rows start at -1 and have neither key nor control, so neither a file nor a control
// of the tab page fills them.
constexpr PrintOptionRow appendices[] = {
    {u"Bilagor", 0, 1764},
    {u"BilageForteckning", 0, 2863},
    {u"BilageForteckningMedUnder", 0, 2923, Number},
    {u"BilagorUtanAtg", 0, 1793},
    {u"BilagorMedAtg", 0, 2665, Number},
    {u"BilagorMedStatus", 0, 2666},
    {u"BlkUrval", 0, 7020, Number}, // with the radios 7019, 7018 and 7022
    {u"OLE", 0, 1835},
    {u"MedSignOchDatum", 1, 2922, Number},
    {{}, -1},
    {{}, -1},
};
// Neither option has a key, so a file holds only Vald for an annual report.
constexpr PrintOptionRow annualReport[] = {
    {{}, 0},
    {{}, -1},
};
constexpr PrintOptionRow actions[] = {
    {u"Urval", 0, 2002, Number}, // with the radios 2007 and 2005
};
constexpr PrintOptionRow mappingTable[] = {
    {u"Kopplingstabell", 0, 2612},
    {u"KopplingstabellBasNummer", 0, 2613},
    {u"SRURak", 0, 2746},
    {u"SRUHuv", 0, 2745},
};

// clang-format on

using PK = PrintKind;

// In the order of the kind list.
constexpr PrintKindRow rows[] = {
    {PK::ClosingTransactions, u"Vallkorstransaktioner", 210, false, u"Transaktioner", closingTransactions, nullptr},
    {PK::VoucherList, u"Verifikationslista", 211, false, u"Verifikationslista", {}, nullptr},
    {PK::GeneralLedger, u"Huvudbok", 209, false, u"Huvudbok", generalLedger, QueueGeneralLedger},
    {PK::Reports, u"Balans-/Resultatrapporter", 197, false, u"Rapport", reports, QueueReports},
    {PK::ReportsEnglish, u"Balans-/Resultatrapporter engelsk", 712, true, u"RapportEng", std::span(reports).first(4), QueueEnglishReports},
    {PK::ControlBalanceSheet, u"Kontrollbalansräkning", 224, false, u"KontrollBalansrakning", {}, QueueControlBalanceSheet},
    {PK::Appendices, u"Bilagor", 198, false, u"Bilage", appendices, QueueAppendices},
    {PK::AnnualReport, u"Årsredovisning", 0, false, u"ArsRedovisning", annualReport, QueueAnnualReport},
    {PK::AnnualReportEnglish, u"Årsredovisning på engelska", 713, true, u"ArsRedovisning", annualReport, QueueEnglishAnnualReport},
    {PK::GeneralActions, u"Generella åtgärder, Reko/Rex", 200, false, u"Atgarder", actions, nullptr},
    {PK::AnnualReportActions, u"Åtgärder årsredovisning, Reko/Rex", 200, false, u"AtgarderAR", actions, nullptr},
    {PK::MappingTable, u"Kopplingstabell", 232, false, u"KopplingsTabell", mappingTable, QueueMappingReports},
    {PK::ClosingCheck, u"Vallkorskontrollen", 298, false, u"Kontroll", {}, nullptr},
    {PK::AccountSummary, u"Kontosammanställning", 196, false, u"Konto", accountSummary, QueueAccountSummary},
};
// Compares the count only. A row in the wrong place still compiles, and GetPrintKindRow would then
// return the row of another kind.
static_assert(std::size(rows) == printKindCount);

// CPrintList writes and reads its records in this order. AnnualReport must stand before
// AnnualReportEnglish, because both use the element ArsRedovisning and reading tells them apart by
// position alone.
constexpr PK fileOrder[] = {
    PK::AccountSummary, PK::VoucherList,         PK::ControlBalanceSheet, PK::ClosingTransactions, PK::GeneralLedger,
    PK::Reports,        PK::ReportsEnglish,      PK::Appendices,          PK::AnnualReport,        PK::AnnualReportEnglish,
    PK::GeneralActions, PK::AnnualReportActions, PK::MappingTable,        PK::ClosingCheck};
constexpr PK runOrder[] = {PK::VoucherList,         PK::ClosingTransactions, PK::GeneralLedger,       PK::Reports,
                           PK::ControlBalanceSheet, PK::ReportsEnglish,      PK::GeneralActions,      PK::AnnualReportActions,
                           PK::Appendices,          PK::AnnualReport,        PK::AnnualReportEnglish, PK::MappingTable,
                           PK::ClosingCheck,        PK::AccountSummary};
constexpr PK nameOrder[] = {PK::AccountSummary, PK::ClosingTransactions, PK::VoucherList,  PK::ControlBalanceSheet, PK::GeneralLedger,
                            PK::Reports,        PK::ReportsEnglish,      PK::Appendices,   PK::AnnualReport,        PK::AnnualReportEnglish,
                            PK::GeneralActions, PK::AnnualReportActions, PK::MappingTable, PK::ClosingCheck};

// Indexed by kind like the table. It starts as all nulls, so the table's function applies until
// another is contributed.
QueuePrintout contributed[printKindCount] = {};

} // namespace

const PrintKindRow& GetPrintKindRow(PrintKind kind)
{
    return rows[int(kind)];
}

std::span<const PrintKindRow> PrintKindRows()
{
    return rows;
}

std::span<const PrintKind> PrintListFileOrder()
{
    return fileOrder;
}

std::span<const PrintKind> PrintRunOrder()
{
    return runOrder;
}

std::span<const PrintKind> FileNameOrder()
{
    return nameOrder;
}

void SetPrintoutQueue(PrintKind kind, QueuePrintout queue)
{
    contributed[int(kind)] = queue;
}

// VoucherList has no function in the table, so its result is null until one is contributed, and
// null again once that is taken away. GeneralLedger falls back to QueueGeneralLedger instead.
QueuePrintout GetPrintoutQueue(PrintKind kind)
{
    return contributed[int(kind)] ? contributed[int(kind)] : rows[int(kind)].queue;
}
