/*
 * Presents one report table as grid cells: grid row 0 holds the column headings, table row n is
 * grid row n + 1, and a last empty row takes a new one where the table may grow. Reading goes
 * through GetCellText, which formats a stored text by the kind of its cell. Writing goes through
 * SetCellText, which remembers the old state for undo and leaves the storing to StoreCellText;
 * undo comes back through the same entry with restoring set. The closing's settings and the
 * rubric's document id decide which cells are locked, and the signing section answers for some of
 * its cells itself. SetTable must come first, as it supplies the table, the column widths and the
 * note titles that the other methods use.
 */
#include "report/ui/AltGridData.h"

#include "Util/PUtil/controls/EditRules.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "report/annual/compute/TableComputation.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/TableLayout.h"
#include "report/ui/SigningSectionGrid.h"

#include <QScopedValueRollback>

#include <ranges>

using namespace Qt::StringLiterals;

namespace {

// The heading row and the row that takes a new one.
constexpr int headingRows = 1;
constexpr int appendRows = 1;
// A long heading of this document is broken after its dash.
constexpr QStringView brokenHeadingDoc = u"S4003";
constexpr int longHeading = 12;

// Breaks only where the dash is the exact middle of an odd length above 12. A heading of 13
// characters has its middle at index 6; with a dash there, the line break goes in at index 7.
QString BreakHeading(QString text)
{
    const qsizetype middle = text.size() / 2;
    if (text.size() > longHeading && text.size() % 2 == 1 && text[middle] == u'-')
        text.insert(middle + 1, QStringLiteral("\r\n"));
    return text;
}

// A number as the grid shows it: with one or two decimals in the columns that have them, when it has no more, else as few as it needs.
QString ShownNumber(const QString& text, CellKind kind)
{
    if (kind == CellKind::Text || kind == CellKind::NumberText || kind == CellKind::NoteRef || kind == CellKind::Date ||
        kind == CellKind::ChoiceList)
        return text;
    const CNum6 number = CNum6::FromText(text);
    // Amount columns may also hold words and formulas, and those are shown as they are stored.
    if (number.IsEmpty() || number.IsInvalid())
        return text;
    const qint64 millionths = number.Millionths();
    constexpr qint64 perTenth = 100'000;
    constexpr qint64 perHundredth = 10'000;
    // 12.5 is 12,500,000 millionths, which 100,000 divides evenly, so it is shown with one
    // decimal. 12.25 is 12,250,000, which it does not, so a Number1 cell falls through to the
    // trimmed form and no digit is lost.
    if (kind == CellKind::Number1 && millionths % perTenth == 0)
        return CNum1(number).ToText();
    if (kind == CellKind::Number2 && millionths % perHundredth == 0)
        return CNum2(number).ToText();
    return number.ToText(NumberMode::Trimmed);
}

// Declared ahead because GetRowCount needs it before the definition further down.
bool IsTupleSumRow(const CRepTabell& table, int tableRow);

} // namespace

void CAltGridData::SetTable(CReportRub* newRubric, CRepTabell* newTable, const CReportCtrl* report)
{
    // Without a report the note titles from an earlier call are kept.
    if (report)
        FillCombos(*report);
    // The remembered edit is about one table, so it is dropped when the rubric or table changes.
    // Setting the same pair again, as after a refresh, keeps it.
    if (newRubric != rubric || newTable != table)
        lastEdit.reset();
    rubric = newRubric;
    // A table without a rubric counts as no table. Methods that have found a table therefore use
    // the rubric without testing it; keep this rule when changing what is assigned here.
    table = newRubric ? newTable : nullptr;
    // Read from the settings when the first table arrives and then reused for later ones.
    if (table && !typography)
        typography = CArTypography::FromSettings();
    SetColumnLayout();
    InvalidateGrid();
}

void CAltGridData::SetColumnLayout()
{
    widths.clear();
    if (!table)
        return;
    std::vector<CellKind> kinds;
    for (int column = 0; column < table->GetColumnCount(); ++column) {
        widths.push_back(table->GetColumnWidth(column));
        kinds.push_back(table->GetColumnKind(column).value_or(CellKind::Text));
    }
    // Both lists are filled in column order, one entry per column, so that a width and a kind at
    // the same index belong together.
    DistributeColumnWidths(widths, kinds, rubric->GetContext().books.closing);
}

