/*
 * Holds the annual report against the closing: notes against statement rows, the appropriation of
 * profit against the equity available, and texts, dates and translations against what the
 * closing's settings ask for. Most checks fetch the report's data document, give up when there is
 * none, and then either look up rubrics by id or send a visitor through the whole document. Tables
 * are recalculated with a FormulaContext before their values are read, so that the checks see what
 * the report prints. Results go into the caller's list as findings.
 */
#include "closing/checks/ReportChecks.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/checks/CheckValues.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/BokfData.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/TableComputation.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DividendProposal.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/RepVisitor.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/Signatures.h"
#include "report/statements/function/RRFunkData.h"

#include <span>

using namespace Qt::StringLiterals;

namespace {

// A note whose element name lies in one of these is no note to a statement row.
constexpr QStringView alwaysExempt = u"S0208";
// The ids are joined into one text and searched without regard to case, so the spelling "s1280"
// also exempts S1280. A new id is added with a hyphen before it.
constexpr QStringView exemptUnderK3 =
    u"S0161-S0175-S0176-S0177-S0183-S0200-S0208-S0210-S0211-S0212-S0540-s1280-S3085-S3098-S3191-S3192-S3193-S3194-S3195-S3197-S3298-S7001";
constexpr QStringView exemptUnderDigitalK3 = u"RedovisningsprinciperAbstract";
constexpr QStringView exemptUnderK2 = u"Redovisningsprinciper-S1091-S0740-s0540-S1770-S1841-S1842-S1843-S1870-S1999-S3098-S3298";

bool LiesIn(const QString& elementName, QStringView list)
{
    // The empty name is refused first because an empty text is contained in every text, which
    // would exempt each note that has no id. A name also matches when it is only a part of an
    // entry.
    return !elementName.isEmpty() && list.contains(elementName, Qt::CaseInsensitive);
}

bool IsExemptNote(const CReportRub& note, const ClosingSettings& closing)
{
    const QString& name = note.docId; // the element name of a digital report
    if (LiesIn(name, alwaysExempt))
        return true;
    // Under K3 the digital closing adds a second list to the first.
    if (closing.framework == RuleSet::K3)
        return LiesIn(name, exemptUnderK3) || (closing.digitalClosing && LiesIn(name, exemptUnderDigitalK3));
    // Every framework other than K3 is held against this list.
    return LiesIn(name, exemptUnderK2);
}

// This id stands for a statement row only when it is not a top heading.
constexpr int rowIdNotAsTopHeading = 115;

// A valid negative amount counts as positive: notes and rows may be signed either way.
CNum6 Unsigned(const CNum6& amount)
{
    return amount.IsInvalid() ? amount : Abs(amount);
}

} // namespace

void CRepVisitorRubrikFinder::VisitRub(CReportRub& rubric)
{
    // The flags stand in the order of the tab-separated titles in documentTitles, and an entry's
    // position picks its flag. A title that is added or moved there must be added or moved here
    // too, and there may be no more titles than flags. The second title is the plain income
    // statement, which sets the flag of the type that the closing uses.
    bool* const flags[] = {&frontPage,
                           kind == IncomeStatementType::ByFunction    ? &functionDividedIncomeStatement
                           : kind == IncomeStatementType::Abbreviated ? &abbreviatedIncomeStatement
                                                                      : &incomeStatement,
                           &balanceSheet,
                           &functionDividedIncomeStatement,
                           &adoptionCertificate,
                           &meetingMinutes,
                           &auditReport,
                           &abbreviatedIncomeStatement};
    const QList<QStringView> titles = documentTitles.split(u'\t');
    for (qsizetype entry = 0; entry < titles.size(); ++entry)
        if (CompareTextNoCase(rubric.name, titles[entry]) == 0) {
            *flags[entry] = true;
            // A rubric matches one title at most; the first match wins.
            break;
        }
    // Goes on into the rubrics below, whose names are compared in the same way.
    CRepVisitorAllData::VisitRub(rubric);
}

bool HasIncomeStatement(CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc)
        return false;
    CRepVisitorRubrikFinder finder(data.books.closing.incomeStatementType);
    finder.VisitDoc(*doc);
    // Any of the three types will do, whichever the closing has chosen.
    return finder.incomeStatement || finder.abbreviatedIncomeStatement || finder.functionDividedIncomeStatement;
}

bool IsIncludedStatementRow(int id, const CRepVisitorRubrikFinder& finder, const CBokfData& data)
{
    // A balance sheet row counts only when the report holds the balance sheet: a note that refers
    // to a row which is not printed has no reference. The income statement's ids come from the
    // function-divided statement or from the template, according to the closing's type.
    if (finder.balanceSheet && data.statements.balanceSheet.HasRowId(id))
        return true;
    if (data.books.closing.incomeStatementType == IncomeStatementType::ByFunction)
        return IsRRFunkRowId(id);
    return data.statements.incomeStatement.HasRowId(id);
}

void FillFunctionDividedRows(QHash<QString, QString>& rows, const Statements& statements)
{
    CRRFunkData byFunction(statements, AmountSigns::Statement);
    // The rows must exist before Recalculate can fill them, and the cells are read after that.
    byFunction.CreateDefaultRows();
    byFunction.Recalculate(FunctionMode::Rounded);
    for (int index = 0; index < byFunction.GetRowCount(); ++index) {
        const QString text = byFunction.GetCellText(index, FunctionColumn::Text);
        if (text.isEmpty())
            continue;
        // Text, this year's and last year's amount, parted by tabs. SumReferencedRows takes the
        // amounts out again as fields 1 and 2, so the order must stay the same in both places.
        const QString value = text + u'\t' + byFunction.GetCellText(index, FunctionColumn::Distributed) + u'\t' +
                              byFunction.GetCellText(index, FunctionColumn::DistributedPrev);
        const QString id = QString::number(byFunction.GetRowId(index));
        // Stored both as "12" and as "@12", so that a note's reference is found in either form.
        rows.insert(id, value);
        rows.insert(u'@' + id, value);
    }
}

