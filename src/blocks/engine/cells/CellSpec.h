#pragma once

// How a block declares its cells: DeclareCells({cell::Text(1000).Rows(35), cell::Amount(1100).Rows(35).ClearedAtNewYear()}).

#include "Util/PUtil/values/PTypeInfo.h"
#include "blocks/engine/cells/CellIds.h"

enum class CellState {
    Normal = 0,
    ReadOnly = 1,
    Computed = 2, // takes no focus and is not saved
    Hidden = 3,
};

constexpr bool IsNumberType(TypeId type)
{
    return TypeId::Num0 <= type && type <= TypeId::Num6;
}

struct CellSpec {
    CellId id = noCell;
    TypeId type = TypeId::Text;
    int limit = 0; // the longest text or the largest value meant; a small one narrows the edit field
    int rows = 1;
    int step = 1;
    CellId dependent = 0;
    CellState state = CellState::Normal;
    bool startsSet = false;
    bool isAccount = false;
    bool clearedAtNewYear = false;
    int newYearSourceOffset = 0;
    bool sameOnEveryPage = false;
    bool isSumCaption = false;
    bool narrowEdit = false;

private:
    // Defined before its callers: clang does not evaluate a member template in a constant expression when a call to it comes first
    // in the class.
    template <class Value>
    constexpr CellSpec With(Value CellSpec::*member, Value value) const
    {
        CellSpec changed = *this;
        changed.*member = value;
        return changed;
    }

public:
    // A column: the ids id, id + step, ...
    constexpr CellSpec Rows(int count, int idStep = 1) const { return With(&CellSpec::rows, count).With(&CellSpec::step, idStep); }
    constexpr CellSpec Limit(int value) const { return With(&CellSpec::limit, value); }
    // Names the total or group that the cell feeds; see CBlkData::GetDependent.
    constexpr CellSpec Feeds(CellId total) const { return With(&CellSpec::dependent, total); }
    constexpr CellSpec ReadOnly() const { return With(&CellSpec::state, CellState::ReadOnly); }
    constexpr CellSpec Computed() const { return With(&CellSpec::state, CellState::Computed); }
    constexpr CellSpec Hidden() const { return With(&CellSpec::state, CellState::Hidden); }
    // An edit field one character narrower than the type's own, for a value that takes no sign. The closing stores it with the type.
    constexpr CellSpec NarrowEdit() const { return With(&CellSpec::narrowEdit, true); }
    // Numbers start empty and check boxes clear, unless these say otherwise.
    constexpr CellSpec StartsAtZero() const { return With(&CellSpec::startsSet, true); }
    constexpr CellSpec StartsChecked() const { return With(&CellSpec::startsSet, true); }

    // A cell keeps its value in the next year's closing, unless it is cleared or takes last year's value of another cell (row by row).
    constexpr CellSpec ClearedAtNewYear() const { return With(&CellSpec::clearedAtNewYear, true); }
    constexpr CellSpec AtNewYearTakes(CellId source) const { return With(&CellSpec::newYearSourceOffset, source - id); }

    // For page cells. Later pages hold a locked copy of the first page's cell.
    constexpr CellSpec SameOnEveryPage() const { return With(&CellSpec::sameOnEveryPage, true); }
    // The text cell that reads "TRANSPORTSUMMA" or, on the last page, "SUMMA".
    constexpr CellSpec SumCaption() const { return With(&CellSpec::isSumCaption, true); }
};

namespace cell {

constexpr int usualTextLength = 50;
constexpr int largestAmount = 99'999'999;
constexpr int largestAccount = 9999;

constexpr CellSpec Text(CellId id, int length = usualTextLength)
{
    return {.id = id, .type = TypeId::Text, .limit = length};
}
constexpr CellSpec Decimal(CellId id, int decimals)
{
    return {.id = id, .type = TypeId(int(TypeId::Num0) + decimals), .limit = largestAmount};
}
// Kronor and öre.
constexpr CellSpec Amount(CellId id)
{
    return Decimal(id, 2);
}
// Whole kronor, or a count.
constexpr CellSpec Whole(CellId id)
{
    return Decimal(id, 0);
}
constexpr CellSpec Int(CellId id, int limit = 0)
{
    return {.id = id, .type = TypeId::Int, .limit = limit};
}
constexpr CellSpec Long(CellId id, int limit = 0)
{
    return {.id = id, .type = TypeId::Long, .limit = limit};
}
// A long cell that CheckAccountCells checks, and whose account the account analysis follows.
constexpr CellSpec Account(CellId id)
{
    return {.id = id, .type = TypeId::Long, .limit = largestAccount, .isAccount = true};
}
constexpr CellSpec Date(CellId id)
{
    return {.id = id, .type = TypeId::Date};
}
constexpr CellSpec Check(CellId id)
{
    return {.id = id, .type = TypeId::Bool, .limit = 1};
}

} // namespace cell
