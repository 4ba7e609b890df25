/*
 * Holds a report table as owned columns and owned rows of cells, and keeps the two in step:
 * adding, inserting or deleting a column also changes the cells of the rows. Lookups check the
 * index first and answer with an empty value, so callers may ask for the heading row or a
 * neighbour outside the table. Edits go through the table so that it is marked modified, and new
 * columns and rows are given its marks as they are added. Cell texts pass a check for digital
 * submissions before the row stores them.
 */
#include "report/annual/model/RepTabell.h"

#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/ClosingSettings.h"
#include "report/annual/compute/Expression.h"

namespace {

// Only the number kinds are checked; a missing kind, as for an unknown column, accepts any text. A
// text enclosed in '#' passes without being evaluated, as "#SUM#" does; other texts must be a
// valid expression.
bool SuitsDigitalSubmission(const QString& text, std::optional<CellKind> kind)
{
    using enum CellKind;
    const bool needsNumber = kind == Number || kind == Amount || kind == Number0 || kind == Number1 || kind == Number2;
    return !needsNumber || (text.startsWith(u'#') && text.endsWith(u'#')) || !EvaluateExpression(text).IsInvalid();
}

} // namespace

CRepTabellKol::CRepTabellKol(CellKind columnKind, const QString& headingText, int columnWidth, const QString& yearText)
{
    kind = columnKind;
    heading = SplitMarkedText(headingText);
    width = columnWidth;
    year = yearText;
}

void CRepTabellKol::SetTypography(CReportElement& owner, const RepStyle& newStyle)
{
    style = newStyle;
    owner.SetModified();
}

// Columns come first: AppendColumn pads the rows that exist, so adding rows afterwards lets each
// copied row keep its own number of cells. Only the ColumnAttributes part of a column is passed
// on, so roundingDifferenceMark starts again at -1.
CRepTabell::CRepTabell(const CRepTabell& other) : CRepAltItem(other), TableAttributes(other)
{
    for (const CRepTabellKol& column : other.Columns())
        AppendColumn(column);
    for (const CRepTabellRad& row : other.Rows())
        AppendRow(std::make_unique<CRepTabellRad>(row));
}

// The columns are compared before the rows, so both tables have the same column count when sameRow
// uses this table's. A missing cell reads as empty and equals an empty one, and cells beyond the
// last column are not looked at. Years and the cells' own kinds make no difference.
bool CRepTabell::Equals(const CRepAltItem& other) const
{
    const auto sameColumn = [](const CRepTabellKol& a, const CRepTabellKol& b) {
        return a.kind == b.kind && a.width == b.width && a.heading == b.heading;
    };
    const auto sameRow = [this](const CRepTabellRad& a, const CRepTabellRad& b) {
        return std::ranges::all_of(std::views::iota(0, GetColumnCount()), [&](int column) {
            return a.GetCellText(column) == b.GetCellText(column) && a.GetCellEnglishText(column) == b.GetCellEnglishText(column);
        });
    };
    const auto* table = dynamic_cast<const CRepTabell*>(&other);
    return table && std::ranges::equal(Columns(), table->Columns(), sameColumn) && std::ranges::equal(Rows(), table->Rows(), sameRow);
}

// Reaches the columns and rows that are already there; those added later get the marks in the
// append and insert methods.
void CRepTabell::TrackIn(ReportContext& context)
{
    CRepAltItem::TrackIn(context);
    for (CRepTabellKol& column : Columns())
        PassMarksTo(column);
    for (CRepTabellRad& row : Rows())
        PassMarksTo(row);
}

// A change made directly in a column or row counts as a change of the table. Finding one marks the
// table itself too, so this question can alter its state.
bool CRepTabell::IsModified()
{
    if (CRepAltItem::IsModified())
        return true;
    if (std::ranges::none_of(Columns(), &CReportElement::IsModified) && std::ranges::none_of(Rows(), &CReportElement::IsModified))
        return false;
    MarkModified();
    return true;
}

void CRepTabell::SetTypography(CReportElement& owner, const RowProperties& properties)
{
    headingProperties = properties;
    owner.SetModified();
}

// An unknown column gives no kind rather than some default, which lets GetCellKind and the digital
// check tell it from a real one.
std::optional<CellKind> CRepTabell::GetColumnKind(int column) const
{
    return IsValidColumnIndex(column) ? std::optional(GetColumn(column)->kind) : std::nullopt;
}

QString CRepTabell::GetColumnHeading(int column, Language language) const
{
    return IsValidColumnIndex(column) ? GetColumn(column)->heading.In(language) : QString();
}

QString CRepTabell::GetColumnYear(int column) const
{
    return IsValidColumnIndex(column) ? GetColumn(column)->year : QString();
}