CRepVisitorCheckNotBrRr::CRepVisitorCheckNotBrRr(CCheckList& findings, CBokfData& data)
    : findings(findings), data(data), kept(data.statements), formulas(std::make_unique<FormulaContext>(data.GetReport(), data.statements))
{
    // The statements as the report prints them.
    const bool byFunction = data.books.closing.incomeStatementType == IncomeStatementType::ByFunction;
    // The recalculation works on the closing's own trees, not on copies. With a function-divided
    // income statement the template's tree is left out, as its rows are not the ones printed, and
    // FillFunctionDividedRows supplies the rows instead.
    for (StatementTree* tree : {&data.statements.balanceSheet, &data.statements.incomeStatement}) {
        if (tree == &data.statements.incomeStatement && byFunction)
            continue;
        // The amounts must be in the report's unit before they are stored, as the notes they are
        // compared with are in that unit.
        tree->CalculateAmounts(AmountMode::ReportUnit);
        // A row that holds nothing counts as 0, so that a note with amounts against it shows its difference.
        for (const StatementRow& row : tree->Nodes())
            if (row.id != 0 && row.id != -1 && (row.id != rowIdNotAsTopHeading || row.kind != NodeKind::Root))
                statementRows.insert(row.id, row.amount);
    }
    if (byFunction)
        FillFunctionDividedRows(functionDividedRows, data.statements);
}

CRepVisitorCheckNotBrRr::~CRepVisitorCheckNotBrRr() = default;

void CRepVisitorCheckNotBrRr::VisitRub(CReportRub& rubric)
{
    // Only a numbered note is remembered; inside any other rubric note is null and VisitTable does
    // nothing. The outer value is put back afterwards, so that a note's own tables are still
    // recognised after a rubric nested in it.
    CReportRub* outer = std::exchange(note, rubric.isNote && rubric.noteNumber > 0 ? &rubric : nullptr);
    CRepVisitorAllData::VisitRub(rubric);
    note = outer;
}

std::optional<CNum6> CRepVisitorCheckNotBrRr::SumReferencedRows(const QString& references, Year year) const
{
    // Stays without a value until a reference finds a row. A note that refers to no known row is
    // thereby told apart from one whose rows add up to 0, and only the latter is compared.
    std::optional<CNum6> sum;
    for (const QString& part : references.split(u',')) {
        const QString item = part.trimmed();
        // An empty item ends the list: of "12,,15" only 12 is read.
        if (item.isEmpty())
            break;
        // toInt gives 0 for a text that is not a number, such as "@12". Id 0 is never stored among
        // the statement rows, so such a reference goes on to the function-divided rows.
        if (const auto row = statementRows.constFind(item.toInt()); row != statementRows.cend()) {
            // These amounts keep their signs while they are added: rows of 100 and -30 give 70.
            sum = sum.value_or(CNum6(0)) + CNum6((*row)[year]);
        } else if (const auto function = functionDividedRows.constFind(item); function != functionDividedRows.cend()) {
            const int field = year == Year::Current ? 1 : 2;
            // The amount is read back from the cell's text and rounded to the report's unit, so
            // that it can be set against the note's.
            CNum2 amount = ReportUnit(data.books.closing).RoundNum2ToReportUnit(CNum2::FromText(function->section(u'\t', field, field)));
            // Here the sign is dropped from each amount before it is added, not from the sum.
            if (!amount.IsInvalid() && amount < 0)
                amount = -amount;
            sum = sum.value_or(CNum6(0)) + CNum6(amount);
        }
    }
    // The total is compared as a whole number without its sign.
    if (sum)
        sum = CNum6(CNum0Rounded(Unsigned(*sum)));
    return sum;
}

std::optional<QString> CRepVisitorCheckNotBrRr::CompareWithNote(const QString& references, const CNum6& noteSum, Year year) const
{
    // No value is returned in two cases: when no reference led to a row, and when the amounts
    // agree. The caller reports nothing in either.
    const std::optional<CNum6> rows = SumReferencedRows(references, year);
    if (!rows)
        return std::nullopt;
    // Signs are left out on both sides. Rows of 500 against a note of -480 give a difference of
    // 20, not 980.
    const CNum6 note = Unsigned(noteSum);
    if (!Differ(*rows, note))
        return std::nullopt;
    return TrimmedAmountText(Abs(CNum6(*rows - note)));
}

