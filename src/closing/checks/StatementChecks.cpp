#include "closing/checks/StatementChecks.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/TaxReserveChecks.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "closing/checks/CheckValues.h"
#include "closing/checks/ReportChecks.h"
#include "closing/model/CompanyForm.h"
#include "closing/model/VoucherExplanation.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/statements/IntervalText.h"
#include "report/statements/function/RRFunkData.h"

using namespace Qt::StringLiterals;

namespace {

// "Kostnadsslagsindelad" of "Grunduppgifter", the full income statement of a larger company.
constexpr int byNatureControl = 8029;

bool IsUnplacedOnBalanceSheet(const RoundingRows& rows)
{
    return rows.assets == RoundingRows::none || rows.equityAndLiabilities == RoundingRows::none;
}

bool HasChosenBalanceRow(const RoundingRows& rows)
{
    return rows.assets != RoundingRows::none || rows.equityAndLiabilities != RoundingRows::none;
}

// Rows of the income statement by function have ids far above those of the other statements.
constexpr int firstFunctionRowId = 10000;

} // namespace

bool CheckStatementBalanceAndRounding(CCheckList& findings, const CBokfData& data, bool balanceSheet, bool incomeStatement)
{
    const ClosingSettings& closing = data.books.closing;
    const auto anyUnplaced = [](const YearAmounts& differences, const auto& unplaced) {
        return (IsNonZero(differences.current) && unplaced(Year::Current)) || (IsNonZero(differences.previous) && unplaced(Year::Previous));
    };
    const PerYear<const RoundingRows*> rows{&closing.roundingRows, &closing.roundingRowsPrev};
    if (balanceSheet) {
        CBrRrTreeNodePtrList copy(data.statements, StatementKind::BalanceSheet);
        copy.CopyFrom(data.statements.balanceSheet);
        // One calculation in report units gives the totals, the difference and the rows that took it.
        const bool calculated = copy.CalculateAmounts(AmountMode::ReportUnit);
        const BalanceRoundingTotals& totals = copy.GetLastRoundingTotals();
        if (copy.GetFirst()) {
            if (Differ(totals.assets.exact.current, totals.equityAndLiabilities.exact.current))
                findings.AddCheck(CBrBalansCheck(25, {u"\tBalansräkningen innevarande år balanserar inte"_s, {}, 61159}, noGroup));
            if (Differ(totals.assets.exact.previous, totals.equityAndLiabilities.exact.previous))
                findings.AddCheck(CBrBalansCheck(26, {u"\tBalansräkningen föregående år balanserar inte"_s, {}, 61167}, noGroup));
        }
        const std::optional<YearAmounts> differences = calculated ? std::optional(copy.GetLastSingleDifference()) : std::nullopt;
        // Without a chosen row the calculation places each side's difference itself, on a post that the rounding chooses.
        const auto unplacedByRounding = [&](Year year) {
            const bool sidesDiffer = IsNonZero(totals.assets.difference[year]) || IsNonZero(totals.equityAndLiabilities.difference[year]);
            return sidesDiffer && copy.GetRowsWithDifference()[year].isEmpty();
        };
        const auto unplaced = [&](Year year) { return IsUnplacedOnBalanceSheet(*rows[year]); };
        const auto noneChosen = [&](Year year) { return !HasChosenBalanceRow(*rows[year]); };
        const bool anyUnplacedByRounding =
            std::ranges::any_of(bothYears, [&](Year year) { return noneChosen(year) && unplacedByRounding(year); });
        const auto chosenButUnplaced = [&](Year year) { return !noneChosen(year) && unplaced(year); };
        if (anyUnplacedByRounding || (differences && anyUnplaced(*differences, chosenButUnplaced)))
            findings.AddCheck(CBrRrCheck(Severity::Warning, 27,
                                         {u"\tBalansräkningen innehåller en avrundningsdifferens som inte är placerad"_s, {}, 61154},
                                         noGroup));
    }
    if (incomeStatement) {
        // The distributions by function take their rounding on a row of their own, whose ids lie far above those of the other rows.
        const bool byFunction = closing.incomeStatementType == IncomeStatementType::ByFunction;
        std::optional<YearAmounts> differences;
        PerYear<QList<int>> placedByRounding;
        if (byFunction) {
            differences = GetRRFunkRoundingDifferences(data.statements);
        } else {
            CBrRrTreeNodePtrList copy(data.statements, StatementKind::IncomeStatement);
            copy.CopyFrom(data.statements.incomeStatement);
            differences = copy.ComputeIncomeRoundingDifference();
            placedByRounding = copy.GetRowsWithDifference();
        }
        const auto unplaced = [&](Year year) {
            // The row of the statement by function, kept while the closing shows the other form, is no row of that one.
            const int kept = rows[year]->incomeStatement;
            const int row = !byFunction && IsRRFunkRowId(kept) ? RoundingRows::none : kept;
            // Without a chosen row the statement places the difference itself: by function on the row that rounding moved furthest.
            if (row == RoundingRows::none)
                return !byFunction && placedByRounding[year].isEmpty();
            return byFunction ? row < firstFunctionRowId : row > firstFunctionRowId;
        };
        if (differences && anyUnplaced(*differences, unplaced))
            findings.AddCheck(CBrRrCheck(Severity::Warning, 28,
                                         {u"\tResultaträkningen innehåller en avrundningsdifferens som inte är placerad"_s, {}, 61155},
                                         noGroup));
    }
    return true;
}