int CRepTabell::GetColumnWidth(int column) const
{
    return IsValidColumnIndex(column) ? GetColumn(column)->width : 0;
}

int CRepTabell::GetTotalWidth() const
{
    int total = 0;
    for (const CRepTabellKol& column : Columns())
        total += column.width;
    return total;
}

bool CRepTabell::HasElementNameColumn() const
{
    return IsValidColumnIndex(0) && !GetColumn(0)->tupleElementName.isEmpty();
}

// The marks are set before the caller writes its value, so setting a value equal to the old one
// also counts as a modification.
CRepTabellKol* CRepTabell::EditColumn(int column)
{
    CRepTabellKol* edited = GetColumn(column);
    if (edited) {
        edited->SetModified();
        SetModified();
    }
    return edited;
}

// Editing never changes the number of columns, so the validity of the index afterwards also tells
// whether the kind was set. The three setters below answer in the same way.
bool CRepTabell::SetColumnKind(int column, CellKind kind)
{
    if (CRepTabellKol* edited = EditColumn(column))
        edited->kind = kind;
    return IsValidColumnIndex(column);
}

bool CRepTabell::SetColumnHeading(int column, const QString& text, Language language)
{
    if (CRepTabellKol* edited = EditColumn(column))
        edited->heading.In(language) = text;
    return IsValidColumnIndex(column);
}

bool CRepTabell::SetColumnYear(int column, const QString& year)
{
    if (CRepTabellKol* edited = EditColumn(column))
        edited->year = year;
    return IsValidColumnIndex(column);
}

bool CRepTabell::SetColumnWidth(int column, int width)
{
    if (CRepTabellKol* edited = EditColumn(column))
        edited->width = width;
    return IsValidColumnIndex(column);
}

// The column must be in the list before EnsureCellsForColumns, which pads rows up to the current
// count: with a fourth column, a row of three cells gets one more, and a row that already has four
// is left alone.
CRepTabellKol& CRepTabell::AppendColumn(const ColumnAttributes& attributes)
{
    CRepTabellKol& added = columns.Append(std::make_unique<CRepTabellKol>(attributes));
    PassMarksTo(added);
    EnsureCellsForColumns();
    SetModified();
    return added;
}

// The cells are inserted while the column count is still the old one. An index out of range, such
// as 7 in a table of three columns, then becomes 3 for the cells, which is where the new column
// lands, even in a row that holds more cells than there are columns.
CRepTabellKol& CRepTabell::InsertColumn(int column, const ColumnAttributes& attributes)
{
    InsertCellInAllRows(IsValidColumnIndex(column) ? column : GetColumnCount());
    CRepTabellKol& added = columns.Insert(column, std::make_unique<CRepTabellKol>(attributes));
    PassMarksTo(added);
    SetModified();
    return added;
}

// Cells are removed only once the column was found, so a bad index leaves the rows untouched. A
// row too short to have the cell simply stays as it is.
bool CRepTabell::DeleteColumn(int column)
{
    if (!columns.Detach(column))
        return false;
    DeleteCellInAllRows(column);
    SetModified();
    return true;
}

bool CRepTabell::IsSumRow(int row) const
{
    return rows.IsValidIndex(row) && GetRow(row)->IsSumRow();
}

bool CRepTabell::IsPartSumRow(int row) const
{
    return rows.IsValidIndex(row) && GetRow(row)->IsPartSumRow();
}

bool CRepTabell::IsSubheadingRow(int row) const
{
    return rows.IsValidIndex(row) && GetRow(row)->subheading;
}

bool CRepTabell::IsSubSubheadingRow(int row) const
{
    return rows.IsValidIndex(row) && GetRow(row)->subSubheading;
}

// The subheading flag is required as well as one of the two element names; a row with the name
// alone does not count.
bool CRepTabell::IsInterestSubheadingRow(int row) const
{
    return IsSubheadingRow(row) &&
           IsOneOfIds(GetRow(row)->elementName, {u"ResultatOvrigaFinansiellaAnlaggningstillgangarRanteintakterAbstract",
                                                 u"OvrigaRanteintakterLiknandeResultatposterRanteintakterAbstract"});
}

// The row must not be null, and it gets its marks before the move, after which the pointer is
// empty. Its cells are taken as they are, without padding to the column count.
CRepTabellRad& CRepTabell::AppendRow(std::unique_ptr<CRepTabellRad> row)
{
    PassMarksTo(*row);
    SetModified();
    return rows.Append(std::move(row));
}