namespace {

// The cell shows the books' balance until the year turns, and then the sum of the movements above it ("#BF!1220..1229# // #SUM#").
bool BecomesColumnSum(QStringView text)
{
    // The comment starts with two slashes, which the + 2 steps over. A negative position means
    // that the formula has no comment.
    const qsizetype comment = FindFormulaComment(text);
    return comment >= 0 && IsColumnSumMarker(text.mid(comment + 2));
}

// What a cell of last year's column that repeats the books' closing balance will show once the year turns: the sum of the openings
// and movements above it, where last year's movements differ from its closing balances, as a year's depreciation that its
// accumulated depreciation did not receive.
CNum6 ColumnSumOfMovements(const CRepTabell& table, int column, int sumRow)
{
    CNum6 sum;
    // Looks upwards for the nearest row that starts a new sum; without one the sum starts at the
    // table's first row. With the total in row 8 and a new sum in row 5, rows 5 to 7 are added.
    int firstRow = 0;
    for (int row = sumRow - 1; row >= 0 && firstRow == 0; --row)
        if (table.GetRow(row)->newSum)
            firstRow = row;
    for (int row = firstRow; row < sumRow; ++row) {
        // Totals among the rows, whether "#SUM#" already or only after the year turns, are passed
        // over, as the movements they add up would otherwise count twice. Rows kept out of the sum
        // and blank cells are passed over as well.
        const CRepTabellCell* cell = table.GetRow(row)->GetCell(column);
        if (!cell || table.GetRow(row)->notInSum || IsBlank(cell->text.swedish) || IsColumnSumMarker(cell->text.swedish) ||
            BecomesColumnSum(cell->text.swedish))
            continue;
        // A value that is empty or no number adds nothing, and does not spoil the sum.
        if (const CNum6 value = CNum6::FromText(cell->value); !value.IsEmpty() && !value.IsInvalid())
            sum += value;
    }
    return sum;
}

} // namespace

void CRepVisitorCheckNotBrRr::VisitTable(CRepTabell& table)
{
    if (!note)
        return;
    // The context must point at this note before the recalculation, as the cells' formulas are
    // worked out through it.
    formulas->rubric = note;
    table.Recalculate(*formulas);
    // The sums belong to one table: a note with two tables has each of them compared with the
    // statement rows by itself.
    CNum6 thisYear, previousYear;
    // Whether any cell was marked for comparison at all. Without these flags a table with no
    // marked cells would be compared as holding nothing and reported as a difference.
    bool anyThisYear = false, anyPreviousYear = false;
    // Without last year's opening balances its movements are not known, and its column is not held against them.
    const bool openingsKnown =
        std::ranges::any_of(data.books.accounts.All(), [](const CKonto& account) { return !account.FGIBSALDO.IsEmpty(); });
    for (int index = 0; index < table.GetRowCount(); ++index)
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            const CRepTabellCell* cell = table.GetRow(index)->GetCell(column);
            // A row that its column's sum leaves out is no part of the note's amount either: K3's tax note reconciles its tax from the
            // result before tax to the tax, rows that show the income statement's figures without being the note's.
            if (!cell || table.GetRow(index)->notInSum)
                continue;
            const CNum6 value = CNum6::FromText(cell->value);
            // The comma joins the two steps, so both hang on the condition: the flag is set only
            // for a marked cell.
            if (cell->checkAgainstNote)
                thisYear += value, anyThisYear = true;
            // Last year's column is held against the balance sheet as its movements add up, which is how it prints next year.
            if (cell->checkPreviousYearAgainstNote) {
                // A marked total "#BF!1220..1229# // #SUM#" is replaced by the movements above it:
                // with an opening of 100 and a movement of -20 it counts as 80, whatever the
                // books' balance shows. Other cells count with their own value.
                previousYear += openingsKnown && BecomesColumnSum(cell->text.swedish) ? ColumnSumOfMovements(table, column, index) : value;
                anyPreviousYear = true;
            }
        }
    const QString references = note->noteDef.GetIdText();
    const QString heading = note->GetTitle(CReportRub::Title::Numbered);
    const QString unit = AmountUnitText(formulas->GetAmountUnit(), formulas->closing.amountUnit, Language::Swedish);
    // Both years go into one message, so a table gives at most one finding. The heading is named
    // once, by whichever year comes first in it.
    QString message;
    if (anyThisYear)
        if (const auto difference = CompareWithNote(references, thisYear, Year::Current))
            message = Format(u"'%s' differens : %s %s. ", heading, *difference, unit);
    if (anyPreviousYear)
        if (const auto difference = CompareWithNote(references, previousYear, Year::Previous))
            message += message.isEmpty() ? Format(u"'%s' fg års differens : %s %s.", heading, *difference, unit)
                                         : Format(u" Fg års differens : %s %s.", *difference, unit);
    if (!message.isEmpty())
        findings.AddCheck(CNotCheck(Severity::Warning, 4,
                                    {u"\tDet finns en differens mellan balans-/resultaträkningsrad och tillhörande not."_s, message, 61162},
                                    9, heading, {}));
}

void RunNoteDifferenceCheck(CCheckList& findings, CBokfData& data)
{
    // The visitor recalculates the statements when it is created, before it visits the first
    // rubric, and adds its findings during the visit.
    if (CReportDoc* doc = data.GetReport().GetDataDoc())
        CRepVisitorCheckNotBrRr(findings, data).VisitDoc(*doc);
}

void CheckNotesWithoutStatementReference(CCheckList& findings, CBokfData& data)
{
    // The comparison of amounts is left out for a digital submission, while the search for notes
    // without a reference is made for every report.
    if (!data.books.closing.digitalSubmission)
        RunNoteDifferenceCheck(findings, data);
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc)
        return;
    // The finder has to go through the document before IsIncludedStatementRow can ask it which
    // statements are there.
    CRepVisitorRubrikFinder finder(data.books.closing.incomeStatementType);
    finder.VisitDoc(*doc);
    // The notes are refreshed first, so that the loop goes over the report's present ones and the
    // titles carry their numbers.
    for (CReportRub* note : data.GetReport().RefreshNotes().GetNotes()) {
        if (IsExemptNote(*note, data.books.closing))
            continue;
        // One reference to an included row is enough, even when the note's other ids lead nowhere.
        if (std::ranges::any_of(note->noteDef.GetRowIds(), [&](int id) { return IsIncludedStatementRow(id, finder, data); }))
            continue;
        const QString title = note->GetTitle(CReportRub::Title::Numbered);
        findings.AddCheck(
            CNotCheck(Severity::Warning, 5, {u"\tNot saknar referens till balans-/resultaträkningen"_s, title, 61157}, 5, title, {}));
    }
}

