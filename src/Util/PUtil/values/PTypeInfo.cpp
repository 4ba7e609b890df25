/*
 * Finds a type's text width in a table of inclusive id ranges, where a single row covers Num0 to
 * Num6.
 */
#include "Util/PUtil/values/PTypeInfo.h"

int GetDefaultTextWidth(TypeId type)
{
    using enum TypeId;
    constexpr struct {
        TypeId first;
        TypeId last;
        int width;
    } widths[] = {{Int, Int, 14}, {Long, Long, 14}, {Date, Date, 10}, {Time, Time, 8}, {Num0, Num6, 23}, {OrgNo, OrgNo, 13}};
    for (const auto& [first, last, width] : widths) {
        if (type >= first && type <= last)
            return width;
    }
    return -1;
}