int CAltGridData::GetRowCount() const
{
    // The signing section's rows are counted from the closing and not from the table, so no row
    // for adding is offered there.
    if (table && IsSigningSection())
        return SigningSectionRows::Of(rubric->GetContext().books.closing).Count();
    if (!table)
        return 0;
    // A tuple table's sum stays last: rows are added above it.
    const int rows = table->GetRowCount();
    // With four rows and the sum last, the grid has 1 + 4 = 5 rows; without a sum it has 1 + 4 + 1
    // = 6. An empty tuple table still gets the row that starts it.
    const bool endsWithSum = IsTupleDocument() && rows > 0 && IsTupleSumRow(*table, rows - 1);
    return headingRows + rows + (endsWithSum ? 0 : appendRows);
}

bool CAltGridData::IsSigningSection() const
{
    if (!rubric)
        return false;
    const ClosingSettings& closing = rubric->GetContext().books.closing;
    return closing.digitalClosing && SameId(rubric->docId, GetSigningSectionDocId(closing));
}

int CAltGridData::GetColCount() const
{
    return table ? table->GetColumnCount() : 0;
}

int CAltGridData::GetColumnPercent(int col) const
{
    return col >= 0 && col < int(widths.size()) ? widths[size_t(col)] : 0;
}

QString CAltGridData::GetCellText(int row, int col, Language language) const
{
    if (!table)
        return {};
    // The signing section is asked first. An empty string from it is a valid answer; only a
    // missing value lets the stored text through.
    if (IsSigningSection())
        if (std::optional<QString> computed =
                GetSigningSectionText(rubric->GetContext().books.closing, rubric->PeekCurrentAlt(), row, col, language))
            return *computed;
    if (row == 0)
        return table->GetColumnHeading(col, language);
    const int tableRow = row - headingRows;
    // English texts are returned as stored, without the formatting of dates, notes and numbers
    // that follows.
    if (language == Language::English)
        return table->GetCellEnglishText(col, tableRow);
    const QString stored = table->GetCellText(col, tableRow);
    // The heading is already handled, so a missing kind here means the row for adding, which is
    // treated as plain text.
    switch (GetDataCellKind(row, col).value_or(CellKind::Text)) {
    case CellKind::Date: return NormalizedDateText(stored);
    // The cell stores the note's document id, and the user sees its title. NoteIdOf makes the
    // opposite change when the cell is stored.
    case CellKind::NoteRef: return NoteTitleOf(stored);
    default: break;
    }
    return ShownNumber(table->GetCellText(col, tableRow), table->GetCellKind(col, tableRow).value_or(CellKind::Text));
}

// The most particular name wins: the cell's own, then the row's, then the column's. A heading has
// no row data, so it gets the column's name.
QString CAltGridData::GetCellElementName(int row, int col) const
{
    const int tableRow = row - headingRows;
    const CRepTabellRad* rowData = table && tableRow >= 0 ? table->GetRow(tableRow) : nullptr;
    const CRepTabellCell* cell = rowData ? rowData->GetCell(col) : nullptr;
    if (cell && !cell->elementName.isEmpty())
        return cell->elementName;
    if (rowData && !rowData->elementName.isEmpty())
        return rowData->elementName;
    return table && table->IsValidColumnIndex(col) ? table->GetColumn(col)->xbrlElement : QString();
}

CArTextStyle CAltGridData::GetCellStyle(int row, int col) const
{
    CArTextStyle style;
    // The row for adding has no table row behind it and keeps the default style.
    if (!table || !typography || row < 0 || row >= headingRows + table->GetRowCount())
        return style;
    const int tableRow = row == 0 ? CRepTabell::headingRow : row - headingRows;
    // The style is built from the general to the particular: the row's kind of text, then the
    // row's own properties, then the cell's.
    typography->GetTextStyle(style, GetTableRowTextKind(*table, tableRow, rubric->GetContext().books.closing));
    style.ApplyRowProperties(*table, tableRow);
    style.ApplyCellProperties(*table, tableRow, col);
    return style;
}