namespace {

// The note on shares in group companies, and its table of the subsidiaries: on paper, and in the digital templates.
constexpr QStringView groupSharesNoteIds[] = {u"S1450", u"NotAndelarKoncernforetag"};
// Paper first and then digital, as for the note itself. FindFirstRubric tries the ids in this
// order and takes the first that the document has.
constexpr QStringView subsidiariesIds[] = {u"S1451", u"KoncernforetagUppgifterDotterforetagenTuple"};
constexpr int subsidiariesCheck = 124;
constexpr int subsidiariesAdvice = 61186;

// Compared with the account's effective base account, so an account with a number of the company's
// own counts when it is mapped into this interval.
constexpr AccountInterval groupSharesAccounts{1310, 1319};

// The note may stand in a report whose company owns no subsidiary this year or the last.
bool HoldsGroupShares(const CBokfData& data)
{
    const CKontoHanterare& accounts = data.books.accounts;
    // Last year's balance counts too: shares sold during the year still stand in the note's column
    // for the previous year.
    return std::ranges::any_of(accounts.All(), [&](const CKonto& account) {
        return groupSharesAccounts.Contains(account.GetEffectiveBaseAccount()) &&
               (!accounts.GetBalanceWithTransactions(account).IsZero() || !ZeroIfEmpty(account.FGSALDO).IsZero());
    });
}

const CReportRub* FindFirstRubric(const CReportDoc* doc, std::span<const QStringView> ids)
{
    // A missing document gives null, just as an id that is not found, so the caller needs only one
    // test.
    for (const QStringView id : ids)
        if (const CReportRub* rubric = doc ? doc->FindRubricByDocId(id) : nullptr)
            return rubric;
    return nullptr;
}

// The subsidiaries' rows that name a company, each with what it lacks of organisation number, seat and share of capital.
QList<std::pair<QString, QStringList>> SubsidiaryRows(const CReportRub& details)
{
    QList<std::pair<QString, QStringList>> rows;
    const CReportAlt* alt = details.PeekCurrentAlt();
    // A rubric without a chosen alternative has nothing to go through and gives an empty list.
    // Items that are not tables are skipped.
    for (int index = 0; alt && index < alt->GetItemCount(); ++index)
        if (const CRepTabell* table = alt->GetTable(index))
            for (const CRepTabellRad& row : table->Rows()) {
                const QString name = row.GetCellText(0).trimmed();
                if (name.isEmpty())
                    continue;
                // A report saved before the share of capital had its column lacks only what it has columns for.
                QStringList lacking;
                // The table's columns after the name, which is column 0. A column that is added or
                // moved in the template must be changed here as well.
                const std::pair<int, QStringView> parts[] = {{1, u"organisationsnummer"}, {2, u"säte"}, {3, u"kapitalandel"}};
                for (const auto& [column, part] : parts)
                    if (column < row.GetCellCount() && row.GetCellText(column).trimmed().isEmpty())
                        lacking << part.toString();
                // A complete row is appended too, with nothing lacking. The caller needs it to
                // tell a table that names a company from one that names none.
                rows.append({name, lacking});
            }
    return rows;
}

} // namespace

void CheckSubsidiaryDetails(CCheckList& findings, CBokfData& data)
{
    const CReportDoc* doc = data.GetReport().GetDataDoc();
    const CReportRub* note = FindFirstRubric(doc, groupSharesNoteIds);
    // Both are needed: the note in the report and shares in the books.
    if (!note || !HoldsGroupShares(data))
        return;
    const CReportRub* details = FindFirstRubric(doc, subsidiariesIds);
    const QString title = note->GetTitle(CReportRub::Title::Numbered);
    // The finding leads to the table of subsidiaries when the report has one, otherwise to the
    // note.
    const auto add = [&](const QString& detail) {
        findings.AddCheck(
            CNotCheck(Severity::Warning, subsidiariesCheck,
                      {u"\tUppgifter om dotterföretag saknas i noten Andelar i koncernföretag."_s, detail, subsidiariesAdvice},
                      subsidiariesCheck, {}, (details ? details : note)->docId));
    };
    const QList<std::pair<QString, QStringList>> rows = details ? SubsidiaryRows(*details) : QList<std::pair<QString, QStringList>>();
    // A missing table and a table without names give the same finding, and then there are no rows
    // to go through.
    if (rows.isEmpty()) {
        add(u"'%1' namnger inget dotterföretag (ÅRL 5 kap. 8 §)."_s.arg(title));
        return;
    }
    // One finding for each company that lacks something, with everything it lacks in one sentence.
    // A company with only its seat blank gives "saknar säte".
    for (const auto& [name, lacking] : rows)
        if (!lacking.isEmpty())
            add(u"'%1': %2 saknar %3."_s.arg(title, name, lacking.join(u", ")));
}

