/*
 * Lets the user set an adjustment and a note number against the rows of the balance sheet and
 * shows the control values that follow. The balance, adjustment and control trees are read side by
 * side: one position names the same row in all three, and the balance grid keeps a list of the
 * positions it shows. A typed adjustment goes into the adjustment tree, after which the page
 * recalculates, renews the equity figures and marks the closing modified. Notes, signatories and
 * texts live in closingData.controlBalance, which the other grids edit in place through
 * references. The trees must be recalculated before the rows are chosen or the equity figures
 * shown.
 */
#include "closing/ui/checks/ControlBalanceDlg.h"

#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "closing/checks/CheckValues.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/BokfData.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

const QColor readOnlyColor(255, 255, 192);
// The limit belongs to the column, so it holds for a note's heading as well as for its text.
constexpr int noteTextLength = 10000;
constexpr auto balanceHeading = u"BALANSRÄKNING";
// The rows of equity take no adjustment, as the equity's follows from the others: a company's under its two headings, the owners' of a
// partnership, a sole trader and an årsbokslut right under "Eget kapital".
constexpr QStringView fixedEquityHeadings[] = {u"Bundet eget kapital", u"Fritt eget kapital", u"Eget kapital"};
constexpr QStringView associationNotice =
    u"En ekonomisk förening har ingen skyldighet att upprätta kontrollbalansräkning: den gäller "
    u"aktiebolag enligt 25 kap. aktiebolagslagen. Sidan kan ändå användas som underlag för styrelsen.";

// In whole kronor, half away from zero, as the control balance sheet prints and stores its amounts.
QString AmountCell(const StatementRow* row, bool shown)
{
    // A null row gives an empty cell, so callers pass on what GetRowAt returned without testing
    // it. An amount of 1234.50 is rounded to 1235 and one of -1234.50 to -1235.
    return row && shown ? TrimmedAmountText(CNum2(row->amount.current).Round(0)) : QString();
}

// Leaves account rows out of the grid, and also the top heading, which the column title already
// gives. The text is copied before its line breaks are removed, so a heading broken over two lines
// still matches and the tree's own text stays untouched.
bool IsCandidate(const StatementRow& row)
{
    return (row.kind == NodeKind::Root || row.kind == NodeKind::Folder || row.kind == NodeKind::Sum) &&
           QString(row.text).remove(u"\r\n"_s).compare(balanceHeading, Qt::CaseInsensitive) != 0;
}

} // namespace

// The columns must stand in the order of ColumnId, because the cell methods compare the column
// index with that enum.
CKontrollBalansBRGridData::CKontrollBalansBRGridData(CKontrollBalansDlg& page)
    : CPGridData({{u"", TypeId::Text, 44},
                  {u"Balansräkning\r\nNot 1", TypeId::Num2, 17},
                  {u"Justering", TypeId::Num2, 17, GridColumn::Editable},
                  GridColumn(u"Not", TypeId::Text, 5, GridColumn::Editable).Aligned(HorizontalAlign::Right),
                  {u"Kontroll-\r\nbalansräkning", TypeId::Num2, 17}}),
      page(page)
{}

// Tells whether the row at the position earns a place in the grid. The adjustments flag must be
// true when the tree is the adjustment tree: there an amount counts as soon as it is not empty, so
// an adjustment of zero also keeps its row, while in the balance tree a heading's amount must
// differ from zero.
bool CKontrollBalansBRGridData::IsUsed(const StatementTree& tree, int position, bool allRows, bool adjustments) const
{
    const StatementRow& row = *tree.GetAt(position);
    if (allRows || row.IsSubheadingOrHeadingRow())
        return true;
    if (adjustments && !row.intervals.isEmpty() && !row.amount.current.IsEmpty())
        return true;
    // A heading's amount need not come from the rows below it (the year's result before it is booked, a debt's debit balance among the
    // receivables); one that has an amount counts in the sums and so is shown.
    if (!adjustments && row.IsHeading() && !row.intervals.isEmpty() && IsNonZero(row.amount.current))
        return true;
    if (row.IsHeading()) {
        // The rows below a heading are those that follow it with a higher level; the first with
        // the same or a lower level ends the search. With levels 2, 3, 3, 2 the first row asks the
        // two at level 3 and stops at the last. A heading inside a heading is judged the same way
        // by the recursive call.
        for (int next = position + 1; next < tree.GetCount(); ++next) {
            if (tree.GetAt(next)->level <= row.level)
                return false;
            if (IsUsed(tree, next, allRows, adjustments))
                return true;
        }
        return true;
    }
    // The amount comes from the balance tree whichever tree was passed in, as the position is
    // common to them.
    if (row.IsAccountRow())
        return IsNonZero(page.Trees().balance.GetAt(position)->amount.current);
    return true;
}