namespace {

// The documents of a digital report whose tables stay free, and those whose first column is free in K3.
const QStringList freeTables = {u"S1900"_s, u"S1910"_s, u"S1920"_s, u"S5005"_s, u"S5010"_s, u"S1980"_s};
const QStringList freeFirstColumnK3 = {u"ForandringEgetKapitalAbstract"_s, u"MedelDisponeraAbstract"_s, u"ForslagDispositionAbstract"_s};
const QStringList tupleDocumentsK3 = {
    u"NotErsattningRevisorer"_s, u"NotOvrigaRorelsekostnader"_s, u"NotDerivatinstrument"_s,
    u"NotLangfristigaSkulder"_s, u"NotEventualforpliktelser"_s,  u"NotTillgangarAvsattningarSkulderAvserFleraPoster"_s,
    u"NotRattelseFel"_s};
// One more than the five letters of "Tuple", so that a name needs something in front of the
// suffix.
constexpr int shortestTupleName = 6;

bool ContainsNoCase(const QStringList& names, QStringView name)
{
    return std::ranges::any_of(names, [name](const QString& entry) { return CompareTextNoCase(entry, name) == 0; });
}

// The suffix counts under every rule set, the list of names only under K3, and neither without
// digital submission.
bool IsTupleDocument(const CReportRub& rubric, const ClosingSettings& closing)
{
    const QString& name = rubric.docId;
    return closing.digitalSubmission && ((name.size() >= shortestTupleName && name.endsWith(u"Tuple", Qt::CaseInsensitive)) ||
                                         (closing.framework == RuleSet::K3 && ContainsNoCase(tupleDocumentsK3, name)));
}

// A sum row is known by its caption in the first column. Two captions must match exactly, case
// included, and the third is a prefix; "Summa skulder" is thus an ordinary row.
bool IsTupleSumRow(const CRepTabell& table, int tableRow)
{
    const QString text = table.GetCellText(0, tableRow);
    return text == u"Summa" || text.startsWith(u"Summa specifikation uppskjuten", Qt::CaseInsensitive) ||
           text == u"Summa eventualförpliktelser";
}

} // namespace

bool CAltGridData::IsTupleDocument() const
{
    // The leading colons choose the free function; without them the member of the same name would
    // hide it.
    return rubric && ::IsTupleDocument(*rubric, rubric->GetContext().books.closing);
}

bool CAltGridData::IsFreeTable() const
{
    return rubric && ContainsNoCase(freeTables, rubric->docId);
}

bool CAltGridData::MayChangeRows(int row) const
{
    if (!rubric || !rubric->GetContext().books.closing.digitalSubmission)
        return true;
    // In a tuple table the rows may change except at a closing sum, which must stay last for
    // GetRowCount and StoreCellText to recognise it.
    if (IsTupleDocument())
        return !(table && row - headingRows == table->GetRowCount() - 1 && IsDigitalSumRow(row));
    return IsFreeTable();
}

// The tests run from whole tables down to the single cell, and the first that applies decides. The
// caller must have made sure of a table, and so of a rubric.
bool CAltGridData::IsLockedCell(int row, int col) const
{
    const ClosingSettings& closing = rubric->GetContext().books.closing;
    if (!closing.digitalSubmission && !IsSigningSection())
        return false;
    const bool tuple = IsTupleDocument();
    // This precedes the test for free tables, so the headings of a tuple table are locked in any
    // case.
    if (tuple && row == 0)
        return true;
    if (ContainsNoCase(freeTables, rubric->docId) ||
        (col == 0 && closing.framework == RuleSet::K3 && ContainsNoCase(freeFirstColumnK3, rubric->docId)))
        return false;
    const int tableRow = row - headingRows;
    const int rows = table->GetRowCount();
    // The heading and the row for adding are locked in tables that are not tuples. In a tuple
    // table the row for adding passes on, and the column's element decides.
    if (!tuple && (tableRow < 0 || tableRow >= rows))
        return true;
    if (tuple && rows > 0 && IsTupleSumRow(*table, rows - 1) && tableRow == rows - 1)
        return true;
    const CRepTabellRad* tableRowData = tableRow >= 0 ? table->GetRow(tableRow) : nullptr;
    const CRepTabellCell* cell = tableRowData ? tableRowData->GetCell(col) : nullptr;
    // A cell that holds a sum marker is filled by computation, so nothing may be typed over it.
    if (cell && (cell->text.swedish.compare(u"#SUM#", Qt::CaseInsensitive) == 0 ||
                 cell->text.swedish.compare(u"#DELSUM#", Qt::CaseInsensitive) == 0))
        return true;
    // The name is sought in the cell, the row and the column in turn. A row with its own name
    // locks its caption at once, while its other cells take over that name unless they have one.
    QString name = cell ? cell->elementName : QString();
    if (name.isEmpty() && tableRowData) {
        if (!tableRowData->elementName.isEmpty() && col == 0)
            return true;
        name = tableRowData->elementName;
    }
    if (name.isEmpty() && table->IsValidColumnIndex(col))
        name = table->GetColumn(col)->xbrlElement;
    // Without an element a value has nowhere to go in the digital report, and in XBRL an abstract
    // element carries no value.
    return name.isEmpty() || name.endsWith(u"Abstract");
}