// The balance sheet shows a result that is not yet booked on the row of the year's result, so the sides agree; what is left is to book
// it, and to move an earlier year's result that still stands on 2099.
void CheckYearResultBooked(CCheckList& findings, const CBokfData& data)
{
    CheckLastYearsResult(findings, data);
    CheckLastYearsOpeningEquity(findings, data);
    enum Check { Unbooked = 29, EarlierResult = 95 };
    const CKontoHanterare& accounts = data.books.accounts;
    if (const CNum2 result = accounts.GetUnbookedYearResult(); IsNonZero(result))
        findings.AddCheck(
            CTransDlgCheck(Severity::Warning, Unbooked,
                           {u"\tÅrets resultat är inte bokat. Boka årets resultat."_s, Format(u"Obokat resultat: %E kr", result), 61156},
                           noGroup, std::nullopt));
    if (const auto earlier = accounts.FindEarlierResultOnEquity()) {
        const CInt target = accounts.FindAccountInChartWidth(earlier->target);
        const QString moved = target.HasValue() ? Format(u"Boka årets resultat föreslår att det förs till %d.", target.GetValue())
                                                : Format(u"Kontot %d saknas.", accounts.GetNumberInChartWidth(earlier->target));
        const CompanyType company = data.books.company.KundTyp;
        const bool owners = company == CompanyType::SoleTrader || company == CompanyType::Partnership;
        findings.AddCheck(CTransDlgCheck(
            Severity::Warning, EarlierResult,
            {owners ? u"\tKontot för årets resultat har kvar ett tidigare års resultat som inte har förts till eget kapital"_s
                    : u"\tKontot för årets resultat har kvar ett tidigare års resultat som inte har förts till balanserat resultat"_s,
             Format(u"Konto %d: %E kr\t%s", earlier->holder, -earlier->amount, moved), 61592},
            noGroup, std::nullopt));
    }
}

// Last year's column of the balance sheet shows last year's result on the row of the year's result, as last year's income statement
// does. Where the books have no result accounts of last year (a file without #RES -1), the income statement's column is empty, and
// what the balance sheet shows there has no statement behind it.
void CheckLastYearsResult(CCheckList& findings, const CBokfData& data)
{
    enum Check { LastYearsResult = 126 };
    constexpr int advice = 61844;
    if (data.books.closing.HasNoPreviousYear())
        return;
    CBrRrTreeNodePtrList copy(data.statements, StatementKind::BalanceSheet);
    copy.CopyFrom(data.statements.balanceSheet);
    if (!copy.GetFirst() || !copy.CalculateAmounts(AmountMode::Plain))
        return;
    const StatementRow* row = copy.FindRowByElementName(u"AretsResultatEgetKapital");
    if (!row)
        row = copy.FindRowByText(u"Årets resultat");
    const CNum2 shown = row ? CNum2(row->amount.previous) : CNum2();
    if (!IsNonZero(shown))
        return;
    const std::optional<CNum2> result = data.books.accounts.GetPreviousIncomeStatementResult();
    if (result && !Differ(*result, shown))
        return;
    const QString detail =
        result ? Format(u"Balansräkningen föregående år visar årets resultat %E kr, resultaträkningen %E kr.", shown, *result)
               : Format(u"Balansräkningen föregående år visar årets resultat %E kr, men inget konto i "
                        u"resultaträkningen har något saldo för föregående år: SIE-filen har inga resultatkonton för "
                        u"föregående år (#RES -1).",
                        shown);
    findings.AddCheck(CBrRrCheck(Severity::Warning, LastYearsResult,
                                 {u"\tÅrets resultat föregående år i balansräkningen är inte resultaträkningens."_s, detail, advice},
                                 noGroup, row->id));
}