namespace {

constexpr int appropriationCheck = 130;
constexpr int appropriationAdvice = 61187;
constexpr int dividendCheck = 134;
constexpr int dividendAdvice = 61193;
// The digital report's two parts of the appropriation.
constexpr QStringView availableDocId = u"MedelDisponeraAbstract";
// A rubric with this id holds the proposal alone. The amount available stands in a rubric of its
// own.
constexpr QStringView proposalDocId = u"ForslagDispositionAbstract";

// The totals ("#SUM#") of the rubric's chosen table, this year's column, in order, the dividend that it proposes, and what its other
// rows of the proposal take (a transfer to a reserve), as the report prints them. The proposal follows the first total, or is the
// whole table of the digital report's proposal.
struct AppropriationFigures {
    QList<CNum6> totals;
    CNum6 dividend{0};
    CNum6 otherProposed{0};
};

// For rows of 100 and 50, a total of 150, a dividend of 40, a reserve of 10, 100 carried forward
// and a total of 150, the totals are 150 and 150, the dividend 40 and the other rows 10.
AppropriationFigures AppropriationTotals(CReportRub& rubric, FormulaContext& formulas, bool proposalOnly)
{
    AppropriationFigures figures;
    CReportAlt* alt = rubric.PeekCurrentAlt();
    for (int index = 0; alt && index < alt->GetItemCount(); ++index) {
        CRepTabell* table = alt->GetTable(index);
        // Column 0 holds the captions and column 1 this year's amounts, so a narrower table has
        // nothing to read.
        if (!table || table->GetColumnCount() < 2)
            continue;
        // The context is set for this rubric and for the unit of the appropriation before the
        // cells are worked out. The same context is used for one rubric after another.
        formulas.docId = rubric.docId;
        formulas.rubric = &rubric;
        formulas.unit = UnitChoice::Disposition;
        table->Recalculate(formulas);
        // In the digital proposal each row belongs to the proposal from the start; otherwise it
        // begins after the table's first total.
        bool proposing = proposalOnly;
        for (int row = 0; row < table->GetRowCount(); ++row) {
            const CRepTabellRad& cells = *table->GetRow(row);
            if (cells.IsSumRow()) {
                figures.totals << CNum6::FromText(table->GetCellValue(1, row));
                proposing = true;
                continue;
            }
            const CNum6 amount = CNum6::FromText(table->GetCellValue(1, row));
            // Blank rows, texts and rows outside the sum take nothing from the equity.
            if (amount.IsInvalid() || amount.IsEmpty() || cells.notInSum)
                continue;
            // A dividend counts wherever it stands. Other rows count only within the proposal, and
            // not when they carry the amount forward, since that money stays in the equity.
            if (IsDividendRow(cells))
                figures.dividend += amount;
            else if (proposing && !IsCarriedForwardRow(cells))
                figures.otherProposed += amount;
        }
    }
    return figures;
}

} // namespace

void CheckAppropriationAddsUp(CCheckList& findings, CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    if (!doc)
        return;
    FormulaContext formulas(data.GetReport(), data.statements);
    for (CReportRub* rubric : doc->GetAllRubrics()) {
        const bool digital = SameId(rubric->docId, proposalDocId);
        if (!digital && !IsAppropriationDocId(rubric->docId))
            continue;
        AppropriationFigures figures = AppropriationTotals(*rubric, formulas, digital);
        QList<CNum6>& totals = figures.totals;
        // The first total of the separate rubric is put in front, so that the first total is the
        // amount available and the last one the proposal, as in the single table on paper. If that
        // rubric has no total, nothing is added.
        if (digital)
            if (CReportRub* available = doc->FindRubricByDocId(availableDocId))
                totals = AppropriationTotals(*available, formulas, false).totals.mid(0, 1) + totals;
        // With fewer than two totals there is nothing to compare.
        if (totals.size() < 2)
            continue;
        const QString unit = AmountUnitText(formulas.GetAmountUnit(), formulas.closing.amountUnit, Language::Swedish);
        const QString title = rubric->GetTitle(CReportRub::Title::Numbered);
        // No more may be paid out than the free equity that the meeting disposes of, after what the proposal's other rows take from it
        // (aktiebolagslagen 17 kap. 3 §), so that what is carried forward is never a loss made by the dividend.
        const CNum6& available = totals.front();
        // With 150 available and 10 to a reserve, a dividend of 140 passes and one of 145 is
        // reported. Without a dividend this test does not apply, and the totals below are compared
        // in either case.
        if (!available.IsInvalid() && figures.dividend > CNum6(0) && figures.dividend > available - figures.otherProposed) {
            QString detail = u"'%1': utdelning %2 %4, till förfogande %3 %4"_s.arg(title, TrimmedAmountText(figures.dividend),
                                                                                   TrimmedAmountText(available), unit);
            // The other rows are mentioned only when they take something, as the dividend can then
            // be below the amount available and still be too large.
            if (!figures.otherProposed.IsZero())
                detail += u", förslagets övriga rader %1 %2"_s.arg(TrimmedAmountText(figures.otherProposed), unit);
            findings.AddCheck(
                CNotCheck(Severity::Error, dividendCheck,
                          {u"\tDen föreslagna utdelningen är större än det fria egna kapitalet."_s, detail + u'.', dividendAdvice},
                          dividendCheck, {}, rubric->docId));
        }
        // A separate matter from the dividend: the proposal must dispose of exactly what is
        // available. One rubric can give both findings.
        if (!Differ(totals.front(), totals.back()))
            continue;
        findings.AddCheck(
            CNotCheck(Severity::Error, appropriationCheck,
                      {InReportWords(data.books.company,
                                     u"\tStyrelsens förslag till disposition stämmer inte med det som står till årsstämmans förfogande."_s),
                       u"'%1': förslaget %2 %4, till förfogande %3 %4."_s.arg(title, TrimmedAmountText(totals.back()),
                                                                              TrimmedAmountText(totals.front()), unit),
                       appropriationAdvice},
                      appropriationCheck, {}, rubric->docId));
    }
}

