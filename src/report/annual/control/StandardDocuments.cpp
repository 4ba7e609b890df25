/*
 * Decides which of the template's documents a report gets and has them created. CArSTree flattens
 * the controller's comparison into rows in tree order, each with a depth, so the sub-documents of
 * a row follow it directly and its parents stand above it; the ticking relies on that order. Ticks
 * come from the documents that exist, from a proposal or from the user, and CreateMarkedDocuments
 * carries them over to the comparison before the controller syncs the report. CreateDefaultReport
 * does the whole without a dialog, and GetAuditDocumentValues reads values from finished
 * documents.
 */
#include "report/annual/control/StandardDocuments.h"

#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "report/annual/control/DocumentProposal.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/language/ReportBuilder.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/RepVisitor.h"

namespace {

// Deeper documents are not listed: they come with their parent.
constexpr int deepestRow = 5;

// K2 and K3 ask for an alternative written for that rule set; under the other rule sets a rubric
// fits unless it is meant for XBRL or for a particular rule set only.
bool SuitsRuleSet(const CRepDiffRub& rubric, RuleSet rules)
{
    if (rules == RuleSet::K2)
        return rubric.HasK2Alternative();
    if (rules == RuleSet::K3)
        return rubric.HasK3Alternative();
    return !rubric.IsXbrlOnly() && !rubric.IsRuleOnly();
}

// An årsbokslut and an interim report have neither the front page of an annual report nor the note on the appropriation of its
// result; an annual report and an interim report have neither the front page of an årsbokslut nor its appropriation. The interim
// report's front page is offered to every kind.
bool SuitsReportKind(QStringView docId, ReportKind kind)
{
    // While no kind is chosen both this test and the next pass, so the documents of both kinds are
    // offered.
    if (IsOneOfIds(docId, {u"S0010", u"S3098"}))
        return kind == ReportKind::AnnualReport || kind == ReportKind::NotChosen;
    if (IsOneOfIds(docId, {u"S0011", u"S3298"}))
        return kind == ReportKind::AnnualAccounts || kind == ReportKind::NotChosen;
    return true;
}

bool IsOffered(const CArSItem& item, const ClosingSettings& closing)
{
    // Of the income statements only the one named incomeStatementName is listed; a name that
    // IncomeStatementFormOfName recognises as another form is held back.
    const bool otherStatementForm = item.GetName() != incomeStatementName && IncomeStatementFormOfName(item.GetName());
    if (item.depth > deepestRow || otherStatementForm)
        return false;
    if (closing.framework != RuleSet::K2AnnualAccounts && IsOneOfIds(item.GetDocId(), {u"s2016", u"s2017", u"s2018", u"s2019", u"s2020"}))
        return false;
    // For a digital submission the kind of report is not tested; only the table of contents is
    // left out.
    return closing.digitalSubmission ? !SameId(item.GetRowText(), u"Innehållsförteckning")
                                     : SuitsReportKind(item.GetDocId(), closing.reportKind);
}

// The notes whose rows an abbreviated balance sheet merges, so that one note stands for them all.
bool IsMergedWhenAbbreviated(QStringView docId)
{
    return IsOneOfIds(docId, {u"S1330", u"S1340", u"S1350", u"S1360", u"S1370", u"S1380", u"S1390", u"S1410", u"S1420", u"S1430", u"S1440",
                              u"S1450", u"S1460", u"S1470", u"S1480", u"S1490", u"S1500", u"S1540", u"S1560"});
}

void MarkWithAncestors(CRepDiffRub& rubric)
{
    for (CRepDiffRub* marked = &rubric; marked; marked = marked->parent)
        marked->selected = true;
}

// Needed for rows at the deepest listed level: what lies below them has no row of its own, and so
// no tick that could mark it.
void MarkWithDescendants(CRepDiffRub& rubric)
{
    rubric.selected = true;
    for (CRepDiffRub& child : rubric.children.All())
        MarkWithDescendants(child);
}

// As the dialog of the report's kind proposes it: a sole trader closes the year with an årsbokslut under every rule set.
ReportKind UsualReportKind(const ClosingSettings& closing, CompanyType company)
{
    // Tested first, so an interim closing gets an interim report whatever its rule set or company
    // type.
    if (closing.closingKind == ClosingKind::Interim)
        return ReportKind::InterimReport;
    return closing.framework == RuleSet::K2AnnualAccounts || company == CompanyType::SoleTrader ? ReportKind::AnnualAccounts
                                                                                                : ReportKind::AnnualReport;
}

} // namespace