// Chooses the visible rows anew from the current trees, without recalculating them.
void CKontrollBalansBRGridData::RebuildRows(bool allRows)
{
    // Has to come while positions still holds the old rows: SetCellText finds its tree row through
    // that list, and a text stored after the clearing would find none and be dropped.
    ValidateCurrentCell();
    positions.clear();
    const CKBBRHandler& trees = page.Trees();
    // The shortest tree sets the limit, so each position kept in the list can be read in all
    // three.
    const int count = std::min({trees.balance.GetCount(), trees.adjustment.GetCount(), trees.control.GetCount()});
    for (int position = 0; position < count; ++position) {
        const StatementRow& row = *trees.control.GetAt(position);
        if (!IsCandidate(row))
            continue;
        // One reason is enough: a note number, a use in the balance or a use in the adjustments. A
        // row with no balance but an adjustment of 500 therefore stays visible under the narrower
        // choice too.
        if (!page.ControlData().GetControlBalanceNoteNumber(row.id).isEmpty() || IsUsed(trees.balance, position, allRows, false) ||
            IsUsed(trees.adjustment, position, allRows, true))
            positions.push_back(position);
    }
    InvalidateGrid();
}

// Rows outside the list give noRow, for which the callers then get a null row from GetRowAt and
// handle it there.
int CKontrollBalansBRGridData::PositionOf(int row) const
{
    return row >= 0 && row < int(positions.size()) ? positions[size_t(row)] : CKBBRHandler::noRow;
}

QString CKontrollBalansBRGridData::GetCellText(int row, int col) const
{
    const int position = PositionOf(row);
    CKBBRHandler& trees = page.Trees();
    const StatementRow* shown = CKBBRHandler::GetRowAt(trees.balance, position);
    if (!shown)
        return {};
    // Sum rows show their amount even when it is zero; other rows need both account intervals and
    // an amount other than zero, so plain headings stay blank.
    const bool amounts = shown->IsSumRow() || (!shown->intervals.isEmpty() && IsNonZero(shown->amount.current));
    switch (ColumnId(col)) {
    case Caption: {
        // A sum is drawn one step further out than its level, in line with the heading it closes:
        // a sum at level 3 gets 8 spaces, as a heading at level 2 does. The lower bound keeps a
        // sum at level 0 from a negative indent.
        const int indent = std::max(0, shown->IsSumRow() ? shown->level - 1 : shown->level);
        return QString(4 * indent, u' ') + InCompanyFormWords(page.Company(), shown->text).remove(u"\r\n"_s);
    }
    case Balance: return AmountCell(shown, amounts);
    case Adjustment: return AmountCell(CKBBRHandler::GetRowAt(trees.adjustment, position), true);
    case Note: return page.ControlData().GetControlBalanceNoteNumber(shown->id);
    // The control value also appears when only the adjustment cell has text, as on a row with a
    // zero balance and an adjustment of 500.
    case Control: return AmountCell(CKBBRHandler::GetRowAt(trees.control, position), amounts || !GetCellText(row, Adjustment).isEmpty());
    }
    return {};
}

// The same answer holds for the adjustment and the note number: a row without account intervals,
// or one right under a fixed equity heading, takes neither.
bool CKontrollBalansBRGridData::IsCellReadOnly(int row, int col) const
{
    if (col != Adjustment && col != Note)
        return true;
    const int position = PositionOf(row);
    const StatementTree& tree = page.Trees().adjustment;
    const StatementRow* adjusted = CKBBRHandler::GetRowAt(tree, position);
    if (!adjusted || adjusted->intervals.isEmpty())
        return true;
    // Only the parent that FindParentRow returns is compared, not headings further up.
    const StatementRow* parent = tree.FindParentRow(*adjusted);
    return parent && std::ranges::any_of(fixedEquityHeadings, [&](QStringView heading) { return parent->HasText(heading); });
}

bool CKontrollBalansBRGridData::IsCellBold(int row, int col) const
{
    const StatementRow* shown = CKBBRHandler::GetRowAt(page.Trees().balance, PositionOf(row));
    // Sums are bold one level deeper than headings, which matches their indent of one step less.
    return col == Caption && shown && (shown->level <= 1 || (shown->IsSumRow() && shown->level <= 2));
}