// An owner's or a partnership's equity shows last year's column as last year's opening, its deposits and withdrawals and its result.
// Where last year's closing balances hold last year's result in the owners' equity already and the books lack last year's opening
// balances (a file without #IB -1), the opening row shows what is left once that result is taken out, and what the owners put in or
// took out last year is inside that figure: the check says so. A limited company's balance sheet has no such row: its row of the same
// id is the share premium reserve, which does not hold the result's account, and its equity shows last year's closing balances.
void CheckLastYearsOpeningEquity(CCheckList& findings, const CBokfData& data)
{
    enum Check { LastYearsOpeningEquity = 133 };
    constexpr int advice = 61845;
    constexpr int openingEquityRow = 115;
    const CKontoHanterare& accounts = data.books.accounts;
    const auto retained = accounts.GetLastYearsResultInRetained();
    if (!retained || std::ranges::any_of(accounts.All(), [](const CKonto& account) { return !account.FGIBSALDO.IsEmpty(); }))
        return;
    CBrRrTreeNodePtrList copy(data.statements, StatementKind::BalanceSheet);
    copy.CopyFrom(data.statements.balanceSheet);
    if (!copy.GetFirst() || !copy.CalculateAmounts(AmountMode::Plain))
        return;
    const StatementRow* row = copy.FindRowById(openingEquityRow);
    if (!row || !IsAccountInIntervalText(row->intervals, retained->holder) || row->amount.previous.IsEmpty())
        return;
    findings.AddCheck(
        CBrRrCheck(Severity::Warning, LastYearsOpeningEquity,
                   {u"\tEget kapital vid föregående års början är inte känt."_s,
                    Format(u"SIE-filen har inga ingående balanser för föregående år (#IB -1). Föregående års eget kapital vid "
                           u"räkenskapsårets början, %E kr, är det utgående egna kapitalet minskat med föregående års resultat, %E kr, som "
                           u"de utgående balanserna redan har fört till eget kapital. Insättningar och uttag under föregående år ingår i "
                           u"beloppet.",
                           CNum2(row->amount.previous), retained->amount),
                    advice},
                   noGroup, row->id));
}

// A limited company whose equity is less than half of its registered share capital must draw up a control balance sheet at once. The
// companies act asks it; an economic association, of the same company type, has no such duty for its members' contributions.
void CheckEquityAgainstShareCapital(CCheckList& findings, const CBokfData& data)
{
    enum Check { ControlBalanceSheet = 96 };
    constexpr int controlBalancePage = 14500;
    if (data.books.company.KundTyp != CompanyType::LimitedCompany || IsEconomicAssociation(data.books.company))
        return;
    CBrRrTreeNodePtrList copy(data.statements, StatementKind::BalanceSheet);
    copy.CopyFrom(data.statements.balanceSheet);
    copy.CalculateAmounts(AmountMode::ReportUnit, UnitChoice::Whole);
    const StatementRow* equity = copy.FindRowByElementName(u"EgetKapital");
    const StatementRow* shares = copy.FindRowByElementName(u"Aktiekapital");
    if (!equity)
        equity = copy.FindRowByText(u"Summa eget kapital");
    if (!shares)
        shares = copy.FindRowByText(u"Aktiekapital");
    if (!equity)
        return;
    // Without share capital in the books there is nothing to compare with, but negative equity still calls for a look at it.
    if (!shares || !(shares->amount.current > 0)) {
        if (equity->amount.current < 0)
            findings.AddCheck(CCheck{.severity = Severity::Warning,
                                     .checkId = ControlBalanceSheet,
                                     .text =
                                         u"\tBalansräkningen visar inget aktiekapital, och det egna kapitalet är negativt. Kontrollera "
                                         u"aktiekapitalet: understiger det egna kapitalet hälften av det registrerade aktiekapitalet ska "
                                         u"en kontrollbalansräkning upprättas (ABL 25 kap. 13 §)."_s,
                                     .detailText = Format(u"Eget kapital: %E kr", equity->amount.current),
                                     .adviceId = 61593,
                                     .target = jump::Page{controlBalancePage}});
        return;
    }
    if (!(CNum2(equity->amount.current) + equity->amount.current < shares->amount.current))
        return;
    findings.AddCheck(
        CCheck{.severity = Severity::Warning,
               .checkId = ControlBalanceSheet,
               .text = u"\tDet egna kapitalet understiger hälften av det registrerade aktiekapitalet. En kontrollbalansräkning "
                       u"ska upprättas (ABL 25 kap. 13 §)."_s,
               .detailText = Format(u"Eget kapital: %E kr\tAktiekapital: %E kr", equity->amount.current, shares->amount.current),
               .adviceId = 61593,
               .target = jump::Page{controlBalancePage}});
}