namespace {

constexpr int emptyNoteCheck = 132;
constexpr int emptyNoteAdvice = 61189;
// The notes that ÅRL asks of a larger company (5 kap. 21, 22 och 23 §§), which K3 proposes with empty tables to fill in.
constexpr QStringView largerCompanyNoteIds[] = {u"S0177", u"S0200", u"S1655"};

// Nothing but zeros and blanks in the columns of amounts and numbers, as the report prints the note.
bool PrintsEmpty(CReportRub& note, FormulaContext& formulas)
{
    CReportAlt* alt = note.PeekCurrentAlt();
    // Stays false for a note without tables. Such a note may consist of text and is not called
    // empty.
    bool anyTable = false;
    for (int index = 0; alt && index < alt->GetItemCount(); ++index) {
        CRepTabell* table = alt->GetTable(index);
        if (!table)
            continue;
        anyTable = true;
        formulas.docId = note.docId;
        formulas.rubric = &note;
        formulas.unit = UnitChoice::Report;
        // The cells' values are read after this, so that an amount fetched by a formula counts as
        // content.
        table->Recalculate(formulas);
        for (int row = 0; row < table->GetRowCount(); ++row)
            for (int column = 1; column < table->GetColumnCount(); ++column) {
                // Column 0 with the captions is not looked at. Blanks, "-" and zeros count as
                // empty, while "12" or a word, which is no valid number, shows that the note has
                // been filled in.
                const QString value = Trimmed(table->GetCellValue(column, row));
                const CNum6 number = CNum6::FromText(value);
                if (!value.isEmpty() && value != u"-" && (number.IsInvalid() || !number.IsZero()))
                    return false;
            }
    }
    return anyTable;
}

} // namespace

void CheckEmptyStatutoryNotes(CCheckList& findings, CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    // A smaller company is not asked for these notes, so nothing is examined for it.
    if (!doc || data.books.closing.largerCompany.GetValue() != 1)
        return;
    FormulaContext formulas(data.GetReport(), data.statements);
    for (const QStringView id : largerCompanyNoteIds) {
        CReportRub* note = doc->FindRubricByDocId(id);
        // A note that the report does not contain gives no finding here; only one that is there
        // and empty does.
        if (!note || !PrintsEmpty(*note, formulas))
            continue;
        const QString title = note->GetTitle(CReportRub::Title::Numbered);
        findings.AddCheck(CNotCheck(Severity::Warning, emptyNoteCheck,
                                    {u"\tÅrsredovisning - En not som ett större företag ska lämna är tom."_s,
                                     u"'%1' saknar uppgifter."_s.arg(title), emptyNoteAdvice},
                                    emptyNoteCheck, {}, note->docId));
    }
}

namespace {

constexpr int completionDateCheck = 131;
constexpr int completionDateAdvice = 61188;
// The same advice, naming the table of the signatures as a partnership's report tree calls it.
constexpr int partnersCompletionDateAdvice = 61191;
// The rubric whose texts are searched for the sentence on when the contents were completed.
constexpr QStringView signaturesDocId = u"S1880";

} // namespace

void CheckCompletionDate(CCheckList& findings, CBokfData& data)
{
    const ClosingSettings& closing = data.books.closing;
    CReportDoc* doc = data.GetReport().GetDataDoc();
    // The check concerns paper reports for financial years that start on or after the limit.
    if (closing.digitalClosing || !doc || closing.ThisYear().start < CPDate(2024, 7, 1))
        return;
    CReportRub* signatures = doc->FindRubricByDocId(signaturesDocId);
    const CReportAlt* alt = signatures ? signatures->PeekCurrentAlt() : nullptr;
    FormulaContext formulas(data.GetReport(), data.statements);
    for (int index = 0; alt && index < alt->GetItemCount(); ++index) {
        const CRepText* text = alt->GetText(index);
        // Only a text with this phrase states the date. A report whose text has been rewritten
        // without it gives no finding.
        if (!text || !text->text.swedish.contains(u"blev klart den", Qt::CaseInsensitive))
            continue;
        // The fields are filled in first, as the date may come from one of them. What follows the
        // phrase is then taken: "blev klart den 12 maj." gives " 12 maj.".
        const QString date =
            formulas.ExpandFields(text->text.swedish).section(u"blev klart den"_s, 1, -1, QString::SectionCaseInsensitiveSeps);
        // The full stop that ends the sentence is removed, so that it is not taken for a part of
        // the date.
        if (!IsSigningDateBlank(QString(date).remove(u'.')))
            continue;
        // With a signing table in the report the finding leads there, otherwise to the rubric with
        // the text.
        const bool table = doc->FindRubricByDocId(signingTableDocId) != nullptr;
        findings.AddCheck(
            CNotCheck(Severity::Warning, completionDateCheck,
                      {u"\tÅrsredovisning - Datum då årsredovisningens innehåll blev klart saknas."_s,
                       u"'%1' anger inte när innehållet blev klart (ÅRL 2 kap. 7 §)."_s.arg(signatures->GetTitle(CReportRub::Title::Plain)),
                       HasPartnershipWording(data.books) ? partnersCompletionDateAdvice : completionDateAdvice},
                      completionDateCheck, {}, table ? signingTableDocId.toString() : signatures->docId));
    }
}