QColor CKontrollBalansBRGridData::GetCellBackColor(int, int) const
{
    return readOnlyColor;
}

// Returning true ends the edit, also when the row has no counterpart in the tree and nothing is
// stored; false is kept for a text that was refused.
bool CKontrollBalansBRGridData::SetCellText(int row, int col, const QString& text)
{
    const int position = PositionOf(row);
    StatementRow* adjusted = CKBBRHandler::GetRowAt(page.Trees().adjustment, position);
    if (!adjusted)
        return true;
    if (col == Note) {
        page.ControlData().SetControlBalanceNoteNumber(adjusted->id, text.trimmed());
    } else if (col == Adjustment) {
        // Blank text skips the parsing and leaves this amount as it was created, which is how the
        // user takes an adjustment away.
        CNum2E amount;
        // An adjustment that does not read keeps the one that the row held, the user is told why and corrects what was typed.
        if (!text.trimmed().isEmpty() && !amount.Parse(text)) {
            PMessageBoxWarning(InvalidNumberText());
            KeepRefusedText();
            return false;
        }
        // Whole kronor, as the file keeps it: the control values are at once what they are when the page is opened again.
        adjusted->amount.current = amount.Round(0);
        // Recalculate is told the position but not the amount, so the tree must hold the new
        // amount before this call.
        page.OnAdjustmentChanged(position);
        page.ControlData().SetControlBalanceAdjustment(adjusted->id, CNum2(amount));
    }
    return true;
}

CKontrollBalansNoterGridData::CKontrollBalansNoterGridData(CKontrollBalansData& data)
    : CPGridData({{u"Not", TypeId::Num0, 10},
                  GridColumn(u"Rubrik och text", TypeId::Text, 90, GridColumn::Editable).MaxLength(noteTextLength).MultiLine()}),
      data(data)
{}

QString CKontrollBalansNoterGridData::GetCellText(int row, int col) const
{
    // The test for a negative row is needed on its own, since -1 / 2 is 0 in C++ and would pass as
    // the first note.
    if (row < 0 || row / 2 >= data.notes.size())
        return {};
    const CNot& note = data.notes[row / 2];
    if (col == 0)
        return row % 2 == 0 ? note.number : QString();
    return row % 2 == 0 ? note.heading : note.text;
}

bool CKontrollBalansNoterGridData::SetCellText(int row, int col, const QString& text)
{
    // The number column is never written from here. In the text column an even row changes the
    // heading and an odd row the text: row 5 is the text of the note at index 2.
    if (col != 1 || row < 0 || row / 2 >= data.notes.size())
        return true;
    CNot& note = data.notes[row / 2];
    (row % 2 == 0 ? note.heading : note.text) = text;
    return true;
}

GridRange CKontrollBalansNoterGridData::GetCoveredRange(int row, int col) const
{
    // Both rows of a note give the same range, so its number stands in one merged cell: rows 4 and
    // 5 each answer with rows 4 to 5.
    if (col == 0)
        return {row - row % 2, 0, row - row % 2 + 1, 0};
    return CPGridData::GetCoveredRange(row, col);
}

QColor CKontrollBalansNoterGridData::GetCellBackColor(int, int) const
{
    return readOnlyColor;
}

// Serves both the board and the auditors. The list is held by reference, so edits reach the stored
// data at once and the list must outlive the grid.
CKontrollBalansUnderskrifterGridData::CKontrollBalansUnderskrifterGridData(QList<CKontrollBalansStyrelseKontakt>& persons)
    : CPGridData({{u"Namn", TypeId::Text, 50, GridColumn::Editable}, {u"Roll", TypeId::Text, 50, GridColumn::Editable}}), persons(persons)
{}

QString CKontrollBalansUnderskrifterGridData::GetCellText(int row, int col) const
{
    if (row < 0 || row >= persons.size())
        return {};
    return col == 0 ? persons[row].name : persons[row].role;
}

bool CKontrollBalansUnderskrifterGridData::SetCellText(int row, int col, const QString& text)
{
    if (row < 0 || row > persons.size())
        return true;
    // This is the empty row after the last person. Text typed there makes a new person, while
    // leaving it blank adds nothing.
    if (row == persons.size()) {
        if (text.isEmpty())
            return true;
        persons.append(CKontrollBalansStyrelseKontakt{});
    }
    // Taken after the append, which may move the list's elements and would leave an earlier
    // reference dangling.
    CKontrollBalansStyrelseKontakt& person = persons[row];
    (col == 0 ? person.name : person.role) = text;
    // Once name and role are both cleared the person goes, and those below move up one row. The
    // reference must not be used after the removal.
    if (person.IsEmpty())
        persons.removeAt(row);
    InvalidateGrid();
    return true;
}

