/*
 * Converts millimetres to twips, multiplying as double so that the product cannot overflow an int:
 * 210 mm gives 11906.
 */
#include "Util/PUtil/print/drawing/PageTypes.h"

#include <cmath>

int ScaleRounded(int value, int numerator, int denominator)
{
    return static_cast<int>(std::llround(static_cast<double>(value) * numerator / denominator));
}

int MmToTwips(int mm)
{
    return TenthMmToTwips(mm * 10);
}

int TenthMmToTwips(int tenths)
{
    constexpr int tenthsPerInch = 254;
    return ScaleRounded(tenths, twipsPerInch, tenthsPerInch);
}