const QString& CArSItem::GetName() const
{
    return rubric->templateRubric.name;
}

const QString& CArSItem::GetDocId() const
{
    return rubric->templateRubric.docId;
}

QString CArSItem::GetRowText() const
{
    constexpr int blanksPerLevel = 6;
    // Depth 1 has no indent; depth 3 gets a no-break space and 12 blanks before the name.
    return depth > 1 ? QChar(QChar::Nbsp) + QString((depth - 1) * blanksPerLevel, u' ') + GetName() : GetName();
}

CArSTree::CArSTree(CReportCtrl& report, Ticks ticks) : ctrl(report), closing(report.GetBooks().closing)
{
    for (CRepDiffRub& rubric : ctrl.Compare().Rows())
        AddRecursive(rubric, 1);
    if (ticks == Ticks::Proposed)
        TickProposed();
}

// A rubric that does not suit the rule set takes its whole branch with it. One that suits it but
// is not offered only loses its own row, and its children are still tried at their own depth.
// Adding the parent before its children gives the order that TickSubDocuments and TickParents
// need.
void CArSTree::AddRecursive(CRepDiffRub& rubric, int depth)
{
    if (!SuitsRuleSet(rubric, closing.framework))
        return;
    if (const CArSItem item{&rubric, depth, rubric.exists}; IsOffered(item, closing))
        rows.append(item);
    for (CRepDiffRub& child : rubric.children.All())
        AddRecursive(child, depth + 1);
}

void CArSTree::TickProposed()
{
    // Points into rows, so the list must not grow while it is in use. If both ids are listed, the
    // later row is taken; if neither is, each proposed note keeps its own tick.
    CArSItem* mergedNote = nullptr;
    if (closing.balanceSheetType == BalanceSheetType::Abbreviated)
        for (CArSItem& item : rows)
            if (IsOneOfIds(item.GetDocId(), {u"S7001", u"S7000"}))
                mergedNote = &item;

    DocumentProposal proposal(ctrl.GetBooks());
    // Only sets ticks, so documents that exist stay ticked. In an abbreviated balance sheet a
    // proposed S1330 ticks the merged note instead of itself, and several such notes end in that
    // one tick.
    for (CArSItem& item : rows)
        if (proposal.Proposes(item.rubric->templateRubric, item.depth))
            (mergedNote && IsMergedWhenAbbreviated(item.GetDocId()) ? *mergedNote : item).checked = true;
}

bool CArSTree::IsDocumentChecked(QStringView docId) const
{
    return std::ranges::any_of(rows, [docId](const CArSItem& item) { return item.checked && SameId(item.GetDocId(), docId); });
}

bool CArSTree::CanChangeReport() const
{
    const CBaseBokfData& data = ctrl.GetBooks().closing;
    return data.isOpen && !data.IsLocked(LockScope::AnnualReport);
}

// All refusals come before the first change, so that the rows are as they were when false is
// returned.
bool CArSTree::SetChecked(int row, bool checked)
{
    if (row < 0 || row >= rows.size())
        return false;
    CArSItem& item = rows[row];
    if (!CanChangeReport() || item.rubric->exists) {
        PMessageBoxInfo(u"Du kan inte ta bort skapade standarddokument i dialogen.");
        return false;
    }
    // Only a digital submission holds on to its mandatory documents; otherwise they can be
    // unticked like others.
    if (!checked && closing.digitalSubmission && IsMandatoryDocument(item.GetDocId(), closing)) {
        Beep();
        InfoBox(u"Dokumentet är obligatoriskt och får inte tas bort.");
        return false;
    }

    item.checked = checked;
    // The sub-documents of these are chosen one by one.
    if (!checked || !IsOneOfIds(item.GetDocId(), {u"s1370", u"s1390", u"s1410"}))
        TickSubDocuments(row, checked);
    if (checked)
        TickParents(row);
    return true;
}

