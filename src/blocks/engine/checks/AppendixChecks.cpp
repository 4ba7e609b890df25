/*
 * Compares an appendix with the ledger, with the fee appendices, and with the company's type and
 * fiscal year, and adds a warning to the caller's list where they disagree. Constant tables hold
 * the warnings and say which forms suit which closing; the checks pick a row and turn it into a
 * finding that leads to the block, one of its cells or the appendix list. Nothing is kept between
 * calls: the books are reached through the block. The functions that answer whether a form fits
 * read the tables by block kind and add no finding.
 */
#include "blocks/engine/checks/AppendixChecks.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/pages/BlkTemplate.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// A kind of finding; all of these are warnings.
struct Warning {
    // The check id alone does not tell the warnings apart: taxReturnDifference and
    // balanceDifference share 38 and differ in advice and group.
    int checkId, advice, group;
    QStringView text;
};

constexpr QStringView ledgerDifferenceText = u"\tDifferens mellan bilaga och saldo enligt huvudbok.";

constexpr Warning ledgerDifference{21, 61150, 1, ledgerDifferenceText};
// For a ledger difference that is reported although its amount is 0; see
// CheckAppendixAgainstLedger.
constexpr Warning zeroLedgerDifference{22, 61150, 1, ledgerDifferenceText};
constexpr Warning missingAccount{missingAccountCheckId, 61151, 2, u"\tKontonummer ej angivet i kontonummerfältet"};
constexpr Warning previousYearDifference{24, 61537, 18, u"\tDifferens mellan bilaga och saldo föregående år enligt huvudbok."};
constexpr Warning taxReturnDifference{38, 61562, 23, ledgerDifferenceText};
constexpr Warning balanceDifference{38, 61579, 28, ledgerDifferenceText};
constexpr Warning feeDifference{43, 61577, 26, u"\tDifferens mellan bilagorna"};

CCheck MakeFinding(const Warning& warning, const QString& detail, const jump::Appendix& target)
{
    return CBilageCheck(Severity::Warning, warning.checkId, {warning.text.toString(), detail, warning.advice}, warning.group, target);
}

QString DescribeDifference(const CBlkData2& block, const CNum2& difference)
{
    // The sign is printed as it is given, so a caller that wants a plain size passes the absolute
    // value.
    return Format(u"%s. Differens %s", DescribeAppendix(block), difference.ToText(NumberMode::Grouped));
}

// The expected amount must carry the ledger's sign, for it is compared with the balance as it
// stands. The finding shows only the size: expected -500 against a balance of -450 gives a
// difference of 50.
void CheckBalanceIs(CCheckList& findings, const Warning& warning, const CBlkData2& block, const CNum2& expected, int account)
{
    const CNum2 balance = block.GetBooks().accounts.GetBalance(account);
    if (expected != balance) {
        const QString detail = Format(u"%s: Differens på konto %d: %E", DescribeAppendix(block), account, Abs(balance - expected));
        findings.AddCheck(MakeFinding(warning, detail, {block.GetRef()}));
    }
}

// Forms that are not meant for a closing, and what is said of them.
struct WrongForm {
    std::vector<BlockKind> kinds;
    Warning warning;
    // A format whose %s takes the appendix number.
    QStringView detail;
};

// Must have as many entries as wrongInCalendarYear: the conditional expressions that choose
// between the two yield an array to walk through only while both have the same type, and the
// length is part of it.
const WrongForm wrongInBrokenYear[] = {
    {{Blk122},
     {17, 59744, 17, u"\tBilagan Löneskatt, brutet räkenskapsår ska användas."},
     u"%s: Bilagan Löneskatt, kalenderår används trots att vallkoret är brutet."},
    {{Blk021NH, Blk021NH_2008, Blk021NH_2009, Blk117},
     {17, 59744, 17, u"\tBilagan Löneskatt-/avkastningsskatt, brutet räkenskapsår ska användas."},
     u"%s: Bilagan Löneskatt-/avkastningsskatt, kalenderår används trots att vallkoret är brutet."},
};

const WrongForm wrongInCalendarYear[] = {
    {{Blk123},
     {18, 59743, 16, u"\tBilagan Löneskatt, kalenderår ska användas."},
     u"%s: Bilagan Löneskatt, brutet används trots att vallkoret är ett kalenderår."},
    {{Blk021NB, Blk021NB_2008, Blk021NB_2009, Blk021NB_2009_2, Blk119},
     {18, 59743, 16, u"\tBilagan Löneskatt-/avkastningsskatt, kalenderår ska användas."},
     u"%s: Bilagan Löneskatt-/avkastningsskatt, brutet används trots att vallkoret är ett kalenderår."},
};