bool CAltGridData::IsCellReadOnly(int row, int col) const
{
    if (!table || row < 0 || col < 0 || col >= GetColCount())
        return true;
    const ClosingSettings& closing = rubric->GetContext().books.closing;
    const CReportAlt* alt = rubric->PeekCurrentAlt();
    // Outside a digital closing only the labels of a keyed table are fixed, and none of the tests
    // below apply.
    if (!closing.digitalClosing)
        return IsKeyTableLabel(row, col);
    // An alternative with xbrlNoExport set is open in every cell, so this must come before the
    // locks.
    if (alt && alt->xbrlNoExport)
        return false;
    // These cells of the signing section are typed by the user, so they are let through before
    // IsLockedCell can lock them.
    if (IsSigningSection() && (IsDeviationCell(rubric->GetContext().books.closing, alt, row, col) ||
                               IsAuditDateCell(rubric->GetContext().books.closing, row, col)))
        return false;
    return IsLockedCell(row, col);
}

bool CAltGridData::FilterKey(const QKeyEvent& event)
{
    CPGrid* grid = GetGrid();
    if (!grid)
        return false;
    // Alt+Backspace is tested separately because Qt counts it as undo on Windows only.
    const bool undo = event.matches(QKeySequence::Undo) || (event.key() == Qt::Key_Backspace && event.modifiers() == Qt::AltModifier);
    // What is being typed goes first, through the grid's own undo; then the last stored cell.
    if (undo && !grid->IsEditorModified())
        return UndoLastEdit();
    return grid->UndoTypingOnEscape(event);
}

namespace {

// The pointer is only compared and never followed, so a remembered row may have left the table
// since.
int IndexOfRow(const CRepTabell& table, const CRepTabellRad* row)
{
    for (int index = 0; index < table.GetRowCount(); ++index)
        if (table.GetRow(index) == row)
            return index;
    return -1;
}

// A text in either language makes the row count as used.
bool IsEmptyRow(const CRepTabell& table, int row)
{
    for (int col = 0; col < table.GetColumnCount(); ++col)
        if (!table.GetCellText(col, row).isEmpty() || !table.GetCellEnglishText(col, row).isEmpty())
            return false;
    return true;
}

} // namespace

bool CAltGridData::UndoLastEdit()
{
    CPGrid* grid = GetGrid();
    if (!grid || !lastEdit || lastEdit->table != table)
        return false;
    // Taking the edit out first means that one found out of date below is forgotten, and that an
    // undone edit cannot be undone twice. Only a refusal by the grid puts it back.
    const StoredEdit edit = *std::exchange(lastEdit, std::nullopt);
    const int tableRow = edit.row ? IndexOfRow(*table, edit.row) : CRepTabell::headingRow;
    // A cell that was changed since in another way is not the user's last edit any more.
    if ((edit.row && tableRow < 0) || !table->IsValidColumnIndex(edit.col) ||
        (edit.row ? table->GetCellText(edit.col, tableRow) : table->GetColumnHeading(edit.col, Language::Swedish)) != edit.stored)
        return false;
    // SetCurrentText writes into the current cell, so the edited cell must become current first.
    if (!grid->SetCurrentCell(tableRow + headingRows, edit.col))
        return false;
    // The grid stores it as a typed text, so that the page is asked first and told after.
    const QScopedValueRollback whileRestoring(restoring, &edit);
    // A refused change, as in a locked report, keeps the edit to undo.
    if (!grid->SetCurrentText(edit.swedish))
        lastEdit = edit;
    return true;
}