CRepVisitorFindString::CRepVisitorFindString(QString word, QString skipped, QString exclusion)
    : skippedElement(std::move(skipped)), exclusion(std::move(exclusion)), word(std::move(word))
{}

bool CRepVisitorFindString::Matches(const QString& text) const
{
    // An empty word matches nothing, although every text contains it. The exclusion rejects the
    // whole text, not just the place where it stands.
    return !word.isEmpty() && text.contains(word, Qt::CaseInsensitive) &&
           (exclusion.isEmpty() || !text.contains(exclusion, Qt::CaseInsensitive));
}

void CRepVisitorFindString::Record()
{
    // Clearing current keeps a rubric from being listed again when several of its tables or texts
    // match. The next VisitRub sets it anew.
    if (current)
        titles.push_back(current->GetTitle(CReportRub::Title::Numbered));
    current = nullptr;
}

void CRepVisitorFindString::VisitRub(CReportRub& rubric)
{
    current = &rubric;
    // Returning here leaves out the rubric with everything below it.
    if (!skippedElement.isEmpty() && CompareTextNoCase(rubric.docId, skippedElement) == 0)
        return;
    CRepVisitorAllData::VisitRub(rubric);
}

void CRepVisitorFindString::VisitTable(CRepTabell& table)
{
    // The headings are searched first, in Swedish, and then the cells in both languages. The loops
    // stop at the first match, as one is enough to list the rubric.
    bool found = std::ranges::any_of(table.Columns(), [&](const CRepTabellKol& column) { return Matches(column.heading.swedish); });
    for (int row = 0; !found && row < table.GetRowCount(); ++row)
        for (int column = 0; !found && column < table.GetColumnCount(); ++column)
            found = Matches(table.GetCellText(column, row)) || Matches(table.GetCellEnglishText(column, row));
    if (found)
        Record();
}

void CRepVisitorFindString::VisitText(CRepText& text)
{
    if (Matches(text.text.swedish))
        Record();
}

void CheckTaxeringText(CCheckList& findings, CBokfData& data)
{
    CReportDoc* doc = data.GetReport().GetDataDoc();
    const CPDate& end = data.books.closing.ThisYear().end;
    // Nothing is checked for a year without an end date, nor for one that ended before the limit.
    if (!doc || !end.HasDate() || end < CPDate(2013, 1, 31))
        return;
    // "taxeringsvärde" contains the word that is searched for but is a term still in use, so a
    // text with it is passed over. The second argument is the rubric that is skipped.
    CRepVisitorFindString finder(u"taxering"_s, u"S1370"_s, u"taxeringsvärde"_s);
    finder.VisitDoc(*doc);
    for (int index = 0; index < finder.GetTitleCount(); ++index)
        findings.AddCheck(
            CARTaxeringCheck({u"\tDokument innehåller texten taxering."_s, finder.GetTitle(index), 61820}, 32, finder.GetTitle(index)));
}

bool IsNumberText(const QString& text)
{
    if (text.isEmpty())
        return false;
    // One of the two readings is enough for the text to count as a number. CheckTranslation needs
    // this for cells whose text is the same in both languages.
    return !CNum6::FromText(text).IsInvalid() || !CNum6::FromText(text, u'-').IsInvalid();
}

Translation IsTextTranslated(const QString& swedish, const QString& english)
{
    const QString sv = swedish.trimmed(), en = english.trimmed();
    // A text in English alone is incomplete and is itself given as the one to show; with both
    // texts blank there is nothing to translate.
    if (sv.isEmpty())
        return en.isEmpty() ? Translation{} : Translation{false, en, false};
    // "Kassa" without English is incomplete, while "2023" is complete, as a number reads the same
    // in both languages.
    if (en.isEmpty() && !IsNumberText(sv))
        return {false, sv, true};
    return {};
}

void CRepVisitorCheckTranslation::Check(const QString& swedish, const QString& english)
{
    const Translation translation = IsTextTranslated(swedish, english);
    if (translation.complete)
        return;
    QString shown = translation.missing;
    // The marks are taken out before the text is measured, so they neither show in the finding nor
    // use up its length.
    for (const QStringView mark : {u"@n", u"@U", u"@u", u"@f", u"@k"})
        shown.remove(mark.toString());
    // A text of 85 characters is shown as its first 70 followed by three dots.
    if (shown.size() > 70)
        shown = Format(u"%s...", shown.left(70));
    const QString title = current ? current->GetTitle(CReportRub::Title::Numbered) : QString();
    // The id tells which language is missing: 53 when the Swedish text stands alone, 54 when the
    // English one does.
    findings.AddCheck(CARTranslationCheck(translation.swedishPresent ? 53 : 54,
                                          {u"\tTexten saknar översättning."_s, Format(u"'%s'.", shown), 61170}, 34, title));
}

void CRepVisitorCheckTranslation::VisitRub(CReportRub& rubric)
{
    // Set before the heading is checked, as Check takes the finding's title from it.
    current = &rubric;
    Check(rubric.heading.swedish, rubric.heading.english);
    CRepVisitorAllData::VisitRub(rubric);
    current = nullptr;
}