void CheckAbbreviatedIncomeStatement(CCheckList& findings, const CBokfData& data)
{
    const CBaseBokfData& closing = data.books.closing;
    if (closing.framework == RuleSet::K3 && closing.largerCompany.GetValue() == 1 &&
        closing.incomeStatementType == IncomeStatementType::Abbreviated)
        findings.AddCheck(CGrundUppgifterCheck(
            59, {u"\tEnligt 3 kap 11 § i ÅRL får endast mindre företag använda förkortad resultaträkning."_s, {}, 59704}, noGroup,
            noReference, byNatureControl));
}

bool CheckTransactionsBalance(CCheckList& findings, const CBokfData& data)
{
    const CTransHanterare& transactions = data.books.transactions;
    for (int position = 0; position < transactions.GetCount(); ++position) {
        const CTrans* transaction = transactions.GetTransaction(position);
        CNum2 difference;
        for (const CTransRad& row : transaction->rows)
            difference += row.GetAmount();
        if (IsNonZero(difference))
            findings.AddCheck(CTransDlgCheck(Severity::Warning, 34,
                                             {u"\tTransaktionen balanserar inte"_s,
                                              Format(u"Vernr: %s, Differens: %E kr", transaction->FormatVoucherId(), difference), 61557},
                                             noGroup, transaction->GetSignedNumber().GetValue()));
    }
    return true;
}

void CheckImportedVouchers(CCheckList& findings, const CBokfData& data)
{
    enum Check { Unbalanced = 90, Repeated = 91, Unexplained = 100, NoneImported = 101, SomeLeftOut = 102 };
    enum Advice {
        UnbalancedAdvice = 61590,
        RepeatedAdvice = 61591,
        UnexplainedAdvice = 61600,
        NoneImportedAdvice = 61601,
        SomeLeftOutAdvice = 61602
    };
    const auto add = [&findings](Check checkId, const QString& text, const QString& detail, Advice advice,
                                 Severity severity = Severity::Warning) {
        findings.AddCheck(CCheck{.severity = severity, .checkId = checkId, .text = text, .detailText = detail, .adviceId = advice});
    };
    // The vouchers were the closing's evidence of the year; an empty ledger where the file had vouchers is no clean closing.
    const Books& books = data.books;
    if (const int leftOut = books.closing.vouchersNotImported; leftOut > 0 && books.importedVouchers.GetCount() == 0)
        add(NoneImported, u"\tIngen av bokföringens verifikationer är inläst"_s,
            Format(u"SIE-filens %d %s är inte inlästa", leftOut, leftOut == 1 ? u"verifikation" : u"verifikationer"), NoneImportedAdvice,
            Severity::Error);
    else if (leftOut > 0)
        add(SomeLeftOut, u"\tAlla bokföringens verifikationer är inte inlästa"_s,
            Format(u"%d verifikationer i SIE-filen är inte inlästa", leftOut), SomeLeftOutAdvice);
    // It leads to the balance, which is to be mended, or to the vouchers that are to be read in anew.
    // An account that only the vouchers name has no name in the chart.
    for (const auto& [account, fromVouchers, balance] : FindBalancesNotExplainedByVouchers(books)) {
        const QString name = books.accounts.GetAccountName(account);
        findings.AddCheck(CKontoSaldoCheck(
            Severity::Warning, Unexplained,
            {u"\tIngående balans och inlästa verifikationer ger inte kontots saldo"_s,
             Format(u"%s: ingående balans och verifikationer %E kr, saldo %E kr",
                    name.isEmpty() ? QString::number(account) : Format(u"%d %s", account, name), fromVouchers, ZeroIfEmpty(balance)),
             UnexplainedAdvice},
            noGroup, {.account = account}));
    }
    // Worked out once for the vouchers as imported, so that the check stays as fast with a million rows as without.
    const VoucherFaults& faults = data.books.importedVouchers.GetVoucherFaults();
    for (const auto& [voucher, difference] : faults.unbalanced)
        add(Unbalanced, u"\tVerifikationen i den inlästa bokföringen balanserar inte"_s,
            Format(u"Vernr: %s, Differens: %E kr", voucher->FormatVoucherId(), difference), UnbalancedAdvice);
    for (const CTrans* voucher : faults.repeated)
        add(Repeated, u"\tVerifikationsnumret förekommer flera gånger i den inlästa bokföringen"_s,
            Format(u"Vernr: %s", voucher->FormatVoucherId()), RepeatedAdvice);
}