CKontrollBalansDlg::CKontrollBalansDlg(QWidget* parent)
    : CVallkorBaseDialog(parent), parts(closingData), balanceRows(*this), notes(closingData.controlBalance),
      board(closingData.controlBalance.boardSignatories), auditors(closingData.controlBalance.auditors)
{
    // Only an empty page is filled by itself. Passing false skips the question and the lock check,
    // and leaves the closing unmarked, so merely opening the page does not count as a change.
    if (ControlData().ControlBalanceHasNoPersons())
        ImportControlBalancePersons(false);
    // The controls do not exist yet, so the equity row's position is kept for OnInitDialog to
    // show.
    equityPosition = Trees().Recalculate();
    commands.Add(CheckButton, [this] { CheckControlBalance(); });
    commands.Add(PreviewButton, [this] { ShowPreview(); });
}

CKontrollBalansDlg::~CKontrollBalansDlg() = default;

CKontrollBalansData& CKontrollBalansDlg::ControlData()
{
    return closingData.controlBalance;
}

const CKHAppData& CKontrollBalansDlg::Company() const
{
    return closingData.books.company;
}

HeaderButtons CKontrollBalansDlg::GetHeaderButtons() const
{
    return {{CheckButton, u"Kontrollera ... "_s, 10}, {PreviewButton, u"Förhandsgranska ... "_s}};
}

// The two totals are bound to no stored value and are filled by ShowEquityFigures. The notice for
// associations starts hidden until OnInitDialog has looked at the company form.
void CKontrollBalansDlg::Build()
{
    using namespace ui;
    SetTemplate(pageTemplate, u"Kontrollbalansräkning");
    CKontrollBalansData& data = ControlData();
    SetLayout(
        ui::Column{Label(u"{fss16b:Kontrollbalansräkning}"), Paragraph(associationNotice).Id(AssociationNotice).Hidden(),
                   Form{{u"Kontrollbalansräkning per:", Edit(Date, data.date)}}, Stretch(Grid(BalanceGrid, balanceRows).MinSize(80, 16), 3),
                   Row{Label(u"Urval:"), Radios({{AllRows, u"A&lla", 1}, {UsedRows, u"&Endast använda", 0}}, Qt::Horizontal), Spring()},
                   Form{{u"Summa justering:", Edit(TotalAdjustment, TypeId::Num0).ReadOnly()},
                        {u"Eget kapital enligt kontrollbalansräkningen:", Edit(ControlEquity, TypeId::Num0).ReadOnly()}},
                   Label(u"{fss16b:Noter}"), Stretch(Grid(NotesGrid, notes).MinSize(80, 8), 2), Label(u"{fss16b:Underskrifter styrelse}"),
                   Form{{u"Ort:", Edit(Place, data.place)}, {u"Datum:", Edit(SignatureDate, data.signatureDate)}},
                   Row{Button(ImportPersons, u"Hämta styrelse och revisor ... ", [this] { ImportControlBalancePersons(); }), Spring()},
                   Stretch(Grid(BoardGrid, board).MinSize(60, 5)), Label(u"{fss16b:Revisorspåteckning}"),
                   Labelled(u"Yttrande:", MultiLineEdit(Statement, data.statement, 3)),
                   Form{{u"Byråns namn(anges vid byråval):", Edit(FirmName, data.firmName)}}, Label(u"{fss16b:Underskrifter revisorer}"),
                   Stretch(Grid(AuditorGrid, auditors).MinSize(60, 4)), Info(InfoText, u"KontrollBalansDlg")});
}

void CKontrollBalansDlg::OnInitDialog()
{
    ShowItem(AssociationNotice, IsEconomicAssociation(Company()));
    if (auto* radio = GetItem<QAbstractButton>(ControlData().showAllRows ? AllRows : UsedRows))
        radio->setChecked(true);
    balanceRows.RebuildRows(ControlData().showAllRows);
    ShowEquityFigures(equityPosition);
}

// The order matters: the trees are set up, then calculated, and only then are the rows chosen, as
// that choice depends on the amounts and on positions in the new trees.
void CKontrollBalansDlg::Refresh()
{
    Trees().Init();
    equityPosition = Trees().Recalculate();
    balanceRows.RebuildRows(ControlData().showAllRows);
    ShowEquityFigures(equityPosition);
}

