/*
 * Edits a table's column definitions in a working copy that is later written into the table. The
 * constructor copies each column with its index as source; cell edits, inserts, deletes and count
 * changes then touch only the list. The list may be longer than the count: rows from the count on
 * are hidden but kept. ApplyColumnDefinitions uses the sources to carry cells along, so it needs
 * the same table, with its columns unchanged since the copy.
 */
#include "report/ui/ArDefAltGrid.h"

#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/Wildcard.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "closing/model/ClosingSettings.h"
#include "report/annual/compute/TableComputation.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/print/TableLayout.h"

#include <QKeyEvent>
#include <QTimer>

namespace {

// In the order of the kind list. Sums show as their kind.
constexpr CellKind listedKinds[] = {CellKind::Text,   CellKind::Number,     CellKind::Number0, CellKind::Number1,    CellKind::Number2,
                                    CellKind::Amount, CellKind::NumberText, CellKind::NoteRef, CellKind::ChoiceList, CellKind::Date};

CellKind ShownKind(CellKind kind)
{
    return kind == CellKind::NumberSum ? CellKind::Number : kind == CellKind::AmountSum ? CellKind::Amount : kind;
}

// An empty text means no year, and case is ignored; SetCellText stores the year as typed, not in
// the list's spelling.
bool IsYearText(QStringView text)
{
    return text.isEmpty() ||
           std::ranges::any_of(columnYearTexts, [text](QStringView year) { return year.compare(text, Qt::CaseInsensitive) == 0; });
}

} // namespace

// The settings are held by reference and must outlive the grid. The four cells stand in the order
// of the Column enum.
CArDefAltGrid::CArDefAltGrid(const CRepTabell& table, const ClosingSettings& closing)
    : CPGridData({{u"Kolumnrubrik", TypeId::Text, 0, ::GridColumn::Editable, CellControl::DialogCombo},
                  {u"År", TypeId::Text, 22, ::GridColumn::Editable, CellControl::ComboList},
                  {u"Typ", TypeId::Text, 28, ::GridColumn::Editable, CellControl::ComboList},
                  {u"Bredd(%)", TypeId::Int, 14, ::GridColumn::Editable}}),
      closing(closing)
{
    // As the table that it defines.
    alternateShading = false;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const CRepTabellKol& source = *table.GetColumn(column);
        definitions.append({source.heading.swedish, source.year, source.kind, source.width, column});
    }
    count = int(definitions.size());
    DistributeWidths();
}

QStringList CArDefAltGrid::GetColumnTitles()
{
    return {QStringLiteral("Kolumnrubrik"), QStringLiteral("År"), QStringLiteral("Typ"), QStringLiteral("Bredd(%)")};
}

QStringList CArDefAltGrid::GetKindNames()
{
    QStringList names;
    for (const CellKind kind : listedKinds)
        names << GetCellKindCaption(kind);
    return names;
}

QString CArDefAltGrid::GetKindName(CellKind kind)
{
    // Looked up by the shown kind, so NumberSum passes as Number; a kind outside the list gives an
    // empty name.
    return std::ranges::find(listedKinds, ShownKind(kind)) != std::end(listedKinds) ? GetCellKindCaption(kind) : QString();
}

CellKind CArDefAltGrid::GetKindOfName(QStringView name)
{
    const auto found = std::ranges::find_if(listedKinds, [name](CellKind kind) { return GetCellKindCaption(kind) == name; });
    return found != std::end(listedKinds) ? *found : CellKind::Text;
}

QString CArDefAltGrid::GetCellText(int row, int column) const
{
    if (row < 0 || row >= count)
        return {};
    const CArDefAltRad& definition = definitions[row];
    switch (column) {
    case HeadingColumn: return definition.heading;
    case YearColumn: return definition.year;
    case KindColumn: return GetKindName(definition.kind);
    case WidthColumn: return QString::number(definition.width);
    default: return {};
    }
}

