/*
 * Creates the typed cells of a block and carries out changes to their value, text and state. A
 * single choice by declared type serves heap creation, creation in a given place and the size
 * query, so the three agree on the class. Number, integer and date cells redraw through the
 * OnChanged of their value class, while text and check cells call Redraw themselves. Redraw passes
 * the cell's id on to the owner.
 */
#include "blocks/engine/cells/BlkCells.h"

#include "Util/Platform/CodePage.h"

#include <new>
#include <type_traits>

namespace {

constexpr int intWidth = 6;
constexpr int longWidth = 11;
constexpr int dateWidth = 10;
constexpr int numberWidth = 13;

// Text would also land in the default, which is why GetEditWidth answers for it before calling
// this.
int WidthOfType(TypeId type)
{
    switch (type) {
    case TypeId::Int: return intWidth;
    case TypeId::Long: return longWidth;
    case TypeId::Date: return dateWidth;
    case TypeId::Bool: return 1;
    default: return numberWidth;
    }
}

// Calls construct with the cell class of the declared type.
template <class Construct>
auto ConstructOfType(const CellSpec& spec, Construct construct)
{
    // The return type is deduced, so construct must give the same type for every cell class; the
    // creating lambdas therefore name CBlkCell* as their result.
    if (IsNumberType(spec.type))
        return construct(std::type_identity<CBlkNum>());
    if (spec.type == TypeId::Int || spec.type == TypeId::Long)
        return construct(std::type_identity<CBlkInt>());
    if (spec.type == TypeId::Date)
        return construct(std::type_identity<CBlkDate>());
    if (spec.type == TypeId::Bool)
        return construct(std::type_identity<CBlkBool>());
    // Every type not named above becomes a text cell.
    return construct(std::type_identity<CBlkString>());
}

} // namespace

std::unique_ptr<CBlkCell> CBlkCell::Create(const CellSpec& spec, ICellOwner* owner)
{
    return std::unique_ptr<CBlkCell>(
        ConstructOfType(spec, [&]<class Cell>(std::type_identity<Cell>) -> CBlkCell* { return new Cell(spec, owner); }));
}

size_t CellSizeOf(TypeId type)
{
    // Only the type is filled in, since no cell is constructed here.
    return ConstructOfType({.type = type}, []<class Cell>(std::type_identity<Cell>) { return sizeof(Cell); });
}

CBlkCell* CBlkCell::CreateAt(void* place, const CellSpec& spec, ICellOwner* owner)
{
    // The memory remains the caller's, so such a cell is ended by calling its destructor and not
    // by delete.
    return ConstructOfType(spec, [&]<class Cell>(std::type_identity<Cell>) -> CBlkCell* { return new (place) Cell(spec, owner); });
}

void CBlkCell::SetCellState(CellState state)
{
    spec.state = state;
    Redraw();
}

int CBlkCell::GetEditWidth() const
{
    if (spec.type == TypeId::Text)
        return CBlkString::maxLength;
    // A date and a check box keep their width.
    const bool signedType = spec.type == TypeId::Int || spec.type == TypeId::Long || IsNumberType(spec.type);
    const int width = WidthOfType(spec.type) - (spec.narrowEdit && signedType ? 1 : 0);
    // The limit can only lower the width: an Int with narrowEdit has 5, a limit of 4 makes it 4,
    // and a limit of 20 leaves it at 5. Text returned above and ignores the limit.
    return spec.limit > 0 ? std::min(spec.limit, width) : width;
}

void CBlkCell::Redraw() const
{
    // A cell may be without an owner, and then changes without any redraw.
    if (owner)
        owner->RedrawCell(spec.id);
}

CBlkString& CBlkString::operator=(const QString& newText)
{
    // Assignment cuts a text that is too long, where SetDisplayText refuses it and leaves the cell
    // as it was.
    text = newText.left(maxLength);
    Redraw();
    return *this;
}

bool CBlkString::SetDisplayText(const QString& newText)
{
    if (newText.size() > maxLength || !CanEncodeText(newText))
        return false;
    *this = newText;
    return true;
}