// Reached from SetCellText while UndoLastEdit runs. Everything is taken from the remembered edit,
// because the grid passes on only the Swedish text.
bool CAltGridData::RestoreEdit(const StoredEdit& edit)
{
    const int tableRow = edit.row ? IndexOfRow(*table, edit.row) : CRepTabell::headingRow;
    if (edit.table != table || (edit.row && tableRow < 0))
        return false;
    if (edit.row) {
        // The caption must be read before it is overwritten, since FollowRenamedRow needs the name
        // that the formulas use now.
        const QString caption = table->GetCellText(0, tableRow);
        table->SetCellText(edit.col, tableRow, edit.swedish, rubric->GetContext().books.closing);
        // Typing stores the text in both languages, so the earlier English text has to be put back
        // separately.
        table->SetCellEnglishText(edit.col, tableRow, edit.english);
        // The formulas that followed the row to its new caption go back with it.
        if (edit.col == 0)
            table->FollowRenamedRow(tableRow, caption);
    } else {
        table->SetColumnHeading(edit.col, edit.swedish, Language::Swedish);
        table->SetColumnHeading(edit.col, edit.english, Language::English);
    }
    // The rows that storing the text added go with it, while nothing else was typed into them.
    for (const CRepTabellRad* added : std::views::reverse(edit.addedRows))
        if (const int index = IndexOfRow(*table, added); index >= 0 && IsEmptyRow(*table, index))
            table->DeleteRow(index);
    InvalidateGrid();
    return true;
}

// A table whose every row has a key, such as the signatures' place and date, is read by those keys: its headings and the captions of
// its first column are the template's, and only its values are typed.
bool CAltGridData::IsKeyTableLabel(int row, int col) const
{
    // The caller must have a table. One row without a key is enough to leave all headings and
    // captions open.
    const int rows = table->GetRowCount();
    if (rows == 0 || (row != 0 && col != 0))
        return false;
    for (int tableRow = 0; tableRow < rows; ++tableRow)
        if (const CRepTabellRad* data = table->GetRow(tableRow); !data || data->elementName.isEmpty())
            return false;
    return true;
}

std::optional<HorizontalAlign> CAltGridData::GetCellAlignment(int row, int col) const
{
    if (!table || row == 0)
        return HorizontalAlign::Left;
    const CellKind kind = table->GetCellKind(col, row - headingRows).value_or(CellKind::Text);
    return GetColumnKindAlignment(kind);
}

// An amount column's cells also take words and formulas, so their editor takes text.
bool CAltGridData::PastesOneNumber(int row, int col) const
{
    return IsNumberKind(GetDataCellKind(row, col));
}

bool CAltGridData::SetCellText(int row, int col, const QString& text, Language language)
{
    // During an undo the text passed in is not used; the remembered edit holds both languages and
    // the added rows.
    if (restoring)
        return RestoreEdit(*restoring);
    // English texts, the signing section and cells out of range are stored without being
    // remembered, and lastEdit keeps the edit before them.
    if (!table || row < 0 || col < 0 || col >= GetColCount() || language != Language::Swedish || IsSigningSection())
        return StoreCellText(row, col, text, language);
    const int tableRow = row - headingRows;
    // The old texts must be copied before StoreCellText replaces them.
    StoredEdit edit{.table = table,
                    .col = col,
                    .swedish = row == 0 ? table->GetColumnHeading(col, Language::Swedish) : table->GetCellText(col, tableRow),
                    .english = row == 0 ? table->GetColumnHeading(col, Language::English) : table->GetCellEnglishText(col, tableRow)};
    // The rows themselves are noted and not just their number, because storing may add one at the
    // end or insert one above a sum.
    std::vector<const CRepTabellRad*> rowsBefore;
    rowsBefore.reserve(size_t(table->GetRowCount()));
    for (int index = 0; index < table->GetRowCount(); ++index)
        rowsBefore.push_back(table->GetRow(index));
    if (!StoreCellText(row, col, text, language))
        return false;
    // The row is looked up only now, because typing in the last grid row creates it.
    edit.row = row == 0 ? nullptr : table->GetRow(tableRow);
    // Read back and not taken from the typed text, as storing may change it: a date is rewritten
    // and a note title becomes an id. UndoLastEdit compares the cell with this value to see
    // whether it has changed since.
    edit.stored = row == 0 ? table->GetColumnHeading(col, Language::Swedish) : table->GetCellText(col, tableRow);
    for (int index = 0; index < table->GetRowCount(); ++index)
        if (std::ranges::find(rowsBefore, table->GetRow(index)) == rowsBefore.end())
            edit.addedRows.push_back(table->GetRow(index));
    lastEdit = std::move(edit);
    return true;
}