bool CArDefAltGrid::SetCellText(int row, int column, const QString& text)
{
    if (closing.digitalSubmission) {
        PMessageBox(u"Ändringar i denna dialog får inte göras när digital inlämning är vald. ");
        return false;
    }
    if (row < 0 || row >= definitions.size())
        return false;
    CArDefAltRad& definition = definitions[row];
    switch (column) {
    case HeadingColumn: definition.heading = text; return true;
    case YearColumn:
        if (!IsYearText(text))
            return false;
        definition.year = text;
        return true;
    case KindColumn: {
        const CellKind kind = GetKindOfName(text);
        // Crossing between text and any other kind resets the width to 0, not set, before the
        // distribution below; going from Amount to Number keeps it.
        if ((kind == CellKind::Text) != (definition.kind == CellKind::Text))
            definition.width = 0;
        definition.kind = kind;
        break;
    }
    case WidthColumn: {
        // A width that does not read, such as "1.5" with a point, keeps the width that the column had, where it was read as 0.
        bool whole = false;
        // " 30 " reads as 30 and an empty text as 0, not set; "12.5" is refused and the old width
        // stays.
        const int width = text.trimmed().toInt(&whole);
        if (!whole && !text.trimmed().isEmpty()) {
            PMessageBoxWarning(InvalidNumberText());
            return false;
        }
        definition.width = width;
        break;
    }
    default: return false;
    }
    DistributeWidths();
    return true;
}

QString CArDefAltGrid::GetChoiceList(int, int column) const
{
    if (column == YearColumn) {
        QStringList years{QString()};
        for (const QStringView year : columnYearTexts)
            years << year.toString();
        return years.join(u"\r\n");
    }
    return column == KindColumn ? GetKindNames().join(u"\r\n") : QString();
}

bool CArDefAltGrid::ComboTextEntered(GridCell cell, CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    if (cell.col != HeadingColumn)
        return false;
    list.SetKeepsOwnOrder(true);
    for (const CompanyField& heading : presetHeadings) {
        const QString row = heading.label + u'\t' + heading.value;
        if (fill == ComboFill::WholeList || ColumnTextMatchesPattern(row, filter))
            list.AddItemWithData(row, heading.label);
    }
    return true;
}

QString CArDefAltGrid::ComboQueryText(GridCell cell) const
{
    return cell.col == HeadingColumn ? QStringLiteral("Förinställda kolumnrubriker\tGranskningstext") : QString();
}

CellKind CArDefAltGrid::GetLastKind() const
{
    // Taken from the whole list, so a hidden definition behind the count can decide the kind of a
    // new column.
    return definitions.isEmpty() ? CellKind::Text : definitions.back().kind;
}

CArDefAltRad CArDefAltGrid::NewDefinition() const
{
    return {.kind = GetLastKind()};
}

// Lowering hides the last definitions instead of erasing them. With four definitions, going to 3
// and then to 5 brings the fourth back with its heading, year, kind and source, and appends a
// fifth of the last kind.
void CArDefAltGrid::SetColumnCount(int columns)
{
    columns = std::max(columns, 0);
    if (columns < count) {
        // Text widths are cleared, hidden ones included, so that they enter the distribution as
        // not set, while the other kinds enter with the widths they had.
        for (CArDefAltRad& definition : definitions)
            if (definition.kind == CellKind::Text)
                definition.width = 0;
    } else {
        // A returning definition still holds its share from an earlier distribution, made for
        // another set of shown columns.
        for (qsizetype row = count; row < definitions.size(); ++row)
            definitions[row].width = 0;
    }
    count = columns;
    while (definitions.size() < count)
        definitions.append(NewDefinition());
    DistributeWidths();
    InvalidateGrid();
}

void CArDefAltGrid::InsertColumn(int row)
{
    // Comes before the list shifts, while the row numbers of the grid and the list still agree.
    ValidateCurrentCell();
    // The clamp to the count puts the new column among the shown ones or right after them, never
    // among the hidden.
    definitions.insert(std::clamp(row, 0, count), NewDefinition());
    ++count;
    DistributeWidths();
    InvalidateGrid();
}

bool CArDefAltGrid::DeleteColumn(int row)
{
    if (count <= 1 || row < 0 || row >= count)
        return false;
    ValidateCurrentCell();
    // It stays behind the shown ones, as a lowered count keeps them.
    definitions.move(row, definitions.size() - 1);
    // With A B C shown and D hidden, deleting A leaves B C shown and D A hidden, so raising the
    // count brings back D first.
    SetColumnCount(count - 1);
    return true;
}