CRepTabellRad& CRepTabell::InsertRow(int row)
{
    CRepTabellRad& added = rows.Insert(row, std::make_unique<CRepTabellRad>(GetColumnCount()));
    PassMarksTo(added);
    SetModified();
    return added;
}

// Column 0 is left out, as it holds the caption. Elsewhere an empty cell is filled when the rows
// above and below both hold "#RADSUM#"; at the edge of the table the one neighbour decides. With
// "#RADSUM#" above and "100" below, the cell stays empty.
void CRepTabell::SumRowAsItsNeighbours(int row)
{
    CRepTabellRad* added = GetRow(row);
    const CRepTabellRad* above = GetRow(row - 1);
    const CRepTabellRad* below = GetRow(row + 1);
    if (!added || (!above && !below))
        return;
    const auto sumsItsRow = [](const CRepTabellRad* neighbour, int column) {
        return !neighbour || SameId(TrimmedView(neighbour->GetCellText(column)), rowSumMarker);
    };
    for (int column = 1; column < added->GetCellCount(); ++column)
        if (added->GetCellText(column).isEmpty() && sumsItsRow(above, column) && sumsItsRow(below, column)) {
            // The neighbour's cell exists here, since a missing one would have read as empty and
            // failed the comparison. Its whole text is copied, so the English side comes along.
            added->GetCell(column)->text = (above ? above : below)->GetCell(column)->text;
            added->SetModified();
            SetModified();
        }
}

bool CRepTabell::DeleteRow(int row)
{
    if (!rows.Detach(row))
        return false;
    SetModified();
    return true;
}

CRepTabellCell* CRepTabell::GetCell(int column, int row) const
{
    return rows.IsValidIndex(row) ? GetRow(row)->GetCell(column) : nullptr;
}

std::optional<CellKind> CRepTabell::GetCellKind(int column, int row) const
{
    const CRepTabellCell* cell = GetCell(column, row);
    return cell && cell->kind ? cell->kind : GetColumnKind(column);
}

QString CRepTabell::GetCellText(int column, int row) const
{
    return rows.IsValidIndex(row) ? GetRow(row)->GetCellText(column) : QString();
}

QString CRepTabell::GetCellEnglishText(int column, int row) const
{
    return rows.IsValidIndex(row) ? GetRow(row)->GetCellEnglishText(column) : QString();
}

QString CRepTabell::GetCellValue(int column, int row) const
{
    const CRepTabellCell* cell = GetCell(column, row);
    return cell ? cell->value : QString();
}

// The digital check comes before anything is stored, so a refused text leaves both the cell and
// the modified mark alone. The row may still refuse the text by its own rules.
bool CRepTabell::SetCellText(int column, int row, const QString& text, const ClosingSettings& closing)
{
    if (closing.digitalSubmission && !SuitsDigitalSubmission(text, GetCellKind(column, row)))
        return false;
    if (!rows.IsValidIndex(row) || !GetRow(row)->SetCellText(column, text, closing))
        return false;
    SetModified();
    return true;
}

// The old texts are judged before SetCellText replaces them. In an amount cell with "100" on both
// sides, typing "250" gives "250" on both, while typing words empties the English side. In a text
// column the English side follows only if it equalled the Swedish, and an English side that was
// empty is not filled by this step.
bool CRepTabell::SetCellTextInBothLanguages(int column, int row, const QString& text, const ClosingSettings& closing)
{
    const CRepTabellCell* cell = GetCell(column, row);
    const QString english = cell ? cell->text.english : QString();
    const bool englishFollows =
        !english.isEmpty() && (english == GetCellText(column, row) ||
                               (GetCellKind(column, row) != CellKind::Text && (english.contains(u'#') || IsNumberText(english))));
    if (!SetCellText(column, row, text, closing))
        return false;
    // Words typed there are no English: that side waits for its translation, as the translation check asks for it.
    if (englishFollows)
        SetCellEnglishText(column, row, text.contains(u'#') || IsNumberText(text) ? text : QString());
    return true;
}

bool CRepTabell::SetCellEnglishText(int column, int row, const QString& text)
{
    if (!rows.IsValidIndex(row) || !GetRow(row)->SetCellEnglishText(column, text))
        return false;
    SetModified();
    return true;
}

// Rows only grow here; cells beyond the column count are kept.
void CRepTabell::EnsureCellsForColumns()
{
    for (CRepTabellRad& row : Rows())
        row.EnsureCells(GetColumnCount());
}

void CRepTabell::InsertCellInAllRows(int column)
{
    for (CRepTabellRad& row : Rows())
        row.InsertCell(column);
}

void CRepTabell::DeleteCellInAllRows(int column)
{
    for (CRepTabellRad& row : Rows())
        row.DeleteCellAt(column);
}