bool CAltGridData::StoreCellText(int row, int col, const QString& text, Language language)
{
    if (!table || row < 0 || col < 0 || col >= GetColCount())
        return false;
    CBaseBokfData& closing = rubric->GetContext().books.closing;
    if (IsSigningSection() && (IsDeviationCell(closing, rubric->PeekCurrentAlt(), row, col) || IsAuditDateCell(closing, row, col)))
        return StoreSigningSectionText(closing, rubric->PeekCurrentAlt(), row, col, text);
    // English texts skip everything below: no rows are added, and dates and note titles are not
    // converted.
    if (language == Language::English)
        return row == 0 ? table->SetColumnHeading(col, text, Language::English) : table->SetCellEnglishText(col, row - headingRows, text);
    if (row == 0) {
        const QString heading = SameId(rubric->docId, brokenHeadingDoc) ? BreakHeading(text) : text;
        return table->SetColumnHeading(col, heading, Language::Swedish);
    }
    const int tableRow = row - headingRows;
    // The signing section never grows by typing, so this must come before the append.
    if (tableRow >= table->GetRowCount() && IsSigningSection())
        return false;
    // With three rows the row for adding is table row 3, and one append makes that index valid for
    // the rest of the method.
    if (tableRow >= table->GetRowCount()) {
        table->AppendRow();
        InvalidateGrid();
    }
    const int rows = table->GetRowCount();
    // Typing in the last row above the sum makes a new empty row there. With four rows the sum is
    // row 3; typing in row 2 inserts a row at 3 and the sum becomes row 4.
    if (IsTupleDocument() && rows > 1 && IsTupleSumRow(*table, rows - 1) && tableRow == rows - 2) {
        table->InsertRow(rows - 1);
        InvalidateGrid();
    }
    switch (GetDataCellKind(row, col).value_or(CellKind::Text)) {
    case CellKind::Date: return SetDateCellText(tableRow, col, text);
    case CellKind::NoteRef: return table->SetCellText(col, tableRow, NoteIdOf(text), closing);
    default: break;
    }
    // The sum markers are the template's, and cannot be typed in a digital report.
    const bool marker = text.compare(u"#SUM#", Qt::CaseInsensitive) == 0 || text.compare(u"#DELSUM#", Qt::CaseInsensitive) == 0;
    // The old caption is kept from before the store, since the formulas are moved from it to the
    // new one afterwards.
    const QString caption = col == 0 ? table->GetCellText(0, tableRow) : QString();
    // Asked before anything is stored, so a refused caption leaves the row and its formulas as
    // they were.
    if (col == 0 && !MayTakeCaption(tableRow, text)) {
        KeepRefusedText();
        return false;
    }
    // A sum marker typed in a digital submission is not refused but stored as an empty text.
    if (!table->SetCellTextInBothLanguages(col, tableRow, closing.digitalSubmission && marker ? QString() : text, closing))
        return false;
    // The note's formulas find a row by its caption, as the opening cost the opening revaluations: a new name keeps them computing.
    if (col == 0)
        table->FollowRenamedRow(tableRow, caption);
    return true;
}

// Changes nothing in the table: CheckCaptionChange judges the new text, and the user is told why
// it cannot be used.
bool CAltGridData::MayTakeCaption(int tableRow, const QString& text) const
{
    const QString caption = Trimmed(table->GetCellText(0, tableRow));
    switch (table->CheckCaptionChange(tableRow, text)) {
    case CaptionChange::Allowed: return true;
    case CaptionChange::LosesReferences:
        PMessageBox(u"Tabellens formler räknar med raden \"%1\" och hittar den på dess text, som därför inte har ändrats. Ge raden "
                    u"en text som ingen annan rad i tabellen har och som inte innehåller [, ] eller #."_s.arg(caption),
                    u"OK", BoxIcon::Warning);
        return false;
    case CaptionChange::TakesReferences:
        PMessageBox(u"Tabellens formler räknar med raden \"%1\" längre ned och hittar den på dess text. Ge den här raden en annan "
                    u"text."_s.arg(Trimmed(text)),
                    u"OK", BoxIcon::Warning);
        return false;
    }
    return true;
}

// No value for the heading and the row for adding. Callers turn that into text, so both are edited
// as plain text cells.
std::optional<CellKind> CAltGridData::GetDataCellKind(int row, int col) const
{
    if (!table || row < headingRows || row - headingRows >= table->GetRowCount())
        return std::nullopt;
    return table->GetCellKind(col, row - headingRows);
}