void CheckFunctionDividedDistribution(CCheckList& findings, CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc)
        return;
    CRepVisitorRubrikFinder finder(data.books.closing.incomeStatementType);
    finder.VisitDoc(*doc);
    if (!finder.functionDividedIncomeStatement)
        return;
    CRRFunkData byFunction(data.statements);
    byFunction.CreateDefaultRows();
    byFunction.Recalculate(FunctionMode::Entry);
    const YearAmounts left = byFunction.GetLeftToDistribute();
    const auto distributed = [](const CNum2& amount) { return !amount.IsInvalid() && amount.IsZero(); };
    if (!distributed(left.current) || !distributed(left.previous))
        findings.AddCheck(CRrFunkCheck({u"\tDet finns belopp kvar att fördela i funktionsindelad resultaträkning"_s, {}, 61177}, noGroup));
}

CNum GetOpeningTaxAllocationReserves(CBokfData& data)
{
    // Never entered among the closing's appendices.
    constexpr BlockKind standardIncome = BlockKind::Blk110;
    const bool modified = data.books.closing.IsModified();
    const std::unique_ptr<CBlkData2> temporary =
        IsBlockKindAvailable(standardIncome) ? FindBlockKind(standardIncome)->blockClass({data.blocks.context, standardIncome}) : nullptr;
    if (auto* form = dynamic_cast<IStandardIncomeAppendix*>(temporary.get())) {
        // The form marks itself and the closing changed as it is made and prepared; the closing is not, by a look that it throws away.
        form->PrepareYearDays();
        const CNum opening = form->GetOpeningReserves();
        data.books.closing.SetModified(modified);
        return opening;
    }
    constexpr int firstReserveAccount = 2110, lastReserveAccount = 2149;
    CNum2 opening;
    for (const CKonto& account : data.books.accounts.All())
        if (const int base = account.GetEffectiveBaseAccount(); base >= firstReserveAccount && base <= lastReserveAccount)
            opening -= ZeroIfEmpty(account.FGSALDO);
    return opening;
}

bool CheckReserveStandardIncomeAppendix(CCheckList& findings, CBokfData& data)
{
    // A partnership and a sole trader take up no standard income on their reserves, and have no form for it.
    if (data.blocks.GetBlockCount(BlockKind::Blk110) > 0 || IsTaxedThroughOwners(data.books.company))
        return true;
    const CNum opening = GetOpeningTaxAllocationReserves(data);
    if (opening.IsInvalid() || opening.Millionths() <= 0)
        return true;
    // The form goes under the main appendix of the reserves, which the list shows chosen; without one, the list as it is.
    constexpr int firstReserveAccount = 2110;
    const StatementRow* row = data.statements.FindRowForAccount(firstReserveAccount);
    const CBilageNodeInfo* node = row ? data.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
    const CBlkData2* main = node ? node->GetBlock() : nullptr;
    const CheckText says{u"\tSchablonintäkt på periodiseringsfonder saknas."_s,
                         Format(u"Periodiseringsfonder vid årets ingång %s kr, men ingen bilaga beräknar schablonintäkten%s.",
                                opening.ToText(NumberMode::GroupedTrimmed),
                                main ? u" (huvudbilaga "_s + DescribeAppendix(*main) + u')' : QString()),
                         61554};
    if (main)
        findings.AddCheck(CBilageCheck(Severity::Error, 15, says, noGroup, {main->GetRef()}));
    else
        findings.AddCheck(CMDICheck(Severity::Error, 15, says, noGroup, appendixListCommand));
    return true;
}

void RowIntervalCollector::Add(RowInterval interval)
{
    const auto place = std::ranges::upper_bound(intervals, interval.firstAccount, {}, &RowInterval::firstAccount);
    intervals.insert(place, std::move(interval));
}