bool CArDefAltGrid::FilterKey(const QKeyEvent& event)
{
    const bool insert = event.key() == Qt::Key_Insert;
    CPGrid* view = GetGrid();
    if (event.modifiers() != Qt::ControlModifier || (!insert && event.key() != Qt::Key_Delete) || !view || !view->Host())
        return CPGridData::FilterKey(event);
    // After the key, so that a cell being typed into is stored first.
    QTimer::singleShot(0, view, [view, id = insert ? Cmd::InsertRow : Cmd::DeleteRow] {
        // The host is asked for again, since it may have gone before the timer fires; with the
        // view as context, the call is dropped if the view is destroyed first.
        if (CtrlHost* host = view->Host())
            host->OnCommand(id);
    });
    return true;
}

void CArDefAltGrid::BuildContextMenu(CRButtonMenu& menu, int, int)
{
    menu.AddCommand(u"&Skjut in rad ...\tCtrl+Ins", Cmd::InsertRow);
    menu.AddCommand(u"&Ta bort rad ...\tCtrl+Del", Cmd::DeleteRow, count > 1);
}

// The shown columns share the width; those kept behind a lowered count would otherwise take their part of it, and the table would
// print narrower than the page.
void CArDefAltGrid::DistributeWidths()
{
    const qsizetype shown = std::min<qsizetype>(count, definitions.size());
    std::vector<int> widths;
    std::vector<CellKind> kinds;
    widths.reserve(size_t(shown));
    kinds.reserve(size_t(shown));
    for (qsizetype row = 0; row < shown; ++row) {
        widths.push_back(definitions[row].width);
        kinds.push_back(definitions[row].kind);
    }
    DistributeColumnWidths(widths, kinds, closing);
    for (qsizetype row = 0; row < shown; ++row)
        definitions[row].width = widths[size_t(row)];
}

// The list target has one entry for each column the table has at the moment, so each insert and
// delete must change both. Columns A B C with sources 2, -1, 0 give target 2, -1, 0. B is deleted,
// leaving A C with 2, 0; C moves to the front, a new column goes in at 1, and A already stands at
// 2.
void ApplyColumnDefinitions(CRepTabell& table, const QList<CArDefAltRad>& definitions, int count)
{
    count = std::min(count, int(definitions.size()));
    // Where each of the table's present columns is to go, or -1.
    QList<int> target(table.GetColumnCount(), -1);
    // When two definitions name the same source, the first takes the column and the later one gets
    // a new, empty one.
    for (int place = 0; place < count; ++place)
        if (const int source = definitions[place].source; source >= 0 && source < target.size() && target[source] < 0)
            target[source] = place;

    // First the columns that no definition keeps go, with their cells, from the last.
    for (int column = table.GetColumnCount() - 1; column >= 0; --column)
        if (target[column] < 0) {
            table.DeleteColumn(column);
            target.removeAt(column);
        }
    // The kept ones are now in their old order; each definition then takes its column to its place, or a new one is made there.
    for (int place = 0; place < count; ++place) {
        const CArDefAltRad& definition = definitions[place];
        // The places before this one are already settled, so a kept column is found here or
        // further right.
        const qsizetype kept = target.indexOf(place);
        if (kept < 0) {
            ColumnAttributes attributes;
            attributes.kind = definition.kind;
            table.InsertColumn(place, attributes);
            target.insert(place, place);
        } else if (kept != place) {
            // Moving a column is taking its cells out and putting them in again at the place.
            std::vector<CRepTabellCell> cells;
            // A missing cell is stored as an empty one, so that the index in the list stays the
            // table's row.
            for (int row = 0; row < table.GetRowCount(); ++row)
                cells.push_back(table.GetCell(int(kept), row) ? *table.GetCell(int(kept), row) : CRepTabellCell());
            const ColumnAttributes attributes = *table.GetColumn(int(kept));
            table.DeleteColumn(int(kept));
            target.removeAt(kept);
            table.InsertColumn(place, attributes);
            target.insert(place, place);
            for (int row = 0; row < table.GetRowCount(); ++row)
                if (CRepTabellCell* cell = table.GetCell(place, row))
                    *cell = cells[size_t(row)];
        }
        // Done for moved, unmoved and new columns alike, so the definition's values replace those
        // carried along in the attributes.
        table.SetColumnHeading(place, definition.heading, Language::Swedish);
        table.SetColumnYear(place, definition.year);
        table.SetColumnKind(place, definition.kind);
        table.SetColumnWidth(place, definition.width);
    }
    table.SetModified();
}