void CKontrollBalansDlg::SetAllRows(bool all)
{
    ControlData().showAllRows = all;
    balanceRows.RebuildRows(all);
}

// Either radio button leads to the same reading of AllRows. The choice of rows is stored but does
// not mark the closing modified, unlike the page's other controls.
void CKontrollBalansDlg::OnCtrlCommitted(int id)
{
    if (id == Date || id == SignatureDate)
        RefuseUnreadableDate(id, id == Date ? ControlData().date : ControlData().signatureDate);
    if (id == AllRows || id == UsedRows)
        SetAllRows(GetItem<QAbstractButton>(AllRows)->isChecked());
    else
        closingData.books.closing.SetModified();
}

void CKontrollBalansDlg::OnAdjustmentChanged(int position)
{
    equityPosition = Trees().Recalculate(position);
    ShowEquityFigures(equityPosition);
    // The cells are redrawn but the rows not chosen anew, so a row whose adjustment was just
    // cleared stays in place until the next RebuildRows.
    balanceRows.InvalidateGrid();
    closingData.books.closing.SetModified();
}

// The total adjustment is read from the equity row of the adjustment tree, not added up here.
// Without an equity row both fields keep what they show.
void CKontrollBalansDlg::ShowEquityFigures(int position)
{
    const StatementRow* adjusted = CKBBRHandler::GetRowAt(Trees().adjustment, position);
    const StatementRow* controlled = CKBBRHandler::GetRowAt(Trees().control, position);
    if (!adjusted || !controlled)
        return;
    SetItemText(TotalAdjustment, TrimmedAmountText(CNum2(adjusted->amount.current).Round(0)));
    SetItemText(ControlEquity, TrimmedAmountText(CNum2(controlled->amount.current).Round(0)));
}

void CKontrollBalansDlg::ImportControlBalancePersons(bool ask)
{
    CKontrollBalansData& data = ControlData();
    // The button replaces what the page holds: a locked closing is unlocked first, and one opened for reading keeps its persons.
    if (ask && !CheckLocked())
        return;
    if (ask && !data.ControlBalanceHasNoPersons() &&
        PMessageBoxWarning(u"Personerna som redan är inlagda kommer att tas bort vid import.\r\n\r\nVill du fortsätta importen?",
                           u"&Ja;&Nej", 1, 2) != 1)
        return;
    // The lists are emptied in place, as the two grids hold references to them.
    data.boardSignatories.clear();
    data.auditors.clear();
    const CStyrelseKontaktArray& contacts = closingData.books.company.Board;
    for (int index = 0; index < contacts.GetCount(); ++index) {
        const CStyrelseKontakt& contact = *contacts.GetAt(index);
        const int role = int(contact.role);
        // This is a range test on the enum's values, so it depends on the order in which BoardRole
        // declares its roles.
        const bool auditor = role >= int(BoardRole::AuthorisedAuditor) && role <= int(BoardRole::AccountingConsultant);
        // Those marked as signing the annual report are taken, and authorised and approved
        // auditors even without the mark. Other auditor roles need it, as board members do.
        if (contact.signsAnnualReport.GetValue() != 1 && role != int(BoardRole::AuthorisedAuditor) &&
            role != int(BoardRole::ApprovedAuditor))
            continue;
        // The title of managing director takes the place of the person's role text.
        const QString roleText = contact.HasFlag(BoardTask::ManagingDirector)
                                     ? u"Verkställande direktör"_s
                                     : contact.GetRoleText(CStyrelseKontakt::RoleText::WithTasks, Language::Swedish);
        (auditor ? data.auditors : data.boardSignatories).append(CKontrollBalansStyrelseKontakt{contact.GetFullName(), roleText});
    }
    board.InvalidateGrid();
    auditors.InvalidateGrid();
    if (ask)
        closingData.books.closing.SetModified();
}

void CKontrollBalansDlg::CheckControlBalance()
{
    CKontrollBalansChecks checks(closingData);
    checks.Run();
    QApplication::beep();
    if (checks.GetTexts().isEmpty())
        PMessageBoxInfo(u"Inga fel hittades.");
    else
        PMessageBoxWarning(Format(u"Följande hittades:\r\n\r\n%s", checks.GetText()));
}

// The parts are passed by reference, so the page previews the trees it has already recalculated.
void ShowControlBalancePreview(ControlBalanceParts& parts, QWidget* parent)
{
    PreviewEveryPage(MakeControlBalancePrintJob(parts), parent);
}

void CKontrollBalansDlg::ShowPreview()
{
    ShowControlBalancePreview(parts, this);
}