void CheckTemplateBaseAccountOverlaps(CCheckList& findings, const CBokfData& data, bool balanceSheet, bool incomeStatement)
{
    CheckBaseAccountOverlaps(findings, data, noEditedRow, {}, balanceSheet, incomeStatement);
}

void CheckBaseAccountOverlaps(CCheckList& findings, const CBokfData& data, int editedRow, const QString& editedText, bool balanceSheet,
                              bool incomeStatement)
{
    RowIntervalCollector collector;
    if (balanceSheet)
        CollectRowIntervals(collector, data.statements.balanceSheet, editedRow);
    if (incomeStatement)
        CollectRowIntervals(collector, data.statements.incomeStatement, editedRow);
    ParseRowIntervals(collector, editedText, editedRow, {});
    FindIntervalOverlaps(collector, findings, data, editedRow);
}

void CollectRowIntervals(RowIntervalCollector& collector, const CBrRrTreeNodePtrList& tree, int leftOut)
{
    for (const CBrRrMallNodeInfo* row = tree.GetFirst(); row; row = tree.GetNext(row))
        if (row->id != leftOut && !row->intervals.isEmpty())
            ParseRowIntervals(collector, row->intervals, row->id, {});
}

void ParseRowIntervals(RowIntervalCollector& collector, const QString& text, int rowId, const QString& rowText)
{
    for (const QString& part : text.split(u',')) {
        const QString item = part.trimmed();
        if (item.size() == 4)
            collector.Add({rowId, LeadingNumber(item), LeadingNumber(item), rowText});
        else if (item.size() >= 10)
            collector.Add({rowId, LeadingNumber(item.left(4)), LeadingNumber(item.right(4)), rowText});
        else
            return;
    }
}

QString GetTemplateRowText(const RowInterval& interval, const CBokfData& data)
{
    if (!interval.rowText.isEmpty())
        return interval.rowText;
    for (const CBrRrTreeNodePtrList* tree : {&data.statements.balanceSheet, &data.statements.incomeStatement})
        if (const CBrRrMallNodeInfo* row = tree->FindRowById(interval.rowId))
            return row->text;
    return {};
}

namespace {

constexpr QStringView overlapText = u"\tBaskonto förekommer i definitionen av mer än en rad i mallen";

QString DescribeOther(const RowInterval& other, const CBokfData& data)
{
    const QString accounts = other.firstAccount == other.lastAccount ? Format(u"%d", other.firstAccount)
                                                                     : Format(u"%d..%d", other.firstAccount, other.lastAccount);
    return accounts + Format(u" %s", GetTemplateRowText(other, data));
}

void ReportIntervalOverlap(CCheckList& findings, const CBokfData& data, const RowInterval& earlier, const RowInterval& later, int editedRow)
{
    if (earlier.rowId == later.rowId)
        return;
    if (editedRow == noEditedRow) {
        const int last = std::min(earlier.lastAccount, later.lastAccount);
        QString detail = later.firstAccount == last ? Format(u"%d", last) : Format(u"%d-%d", later.firstAccount, last);
        detail += Format(u" Baskontot ingår i definitionen för raderna '%s' och '%s'", GetTemplateRowText(earlier, data),
                         GetTemplateRowText(later, data));
        findings.AddCheck(CBrRrCheck(Severity::Error, 32, {overlapText.toString(), detail, 61171}, 11));
    } else if (later.rowId == editedRow) {
        findings.AddCheck(
            CBrRrCheck(Severity::Error, 30, {overlapText.toString(), DescribeOther(earlier, data), 61171}, 11, earlier.rowId));
    } else if (earlier.rowId == editedRow) {
        findings.AddCheck(CBrRrCheck(Severity::Error, 31, {overlapText.toString(), DescribeOther(later, data), 61171}, 11, later.rowId));
    }
}

} // namespace

void FindIntervalOverlaps(const RowIntervalCollector& collector, CCheckList& findings, const CBokfData& data, int editedRow)
{
    const RowInterval* running = nullptr;
    for (const RowInterval& interval : collector.GetIntervals()) {
        if (!running) {
            running = &interval;
            continue;
        }
        if (running->lastAccount >= interval.firstAccount)
            ReportIntervalOverlap(findings, data, *running, interval, editedRow);
        if (interval.lastAccount >= running->lastAccount)
            running = &interval;
    }
}
