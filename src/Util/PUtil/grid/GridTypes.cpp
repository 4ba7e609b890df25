/*
 * Supplies the behaviour behind the grid's value types: columns that are refined by copying, the
 * colours and switches that grids share, and rules that derive alignment, length and sort order
 * from a cell's type. Apart from the one settings object, nothing here keeps state that callers
 * can change.
 */
#include "Util/PUtil/grid/GridTypes.h"

#include "Util/PUtil/controls/EditRules.h"
#include "Util/PUtil/controls/PColor.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/StrUtil.h"

GridColumn::GridColumn(QStringView title, TypeId type, int percent, Access access, CellControl control)
    : title(title.toString()), type(type), percent(percent), access(access), control(control)
{}

GridColumn GridColumn::MaxLength(int length) const
{
    // The change goes into a copy, so calls can be chained on a temporary column and the original
    // stays as it was.
    GridColumn column = *this;
    column.maxLength = length;
    return column;
}

GridColumn GridColumn::Aligned(HorizontalAlign side) const
{
    GridColumn column = *this;
    column.alignment = side;
    return column;
}

GridColumn GridColumn::MultiLine() const
{
    GridColumn column = *this;
    column.multiLine = true;
    return column;
}

SelectionColors SelectionColors::Standard()
{
    const auto color = [](ColorId id) { return CurrentColorProvider().GetColor(id); };
    constexpr QColor unfocusedBack{0xDC, 0xE1, 0xE6};
    // The order must follow the members of SelectionColors. The colours are fetched at each call
    // and so come from the provider that is current then.
    return {color(ColorId::HighlightText), color(ColorId::Highlight), color(ColorId::Highlight), Qt::black, unfocusedBack};
}

GridSettings& CurrentGridSettings()
{
    // Created at the first call and shared from then on; callers change it through the reference.
    static GridSettings settings;
    return settings;
}

Qt::Alignment ToQtAlignment(HorizontalAlign side)
{
    return side == HorizontalAlign::Left ? Qt::AlignLeft : side == HorizontalAlign::Center ? Qt::AlignHCenter : Qt::AlignRight;
}

HorizontalAlign AlignmentOfType(TypeId type)
{
    constexpr TypeId textLike[] = {TypeId::Text, TypeId::Date, TypeId::Time, TypeId::Bool, TypeId::OrgNo, PersonalNumberType};
    return std::ranges::count(textLike, type) > 0 ? HorizontalAlign::Left : HorizontalAlign::Right;
}

int TextLengthOfType(TypeId type)
{
    constexpr int amountLength = 23;
    static const QMap<TypeId, int> lengths{{TypeId::Int, 14},   {TypeId::Long, 14},       {TypeId::Date, 10},       {TypeId::Time, 8},
                                           {TypeId::OrgNo, 13}, {PersonalNumberType, 13}, {HoursType, amountLength}};
    // The range test relies on Num0 to Num6 standing together in TypeId. Types that are not in the
    // map have no limit.
    return type >= TypeId::Num0 && type <= TypeId::Num6 ? amountLength : lengths.value(type, AutoSize);
}

int CompareCellTexts(TypeId type, QStringView first, QStringView second)
{
    if (!IsNumericEditType(type))
        return CompareTextNoCase(first, second);
    const CNum6 a = CNum6::FromText(first);
    const CNum6 b = CNum6::FromText(second);
    const auto isNumber = [](const CNum& number) { return number.GetState() == ValueState::Valid; };
    // A text that gives no valid number sorts before one that does (0 - 1 = -1), and two such
    // texts count as equal.
    if (!isNumber(a) || !isNumber(b))
        return int{isNumber(a)} - int{isNumber(b)};
    // Gives 1, 0 or -1: for 5 and 3 it is 1 - 0 = 1.
    return int{b < a} - int{a < b};
}