void CRepVisitorCheckTranslation::VisitTable(CRepTabell& table)
{
    for (const CRepTabellKol& column : table.Columns())
        Check(column.heading.swedish, column.heading.english);
    // The signing tables' places, dates and names print in Swedish where no English is typed, and need none.
    const bool signing = current && IsSigningKeyTableDocId(current->docId);
    for (int row = 0; row < table.GetRowCount(); ++row)
        for (int column = 0; column < table.GetColumnCount(); ++column) {
            // Values that are the same in both languages are passed over by the cell's element
            // name. In a signing table the row's key decides instead for the columns after the
            // first; the captions in column 0 are still checked.
            const CRepTabellCell* cell = table.GetCell(column, row);
            if (!cell || IsValueOfBothLanguages(cell->elementName) ||
                (signing && column > 0 && IsValueOfBothLanguages(table.GetRow(row)->GetKey())))
                continue;
            // A kind set on the cell goes before the kind of its column. Only the two kinds of
            // text are checked, as amounts need no translation.
            const CellKind kind = cell->kind.value_or(table.GetColumn(column)->kind);
            if (kind == CellKind::Text || kind == CellKind::NumberText)
                Check(cell->text.swedish, cell->text.english);
        }
}

void CRepVisitorCheckTranslation::VisitText(CRepText& text)
{
    Check(text.text.swedish, text.text.english);
}

void CheckAnnualReportTranslation(CCheckList& findings, CBokfData& data)
{
    if (CReportDoc* doc = data.GetReport().GetDataDoc(); doc && TranslationApplies(data.books.closing))
        CRepVisitorCheckTranslation(findings).VisitDoc(*doc);
}

bool CheckAbbreviatedIncomeStatementTexts(CCheckList& findings, const CBokfData& data)
{
    const ClosingSettings& closing = data.books.closing;
    if (!TranslationApplies(closing))
        return true;
    // The abbreviated statement's captions come from the first standard group, each language as
    // two texts with a tab between them.
    const StandardGroup& gross = closing.standardGroups[0];
    // value() gives an empty text for a part that is not there, so a caption without its tab
    // counts as incomplete, just as one with a blank half.
    const auto incomplete = [](const QString& captions) {
        const QStringList parts = captions.split(u'\t');
        return parts.value(0).isEmpty() || parts.value(1).isEmpty();
    };
    // The ids are those that CheckTemplateTranslations uses for the income statement: 56 for a
    // missing Swedish text and 55 for a missing English one.
    if (incomplete(gross.caption))
        findings.AddCheck(
            CBrRrCheck(Severity::Warning, 56, {u"\tDet saknas svensk text i den förkortade resultaträkningen"_s, {}, 61173}, 33));
    if (incomplete(gross.englishCaption))
        findings.AddCheck(
            CBrRrCheck(Severity::Warning, 55, {u"\tDet saknas engelsk text i den förkortade resultaträkningen"_s, {}, 61173}, 33));
    return true;
}

bool CheckFuncIncomeStatementTranslation(CCheckList& findings, const CBokfData& data)
{
    if (!TranslationApplies(data.books.closing))
        return true;
    CRRFunkData byFunction(data.statements);
    byFunction.CreateDefaultRows();
    // The rows are created and calculated before their texts are read.
    byFunction.Recalculate(FunctionMode::Rounded);
    for (int index = 0; index < byFunction.GetRowCount(); ++index) {
        const Bilingual texts = byFunction.GetRowTexts(index);
        // Only a Swedish text without an English one is reported. Rows without a Swedish text are
        // passed over.
        if (!texts.swedish.isEmpty() && texts.english.isEmpty())
            findings.AddCheck(
                CFuncRRCheck({Format(u"\t'%s' är inte översatt i den funktionsindelade resultaträkningen", texts.swedish), {}, 61174}, 33));
    }
    return true;
}

namespace {

// The heading that the three checks below have in common; their detail texts tell them apart.
constexpr QStringView noCheckChosen = u"\tKontroll ej vald";

} // namespace

void CheckGeneralActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau)
{
    // Reported only where the bureau product is present and not a single action has been chosen;
    // one is enough to pass.
    if (bureau == BureauProduct::Present && data.books.generalActions.GetCount() == 0)
        findings.AddCheck(CGenerellaAtgarderCheck(
            {noCheckChosen.toString(), u"Kontroller under generella åtgärder enligt Reko/Rex har ej valts."_s, 61564}));
}

void CheckAnnualReportActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau)
{
    // The same rule for the actions of the annual report, which are counted apart from the general
    // ones.
    if (bureau == BureauProduct::Present && data.books.annualReportActions.GetCount() == 0)
        findings.AddCheck(CAtgarderArsredovisningCheck(
            {noCheckChosen.toString(), u"Kontroller under åtgärder årsredovisning enligt Reko/Rex har ej valts."_s, 61565}));
}

void CheckAppendixActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau)
{
    if (bureau == BureauProduct::Absent)
        return;
    const CBilageTreeNodePtrList& tree = data.appendixTree;
    // The first main appendix that is in use, has its block and has actions for its number settles
    // the matter, so the loop returns there without a finding.
    for (CBilageNodeInfo* node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node->kind == NodeKind::Document && node->IsMainAppendix() && node->GetBlock() && node->IsInUse(&tree, UseScope::Selection) &&
            data.books.appendixActions.HasPostsForCode(node->appendixNumber))
            return;
    // Reached only when no such appendix was found, also when the tree is empty. One finding is
    // made for the whole tree, not one for each appendix.
    findings.AddCheck(
        CAtgarderBilagorCheck({noCheckChosen.toString(), u"Kontroller enligt Reko/Rex är inte vald för någon bilaga."_s, 61566}, 25));
}