// A company type without an entry here gets no finding from CheckTaxAdjustmentAppendixType.
const std::map<CompanyType, WrongForm> wrongForCompany = {
    {CompanyType::LimitedCompany,
     {{Blk064HB, Blk064Stift},
      {35, 61558, 21, u"\tBilagan Övriga skattemässiga justeringar aktiebolag (dekl) ska användas."},
      u"%s: Bilagan Övriga skattemässiga justeringar handelsbolag (dekl) används trots att företaget är ett aktiebolag."}},
    {CompanyType::Partnership,
     {{Blk064, Blk064Stift},
      {36, 61559, 20, u"\tBilagan Övriga skattemässiga justeringar handelsbolag (dekl) ska användas."},
      u"%s: Bilagan Övriga skattemässiga justeringar aktiebolag (dekl) används trots att företaget är ett handelsbolag."}},
    {CompanyType::NonProfit,
     {{Blk064, Blk064HB},
      {49, 61900, 31, u"\tBilagan Övriga skattemässiga justeringar förening/stiftelse (dekl) ska användas."},
      u"%s: Bilagan för aktiebolag eller handelsbolag används trots att företaget är en ideell förening eller en stiftelse."}},
};

// A partnership and a sole trader pay no income tax of their own: the partners and the owner are taxed on the result, so the company
// has no deferred tax either, and only legal persons that are taxed themselves take up a standard income on their reserves.
struct CompanyTypeForms {
    // A kind belongs in one row only, for FormFitsCompanyType stops at the first row that names
    // it. A kind in no row fits every company type.
    std::vector<BlockKind> kinds;
    std::vector<CompanyType> fits;
};
const CompanyTypeForms companyTypeForms[] = {
    {{Blk015, Blk015Gml, Blk065, Blk074, Blk075, Blk110}, {CompanyType::LimitedCompany, CompanyType::NonProfit}},
    {{Blk064}, {CompanyType::LimitedCompany}},
    {{Blk064HB}, {CompanyType::Partnership}},
    {{Blk064Stift}, {CompanyType::NonProfit}},
    // Each company's equity form: a limited company's changes, an economic association's (FormFitsCompany tells the two apart) and
    // the partners' capital accounts.
    {{Blk051, Blk053}, {CompanyType::LimitedCompany}},
    {{Blk052}, {CompanyType::Partnership}},
};

void CheckNotWrong(CCheckList& findings, const CBlkData2& block, const WrongForm& wrong)
{
    // The finding leads to the appendix list and not to the block, unlike those about a block's
    // amounts.
    if (std::ranges::count(wrong.kinds, block.GetKind()) > 0)
        findings.AddCheck(MakeFinding(wrong.warning, Format(wrong.detail, block.GetAppendixNumberText()), theAppendixList));
}

ForaTransfers TransfersFrom124(const CBlkData2& fees)
{
    constexpr CellId paidAtTaxReturn = 1005, accruedPaidAtTaxReturn = 3005;
    // The final premiums of contractual pension, premium waiver and the four extra pensions; on page 2, on accrued wages.
    const std::vector<CellId> finalPremiums{1550, 1560, 1570, 1610, 1620, 1630, 1640};
    const std::vector<CellId> accruedPremiums{3540, 3550, 3560, 3600, 3610, 3620, 3630};
    // Each entry is a cell of the tax appendix, the fee cells added up for it and those
    // subtracted. {1030} alone has nothing to add, which means that the cell must be empty.
    ForaTransfers transfers = fees.Check(paidAtTaxReturn) ? ForaTransfers{{1020, finalPremiums}, {1030}, {1040, {3720}}}
                                                          : ForaTransfers{{1020, {1770}}, {1030, {1940}, {1960}}, {1040, {3720}}};
    // The indexes follow the order of the entries above: 0 is cell 1020 and 2 is cell 1040. With
    // only this box checked, 1020 must equal 1770 plus the seven accrued premiums, 1030 must equal
    // 1940 - 1960, and 1040 must be empty.
    if (fees.Check(accruedPaidAtTaxReturn)) {
        transfers[0].added.insert(transfers[0].added.end(), accruedPremiums.begin(), accruedPremiums.end());
        transfers[2].added.clear();
    }
    return transfers;
}

