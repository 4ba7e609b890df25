#include "closing/ui/accounts/KopplingsGridData.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/ui/accounts/KopplingDlg.h"

#include <QKeyEvent>

#include <limits>

namespace {
const QColor splitAccountColor(0x80, 0x80, 0x80);

MappingColumn ColumnOf(int col)
{
    return static_cast<MappingColumn>(col);
}
} // namespace

CKopplingsGridData::CKopplingsGridData(Books& books, const CKopplingsTabell& chart)
    : CPGridData({{u"Konto", TypeId::Text, 36},
                  GridColumn(u"D/K", TypeId::Text, 7).Aligned(HorizontalAlign::Center),
                  {u"Baskonto", TypeId::Text, 37, GridColumn::Editable, CellControl::Combo},
                  {u"Fältkod 1", TypeId::Text, 10, GridColumn::Editable, CellControl::Combo},
                  {u"Fältkod 2", TypeId::Text, 10, GridColumn::Editable, CellControl::Combo}}),
      table(books, chart), chart(chart)
{
    alternateShading = true;
    baseAccountChoices = chart.ListBaseAccountTexts().join(u'\n');
}

int CKopplingsGridData::LoadRows(CKopplingDlg* owner, int accountToFind, ShownAccounts shown)
{
    page = owner;
    table.LoadRows(shown);
    InvalidateGrid();
    return accountToFind > 0 ? table.FindRecord(accountToFind) : -1;
}

void CKopplingsGridData::RebuildVisibleRows(ShownAccounts shown)
{
    const std::optional<GridCell> cell = GetCurrentCell();
    const QString account = cell ? GetCellText(cell->row, 0) : QString();
    table.RebuildVisibleRows(shown);
    InvalidateGrid();
    if (!GetGrid() || GetRowCount() == 0)
        return;
    int row = 0;
    for (int each = 0; !account.isEmpty() && each < GetRowCount(); ++each)
        if (CompareTextNoCase(GetCellText(each, 0), account) == 0) {
            row = each;
            break;
        }
    SetCurrentCellQuietly(row, cell ? cell->col : 0);
}

int CKopplingsGridData::CurrentRecord() const
{
    const int row = GetCurrentRow();
    return row < 0 ? -1 : table.GetRecordOfRow(row);
}

void CKopplingsGridData::GoToRecord(int record, MappingColumn column)
{
    if (const int row = table.GetRowOfRecord(record); row >= 0)
        SetCurrentCell(row, static_cast<int>(column));
}

QString CKopplingsGridData::GetCellText(int row, int col) const
{
    return table.GetCellText(row, ColumnOf(col));
}

bool CKopplingsGridData::SetCellText(int row, int col, const QString& text)
{
    // A field code is chosen as its label, a tab and its description; the table tells twin fields apart by the description.
    if (!table.SetCellText(row, ColumnOf(col), text)) {
        const QString value = text.section(u'\t', 0, 0);
        if (ColumnOf(col) != MappingColumn::BaseAccount && !table.IsFieldCodeKnown(value))
            PMessageBoxWarning(Format(u"Fältkoden '%s' finns inte i företagets deklaration. Välj en fältkod i listan.", value.trimmed()));
        return false;
    }
    if (page)
        page->OnRowsChanged();
    InvalidateGrid();
    return true;
}

bool CKopplingsGridData::IsCellReadOnly(int /*row*/, int col) const
{
    return MappingTable::IsCellReadOnly(ColumnOf(col));
}

CellControl CKopplingsGridData::GetCellControl(int row, int col) const
{
    return IsCellReadOnly(row, col) ? CellControl::Edit : CellControl::Combo;
}

QString CKopplingsGridData::GetChoiceList(int /*row*/, int col) const
{
    if (ColumnOf(col) == MappingColumn::BaseAccount)
        return baseAccountChoices;
    QStringList lines;
    for (const FieldCode& entry : table.FillCellList(ColumnOf(col), {}, ListFilter::ShowAll).entries)
        lines.append(entry.ListText());
    return lines.join(u'\n');
}

// A field code is known by its caption and a base account by its name, which a list as narrow as its cell would cut off.
int CKopplingsGridData::GetDropDownMaxWidth(int /*row*/, int /*col*/) const
{
    return std::numeric_limits<int>::max();
}

QColor CKopplingsGridData::GetCellTextColor(int row, int col) const
{
    const int record = table.GetRecordOfRow(row);
    if (record >= 0 && record < table.Rows().size() && table.Rows()[record].IsSplit())
        return splitAccountColor;
    return CPGridData::GetCellTextColor(row, col);
}

// Every cell but the account's is a choice, whose list would take the arrows and step the mapping: looking down the table with them
// would change the base account or field code of each account passed. They go from row to row; Alt+Down and F4 open the list.
bool CKopplingsGridData::FilterKey(const QKeyEvent& event)
{
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || (event.key() != Qt::Key_Up && event.key() != Qt::Key_Down) || !GetGrid())
        return false;
    return GetGrid()->ProcessKey(event);
}