CellControl CAltGridData::GetCellControl(int row, int col) const
{
    // Combo is given to deviation cells alone, and GetChoiceList relies on that to pick their
    // sentences. Another use of it here would need a change there.
    if (table && IsSigningSection() && IsDeviationCell(rubric->GetContext().books.closing, rubric->PeekCurrentAlt(), row, col))
        return CellControl::Combo;
    switch (GetDataCellKind(row, col).value_or(CellKind::Text)) {
    case CellKind::Date: return CellControl::Date;
    case CellKind::NoteRef:
    case CellKind::ChoiceList: return CellControl::ComboList;
    default: return CellControl::Edit;
    }
}

bool CAltGridData::SetDateCellText(int tableRow, int col, const QString& text)
{
    const QString trimmed = Trimmed(text);
    const CPDate date(trimmed);
    // An empty text is allowed and clears the cell; only a text that gives no date is refused.
    if (!trimmed.isEmpty() && !date.HasDate()) {
        PMessageBox(u"Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.", u"OK", BoxIcon::Warning);
        return false;
    }
    // Stored with the full year however it was typed, so that the column keeps one form.
    return table->SetCellText(col, tableRow, trimmed.isEmpty() ? QString() : date.ToStringFullYear(), rubric->GetContext().books.closing);
}

void CAltGridData::FillCombos(const CReportCtrl& report)
{
    noteChoices = GetNoteChoices(report);
}

// An id that is missing from the list shows as an empty cell, while the stored id remains.
QString CAltGridData::NoteTitleOf(const QString& docId) const
{
    if (docId.isEmpty())
        return {};
    for (const NoteChoice& choice : noteChoices)
        if (SameId(choice.docId, docId))
            return choice.title;
    return {};
}

// The title must match exactly. Of two notes with the same title the first is taken, and an
// unknown title gives an empty id.
QString CAltGridData::NoteIdOf(const QString& title) const
{
    for (const NoteChoice& choice : noteChoices)
        if (choice.title == title)
            return choice.docId;
    return {};
}

QString CAltGridData::GetChoiceList(int row, int col) const
{
    if (GetCellControl(row, col) == CellControl::Combo)
        return GetDeviationSentences(rubric->GetContext().books.closing).join(u'\n');
    switch (GetDataCellKind(row, col).value_or(CellKind::Text)) {
    case CellKind::ChoiceList: return GetChoiceListOfDocument(col);
    case CellKind::NoteRef: {
        // The list starts with an empty line, so that the user can take a reference away.
        QStringList titles{QString()};
        for (const NoteChoice& choice : noteChoices)
            titles << choice.title;
        return titles.join(u'\n');
    }
    default: return {};
    }
}

namespace {

const QStringList securityKinds = {u"Företagsinteckningar"_s,
                                   u"Fastighetsinteckningar"_s,
                                   u"Tomträttsinteckningar"_s,
                                   u"Skeppsinteckningar"_s,
                                   u"Luftfartygsinteckningar"_s,
                                   u"Andra inteckningar"_s,
                                   u"Tillgångar med äganderättsförbehåll"_s,
                                   u"Transportfordon med äganderättsförbehåll"_s,
                                   u"Maskiner och inventarier med äganderättsförbehåll"_s,
                                   u"Aktier i dotterbolag"_s,
                                   u"Aktier i annat än dotterbolag"_s,
                                   u"Obligationer och andra värdepapper"_s,
                                   u"Värdepapper"_s,
                                   u"Belånade fordringar"_s,
                                   u"Kundfordringar"_s,
                                   u"Bankräkningar"_s,
                                   u"Spärrade bankmedel"_s,
                                   u"Varulager"_s,
                                   u"Andra ställda säkerheter"_s};

struct DocumentChoices {
    QStringList documents;
    int column; // of the table; -1: every column
    QStringList choices;
};

const std::vector<DocumentChoices>& ChoicesByDocument()
{
    // One entry may serve several documents, and one document may have several entries: the first
    // security table has its own choices for column 0 and for column 1, and none for the others.
    static const std::vector<DocumentChoices> table = {
        {{u"NotErsattningRevisorer"_s},
         -1,
         {u"Revisionsuppdrag"_s, u"Övriga tjänster"_s, u"Revsionsverksamhet utöver revsionsuppdraget"_s, u"Skatterådgivning"_s}},
        {{u"StalldaSakerheterEgnaSkulderAvsattningarTuple"_s},
         0,
         {u"Avsättning för pensioner"_s, u"Övriga skulder"_s, u"Checkräkningskredit"_s, u"Övriga avsättningar"_s,
          u"Övriga skulder till kreditinstitut"_s, u"Obligationslån"_s}},
        {{u"StalldaSakerheterEgnaSkulderAvsattningarTuple"_s}, 1, securityKinds},
        {{u"OvrigaStalldaSakerheterEgnaSkulderAvsattningarTuple"_s, u"StalldaSakerheterFormanKoncernIntresseGemensamtStyrdaForetagTuple"_s,
          u"StalldaSakerheterFormanAndraTuple"_s},
         -1,
         securityKinds},
        {{u"NotTillgangarAvsattningarSkulderAvserFleraPoster"_s}, -1, {u"Kortfristig"_s, u"Långfristig"_s}},
        {{u"UpplysningModerforetagTuple"_s}, -1, {u"Moderföretag i den största koncernen"_s, u"Moderföretag"_s}},
        {{u"OvrigaAvsattningar_Typ_0"_s, u"OvrigaAvsattningar_Typ_1"_s, u"OvrigaAvsattningar_Typ_2"_s, u"OvrigaAvsattningar_Typ_3"_s},
         -1,
         {u"Förlustkontrakt"_s, u"Andra övriga avsättningar"_s, u"Tvister"_s, u"Garantiåtaganden"_s, u"Omstruktureringsåtgärder"_s,
          u"Ersättning till anställda"_s}},
    };
    return table;
}

} // namespace