// Null when the closing mixes the two forms, or has several of the older.
const CBlkData2* FindAccruedFees(const CBlkCollection& blocks, BlockKind newer, BlockKind older)
{
    if (blocks.GetBlockCount(older) == 0)
        return blocks.GetBlock(newer);
    // An older form counts only when it is alone; otherwise it is unclear which block to compare
    // with, and the caller leaves the comparison out.
    return blocks.GetBlockCount(older) == 1 && blocks.GetBlockCount(newer) == 0 ? blocks.GetBlock(older) : nullptr;
}

struct PensionTaxForm {
    // Cells of the tax appendix: its account, and the amount as a debit or as a credit.
    CellId account, debit, credit;
    BlockKind newerFees, olderFees;
};

// Makes two independent checks: the appendix's amount against the balance of its account, and its
// transferred amounts against the fee appendix.
void CheckPensionTax(CCheckList& findings, const CBlkData2& block, const PensionTaxForm& form)
{
    // Account 0 means that none is given, and then there is no balance to compare with.
    if (const int account = block.Int(form.account).GetValue(); account != 0) {
        // A credit takes precedence over the debit and is negated to match the ledger: a credit of
        // 500 expects the balance -500.
        const CNum2 credit = block.Num(form.credit);
        CheckAppendixAccountDifference(findings, block, credit != 0 ? -credit : CNum2(block.Num(form.debit)), account);
    }
    const CBlkData2* fees = FindAccruedFees(block.GetBlocks(), form.newerFees, form.olderFees);
    // Uses fees without a test for null, so it may run only after the test below.
    const auto fails = [&](const ForaTransfer& transfer) {
        const CBlkNum& own = block.Num(transfer.cell);
        return transfer.added.empty() ? !own.IsEmpty() : own != fees->Sum(transfer.added) - fees->Sum(transfer.subtracted);
    };
    // The search stops at the first transfer that fails, so a pair of appendices gives one finding
    // however many amounts differ.
    if (fees && std::ranges::any_of(ForaTransfersFrom(*fees), fails))
        findings.AddCheck(
            MakeFinding(feeDifference, Format(u"%s och  %s.", DescribeAppendix(block), DescribeAppendix(*fees)), {block.GetRef()}));
}

} // namespace

// Says which cells of a payroll tax appendix take their amounts from the given fee appendix, and
// how. The cell ids are those of the tax appendix that is checked against that kind of form, so
// the result makes sense only together with it.
ForaTransfers ForaTransfersFrom(const CBlkData2& fees)
{
    switch (fees.GetKind()) {
    case Blk124: return TransfersFrom124(fees);
    // Here 1030 is a difference: 1702 - 1704.
    case Blk116: return {{1020, {1450}}, {1030, {1702}, {1704}}, {1040, {4190}}};
    case Blk125:
        return {{3440, {3090}}, {3470, {3100}}, {3500, {3110}}, {3520, {3190}},
                {3140, {6170}}, {3200, {6180}}, {3260, {6190}}, {3300, {6290}}};
    // Blk118 comes here, as does any kind without a case of its own. Cell 3260 takes all four fee
    // cells, which is the same as 3140 and 3200 together.
    default:
        return {{3440, {3005}},       {3470, {3006}},       {3500, {3007}},
                {3140, {2010, 2030}}, {3200, {2020, 2040}}, {3260, {2010, 2020, 2030, 2040}}};
    }
}

QString DescribeAppendix(const CBlkData2& block)
{
    return block.GetAppendixNumberText() + u' ' + block.GetName();
}