// Unlike SetChecked it asks no questions and leaves the sub-documents alone, so the caller must
// choose those itself.
bool CArSTree::MarkChosen(int row)
{
    if (row < 0 || row >= rows.size())
        return false;
    rows[row].checked = true;
    TickParents(row);
    return true;
}

int CArSTree::FindRowByDocId(QStringView docId) const
{
    // An empty id names no document, and must not find a row that happens to have none.
    if (docId.isEmpty())
        return -1;
    const auto found = std::ranges::find_if(rows, [docId](const CArSItem& item) { return SameId(item.GetDocId(), docId); });
    return found == rows.end() ? -1 : int(found - rows.begin());
}

void CArSTree::TickSubDocuments(int row, bool checked)
{
    // The branch ends at the first row that is not deeper. With the depths 1, 2, 3, 2, the second
    // row reaches the third but not the fourth.
    for (int below = row + 1; below < rows.size() && rows[below].depth > rows[row].depth; ++below)
        rows[below].checked = checked;
}

void CArSTree::TickParents(int row)
{
    // The limit sinks with each parent found, so siblings on the way up are passed over. With the
    // depths 1, 2, 2, 3, starting from the last row, the third and the first are ticked but not
    // the second.
    for (int depth = rows[row].depth; row >= 0; --row) {
        if (rows[row].depth < depth) {
            depth = rows[row].depth;
            rows[row].checked = true;
        }
    }
}

bool CArSTree::CreateMarkedDocuments()
{
    // Comes before any marking, so a refusal leaves the comparison as it was.
    if (IsDigitalK3Report(closing) && IsDocumentChecked(u"Resultatdisposition_Not") &&
        !IsDocumentChecked(u"Resultatdisposition_Forvaltningsberattelse")) {
        PMessageBoxInfo(u"\"Noten Resultatdisposition\" får inte skapas om inte \"Resultatdisposition\" finns");
        return false;
    }

    const WaitCursor wait;
    for (const CArSItem& item : std::as_const(rows))
        if (item.checked)
            (item.depth == deepestRow ? MarkWithDescendants : MarkWithAncestors)(*item.rubric);
    // With nothing ticked there is nothing to sync, and that still counts as success.
    if (std::ranges::any_of(rows, &CArSItem::checked))
        ctrl.SyncWithTemplate();
    return true;
}

void TakeUsualReportType(CReportCtrl& report)
{
    CBaseBokfData& closing = report.GetBooks().closing;
    // A closing carried over from another kind of closing keeps its choice of size, and has its kind of report decided anew.
    if (closing.reportTypeChosen && closing.reportKind != ReportKind::NotChosen)
        return;
    // A kind that is already set is kept even when the type was not marked as chosen; only a
    // missing one is worked out.
    if (closing.reportKind == ReportKind::NotChosen)
        closing.reportKind = UsualReportKind(closing, report.GetBooks().company.KundTyp);
    closing.reportTypeChosen = true;
    closing.SetModified();
}

// The kind must be settled before the tree is built, since its constructor lists and proposes by
// it. The last test is there because CreateMarkedDocuments also succeeds when nothing was ticked,
// which may leave no document.
bool CreateDefaultReport(CReportCtrl& report)
{
    TakeUsualReportType(report);
    return CArSTree(report, CArSTree::Ticks::Proposed).CreateMarkedDocuments() && report.GetDataDoc();
}

QStringList GetAuditDocumentValues(CReportDoc& doc, QStringView key)
{
    QStringList values;
    const auto isAuditDocument = [](CReportRub& rubric) { return IsOneOfIds(rubric.docId, {u"S4300", u"S4307", u"S4308"}); };
    const auto takeValue = [&](CReportRub&, CRepTabell& table) {
        for (const CRepTabellRad& row : table.Rows()) {
            if (SameId(row.GetKey(), key)) {
                values.append(row.GetCellText(1));
                // Leaves this table only, at its first matching row; the walk goes on to the next
                // table.
                return;
            }
        }
    };
    WalkReport(doc, {.rubric = isAuditDocument, .table = takeValue});
    return values;
}