// The cast throws std::bad_cast when the source is of another cell class; the other CopyValue
// methods do the same.
void CBlkString::CopyValue(const CBlkCell& source)
{
    *this = dynamic_cast<const CBlkString&>(source);
}

CBlkNum::CBlkNum(const CellSpec& cellSpec, ICellOwner* cellOwner) : CBlkCell(cellSpec, cellOwner)
{
    // Set without notice, so that no redraw is asked for while the cell is still being
    // constructed.
    if (!cellSpec.startsSet)
        SetStateNoNotify(ValueState::Empty);
}

CBlkNum& CBlkNum::operator=(const CNum& other)
{
    CNum::operator=(other);
    return *this;
}

void CBlkNum::SetFromDouble(double x)
{
    AssignDoubleRounded(Rounding::HalfAwayFromZero, GetDecimals(), x);
    OnChanged();
}

void CBlkNum::SetTruncatedToCents(double x)
{
    // Two decimals whatever the cell's own number: 1,239 becomes 1,23.
    AssignDoubleRounded(Rounding::Truncate, CNum2().GetDecimals(), x);
    OnChanged();
}

int CBlkNum::GetDecimals() const
{
    // Relies on the number types standing in a row in TypeId, from Num0 upward, so that Num3 gives
    // 3.
    return int(GetType()) - int(TypeId::Num0);
}

// Three and four decimals lose the zeros that end them after the second; every other cell shows all its decimals, so a count of
// six decimals reads 1 000,000000.
QString CBlkNum::GetDisplayText() const
{
    const bool trimmed = GetType() == TypeId::Num3 || GetType() == TypeId::Num4;
    return ToText(trimmed ? NumberMode::GroupedMinTwo : NumberMode::Grouped);
}

void CBlkNum::CopyValue(const CBlkCell& source)
{
    *this = dynamic_cast<const CBlkNum&>(source);
}

CBlkInt::CBlkInt(const CellSpec& cellSpec, ICellOwner* cellOwner)
    : CInt(cellSpec.startsSet ? ValueState::Valid : ValueState::Empty), CBlkCell(cellSpec, cellOwner)
{}

CBlkInt& CBlkInt::operator=(int newValue)
{
    SetValue(newValue);
    return *this;
}

CBlkInt& CBlkInt::operator=(const CBlkInt& other)
{
    AssignFrom(other);
    return *this;
}

void CBlkInt::AssignFrom(const IntegerValue& other)
{
    // Emptiness must be asked first, since SetValue would turn an empty source into a number.
    if (other.IsEmpty())
        SetEmpty();
    else
        SetValue(other.GetValue());
}

void CBlkInt::CopyValue(const CBlkCell& source)
{
    *this = dynamic_cast<const CBlkInt&>(source);
}

CBlkDate& CBlkDate::operator=(const CPDate& date)
{
    CPDate::operator=(date);
    return *this;
}

QString CBlkDate::GetDisplayText() const
{
    return ToString();
}

bool CBlkDate::SetDisplayText(const QString& text)
{
    // The text is parsed before the test for emptiness, so an empty text is accepted even when the
    // parse answers false.
    return ParseDateText(text) || text.isEmpty();
}

void CBlkDate::CopyValue(const CBlkCell& source)
{
    *this = dynamic_cast<const CBlkDate&>(source);
}

CBlkBool& CBlkBool::operator=(bool on)
{
    checked = on;
    Redraw();
    return *this;
}

QString CBlkBool::GetDisplayText() const
{
    return checked ? QStringLiteral("J") : QStringLiteral("N");
}

// No text is refused: "J" and "ja" check the box, and anything else, an empty text included,
// unchecks it.
bool CBlkBool::SetDisplayText(const QString& text)
{
    *this = text.startsWith(u'J', Qt::CaseInsensitive);
    return true;
}

void CBlkBool::CopyValue(const CBlkCell& source)
{
    *this = dynamic_cast<const CBlkBool&>(source);
}
