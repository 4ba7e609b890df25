// The rows of a report table, and their cells.

#include "closing/model/ClosingSettings.h"
#include "report/annual/model/RepTabell.h"

namespace {

constexpr QStringView signingPlace = u"UndertecknandeArsredovisningOrt";
constexpr QStringView signingDate = u"UndertecknandeArsredovisningDatum";

} // namespace

// The cast assigns the CellProperties part alone, so the computed `value` stays. The mark goes to
// the owner that the caller names.
void CRepTabellCell::SetTypography(CReportElement& owner, const CellProperties& properties)
{
    static_cast<CellProperties&>(*this) = properties;
    owner.SetModified();
}

// Each cell is taken as its CellAttributes, which leaves the computed `value` behind, and
// AppendCell makes a new cell, so the two rows share none.
CRepTabellRad::CRepTabellRad(const CRepTabellRad& other) : CReportElement(other), RowAttributes(other)
{
    for (const CellAttributes& cell : other.Cells())
        AppendCell(cell);
}

// A missing cell reads as empty text, which lets the table compare and search rows of different
// lengths.
QString CRepTabellRad::GetCellText(int index) const
{
    return cells.IsValidIndex(index) ? GetCell(index)->text.swedish : QString();
}

QString CRepTabellRad::GetCellEnglishText(int index) const
{
    return cells.IsValidIndex(index) ? GetCell(index)->text.english : QString();
}

bool CRepTabellRad::SetCellText(int index, const QString& text, const ClosingSettings& closing)
{
    CRepTabellCell* cell = GetCell(index);
    if (!cell)
        return false;

    // An ordinary cell changes its Swedish side only. For the signing cells, an empty text skips
    // the date parsing, so a date can be cleared, and a valid date is stored as CPDate writes it,
    // not as it was typed. A refused date returns before anything is stored or marked.
    if (!closing.digitalClosing || !IsOneOfIds(cell->elementName, {signingPlace, signingDate}))
        cell->text.swedish = text;
    else if (SameId(cell->elementName, signingPlace) || text.isEmpty())
        cell->text = {text, text};
    else if (CPDate date; date.ParseDateText(text))
        cell->text = {date.ToString(), date.ToString()};
    else
        return false;
    SetModified();
    return true;
}

bool CRepTabellRad::SetCellEnglishText(int index, const QString& text)
{
    if (!cells.IsValidIndex(index))
        return false;
    GetCell(index)->text.english = text;
    SetModified();
    return true;
}

bool CRepTabellRad::HasCellText(QStringView text) const
{
    return text.isEmpty() || std::ranges::any_of(Cells(), [text](const CRepTabellCell& cell) { return SameId(cell.text.swedish, text); });
}

// Never removes a cell: a row of three asked for two keeps three. Unlike AppendCell, it does not
// mark the row modified.
void CRepTabellRad::EnsureCells(int count)
{
    while (GetCellCount() < count)
        cells.Append(std::make_unique<CRepTabellCell>());
}

CRepTabellCell& CRepTabellRad::AppendCell(const CellAttributes& attributes)
{
    SetModified();
    return cells.Append(std::make_unique<CRepTabellCell>(attributes));
}

void CRepTabellRad::InsertCell(int index)
{
    cells.Insert(index, std::make_unique<CRepTabellCell>());
    SetModified();
}

// The detached cell is destroyed at once, so pointers to it from GetCell must not be used
// afterwards.
bool CRepTabellRad::DeleteCellAt(int index)
{
    if (!cells.Detach(index))
        return false;
    SetModified();
    return true;
}

// The mark goes to the owner passed in, not to this row unless the caller passes it.
void CRepTabellRad::SetProperties(CReportElement& owner, const RowProperties& properties)
{
    static_cast<RowProperties&>(*this) = properties;
    owner.SetModified();
}