namespace {

// The label that the form prints before the cell on its line, without its colon; empty when there is none.
QString FieldLabel(const CBlkData2& block, CellId cell)
{
    // Templates know only page-local ids, so a cell on a later page must be reduced before the
    // search.
    const CellId local = ToPageLocalId(cell);
    for (const int id : block.GetTemplateList(Medium::Screen)) {
        const BlkTemplate* pageTemplate = FindTemplate(id);
        if (!pageTemplate)
            continue;
        const auto& elements = pageTemplate->elements;
        const auto field =
            std::ranges::find_if(elements, [&](const CBlkPageElement& element) { return element.IsCell() && element.cellId == local; });
        // The first template that holds the cell decides; the later ones are not tried, even if no
        // label is found there.
        if (field == elements.end())
            continue;
        const CBlkPageElement* label = nullptr;
        for (const CBlkPageElement& element : elements) {
            // The two need only overlap in height, not line up: a field from 100 to 120 matches a
            // text from 118 to 135, but not one that starts at 120.
            const bool onItsLine = element.rect.top < field->rect.bottom && field->rect.top < element.rect.bottom;
            // A candidate is fixed text, tied to no cell, that ends at or before the field's left
            // edge. Of several, the one that reaches furthest right is nearest to the field and
            // wins.
            if (element.elementClass == ElementClass::Text && element.type == ElementType::Static && element.cellId == 0 &&
                !element.text.trimmed().isEmpty() && onItsLine && element.rect.right <= field->rect.left &&
                (!label || label->rect.right < element.rect.right))
                label = &element;
        }
        if (!label)
            return {};
        // Outer white space goes first, or the colon in "Konto: " would not be at the end and
        // would stay.
        QString text = label->text.simplified();
        while (text.endsWith(u':'))
            text.chop(1);
        return text;
    }
    return {};
}

} // namespace

// True when the account exists. Otherwise it adds a finding that leads to the cell itself and
// returns false, so that the caller can leave out checks that need the account.
bool CheckAppendixAccountNumber(CCheckList& findings, const CBlkData2& block, int account, CellId cell)
{
    if (block.GetBooks().accounts.AccountExists(account))
        return true;
    // An appendix can have several account fields, on every page: the detail names the field, its page and its account, so that the
    // printout, which cannot be double-clicked, tells the findings apart.
    QString detail = DescribeAppendix(block);
    // Pages are counted from 0 in ids but from 1 in print: cell 101280 is on "sida 2".
    if (block.GetPageCount() > 1)
        detail += Format(u", sida %d", PageOfCell(cell) + 1);
    if (const QString label = FieldLabel(block, cell); !label.isEmpty())
        detail += u", "_s + label;
    detail += account == 0 ? u": inget konto angivet"_s : Format(u": konto %d finns inte i kontoplanen", account);
    CCheck finding = MakeFinding(missingAccount, detail, {block.GetRef(), cell});
    finding.text.prepend(block.GetAppendixNumberText());
    findings.AddCheck(std::move(finding));
    return false;
}

// True when the block reports no ledger differences. Otherwise only the first of them is reported,
// by its size without sign.
bool CheckAppendixAgainstLedger(CCheckList& findings, CBlkData2& block)
{
    const LedgerDifferences differences = block.GetLedgerDifference();
    if (differences.empty())
        return true;
    const CNum2 difference = Abs(differences.front().amount);
    // A listed difference of 0 is still a finding and still returns false, but under a check id of
    // its own.
    findings.AddCheck(difference == 0 ? MakeFinding(zeroLedgerDifference, DescribeAppendix(block), {block.GetRef()})
                                      : MakeFinding(ledgerDifference, DescribeDifference(block, difference), {block.GetRef()}));
    return false;
}

void CheckAppendixAccountsAndLedger(CCheckList& findings, CBlkData2& block, CellIdList accountCells)
{
    bool allExist = true;
    // No short circuit here: with && the first missing account would keep the others from being
    // reported.
    for (const CellId cell : accountCells)
        allExist &= CheckAppendixAccountNumber(findings, block, block.Int(cell).GetValue(), cell);
    // The ledger is compared only when all the accounts exist. Without any account cells the
    // comparison is made at once.
    if (allExist)
        CheckAppendixAgainstLedger(findings, block);
}

// The difference keeps its sign, own less ledger: 100 against 120 is shown as -20.
void CheckAppendixPreviousYearAgainstLedger(CCheckList& findings, const CBlkData2& block, const CNum& ledger, const CNum& own, CellId cell)
{
    if (own != ledger)
        findings.AddCheck(
            MakeFinding(previousYearDifference, DescribeDifference(block, CNum2(own) - CNum2(ledger)), {block.GetRef(), cell}));
}

void CheckAppendixAccountDifference(CCheckList& findings, const CBlkData2& block, const CNum& amount, int account)
{
    CheckBalanceIs(findings, taxReturnDifference, block, amount, account);
}

void CheckAppendixAmountAgainstAccount(CCheckList& findings, const CBlkData2& block, const CNum& amount, int account)
{
    // The appendix states the amount with the opposite sign to the ledger, so 500 expects the
    // balance -500. CheckAppendixAccountDifference takes an amount that already has the ledger's
    // sign.
    CheckBalanceIs(findings, balanceDifference, block, -CNum2(amount), account);
}