QString CAltGridData::GetChoiceListOfDocument(int col) const
{
    if (!rubric)
        return {};
    // The first match wins, so an entry for every column would hide a later one for a single
    // column of the same document.
    for (const DocumentChoices& entry : ChoicesByDocument())
        if ((entry.column < 0 || entry.column == col) && ContainsNoCase(entry.documents, rubric->docId))
            return entry.choices.join(u'\n');
    return {};
}

QString CAltGridData::GetCurrentElementName() const
{
    return rubric ? rubric->docId : QString();
}

QString CAltGridData::GetCurrentCellElementName() const
{
    const auto cell = GetCurrentCell();
    return cell ? GetCellElementName(cell->row, cell->col) : QString();
}

bool CAltGridData::HasContent() const
{
    return table && table->GetRowCount() >= 1 && table->GetColumnCount() >= 1;
}

// Looks at the caption of the given row wherever it stands; MayChangeRows itself adds the
// condition that it is the last.
bool CAltGridData::IsDigitalSumRow(int row) const
{
    return table && IsTupleDocument() && row >= headingRows && row - headingRows < table->GetRowCount() &&
           IsTupleSumRow(*table, row - headingRows);
}

namespace {
const QColor headingBack{0xD2, 0xD2, 0xD2};
// A digital report marks what may be typed into.
const QColor digitalHeadingBack{0xE3, 0xE3, 0xE3};
const QColor digitalEditableBack{0xFF, 0xFF, 0xE0};
const QColor readOnlyText{0x80, 0x80, 0x80};
} // namespace

bool CAltGridData::MarksEditableCells() const
{
    if (!rubric)
        return false;
    const ClosingSettings& closing = rubric->GetContext().books.closing;
    // Wider than the condition for locks in IsLockedCell: a digital K3 report gets the colours
    // even without digital submission.
    return closing.digitalSubmission || IsDigitalK3Report(closing);
}

QColor CAltGridData::GetCellBackColor(int row, int col) const
{
    if (row == 0 && table)
        return MarksEditableCells() ? digitalHeadingBack : headingBack;
    return CPGridData::GetCellBackColor(row, col);
}

QColor CAltGridData::GetEditableCellBackColor(int row, int col) const
{
    if (row == 0 && table)
        return MarksEditableCells() ? digitalHeadingBack : headingBack;
    // A cell marked as an error, and the current cell while the grid has focus, are left to the
    // base class so that their own colours are not covered.
    if (table && MarksEditableCells() && !IsCellMarkedError(row, col) && !(IsCurrentCell(row, col) && GridHasFocus()))
        return digitalEditableBack;
    return CPGridData::GetEditableCellBackColor(row, col);
}

QColor CAltGridData::GetCellTextColor(int row, int col) const
{
    // A digital report's fixed texts stay black, as they print.
    if (table && IsCellReadOnly(row, col) && !rubric->GetContext().books.closing.digitalSubmission)
        return readOnlyText;
    return CPGridData::GetCellTextColor(row, col);
}