// Both end years are included, and covered years outside them do not matter. From 2021 to 2023
// with only 2022 covered, the finding names "2021 och 2023"; a first year after the last gives
// none.
void CheckCalendarYearsLeftOut(CCheckList& findings, const CBlkData2& block, int firstYear, int lastYear, const std::vector<int>& covered,
                               const YearsLeftOut& warning)
{
    QStringList leftOut;
    for (int year = firstYear; year <= lastYear; ++year)
        if (std::ranges::count(covered, year) == 0)
            leftOut << QString::number(year);
    if (leftOut.isEmpty())
        return;
    // The detail's place markers take, in order, the appendix, the first year, the last year and
    // the years left out.
    findings.AddCheck(CBilageCheck(Severity::Warning, warning.checkId,
                                   {warning.heading.toString(),
                                    warning.detail.toString().arg(DescribeAppendix(block), QString::number(firstYear),
                                                                  QString::number(lastYear), leftOut.join(u" och ")),
                                    warning.advice},
                                   warning.group, {block.GetRef()}));
}

bool IsBrokenFiscalYear(const FiscalYear& year)
{
    const auto is = [](const CPDate& date, int month, int day) { return date.GetMonth() == month && date.GetDay() == day; };
    // Only day and month count, so a first year from 1 July to 31 December is broken too.
    return !(is(year.start, 1, 1) && is(year.end, 12, 31));
}

void CheckPayrollTaxAppendixType(CCheckList& findings, const CBlkData2& block)
{
    for (const WrongForm& wrong : IsBrokenFiscalYear(block.GetBooks().closing.ThisYear()) ? wrongInBrokenYear : wrongInCalendarYear)
        CheckNotWrong(findings, block, wrong);
}

// Needs only the kind, not a block, and adds no finding. It joins the fiscal year's tables with
// the company's, and either is enough to make the form wrong.
bool IsFormWrongForClosing(const Books& books, BlockKind kind)
{
    const auto names = [kind](const WrongForm& wrong) { return std::ranges::count(wrong.kinds, kind) > 0; };
    if (std::ranges::any_of(IsBrokenFiscalYear(books.closing.ThisYear()) ? wrongInBrokenYear : wrongInCalendarYear, names))
        return true;
    return !FormFitsCompany(kind, books.company);
}

bool FormFitsCompany(BlockKind kind, const CKHAppData& company)
{
    const bool association = IsEconomicAssociation(company);
    // The company type cannot tell these two forms apart, for both stand in the same row of the
    // table. While the type is None, Blk053 is let through, but an association is still refused
    // Blk051.
    if ((kind == BlockKind::Blk051 && association) || (kind == BlockKind::Blk053 && !association && company.KundTyp != CompanyType::None))
        return false;
    return FormFitsCompanyType(kind, company.KundTyp);
}

bool FormFitsCompanyType(BlockKind kind, CompanyType type)
{
    // An unknown company type rules nothing out.
    if (type == CompanyType::None)
        return true;
    const auto owned =
        std::ranges::find_if(companyTypeForms, [kind](const auto& forms) { return std::ranges::count(forms.kinds, kind) > 0; });
    return owned == std::end(companyTypeForms) || std::ranges::count(owned->fits, type) > 0;
}

void CheckTaxAdjustmentAppendixType(CCheckList& findings, const CBlkData2& block)
{
    if (const auto wrong = wrongForCompany.find(block.GetBooks().company.KundTyp); wrong != wrongForCompany.end())
        CheckNotWrong(findings, block, wrong->second);
}

void CheckPayrollTaxAgainstForaAppendix(CCheckList& findings, const CBlkData2& block)
{
    // Both fee forms feed the cells 1020, 1030 and 1040, each from cells of its own.
    CheckPensionTax(findings, block, {.account = 1280, .debit = 1320, .credit = 1321, .newerFees = Blk124, .olderFees = Blk116});
}

void CheckBrokenYearPayrollTaxAgainstForaAppendix(CCheckList& findings, const CBlkData2& block)
{
    // Blk125 is compared in eight cells and Blk118 in six: 3520 and 3300 are checked only against
    // Blk125.
    CheckPensionTax(findings, block, {.account = 1310, .debit = 1360, .credit = 1361, .newerFees = Blk125, .olderFees = Blk118});
}
