// Conversions between units of length on the screen. The print engine has its own ways into twips from points and millimetres.
#pragma once

#include <QtGlobal>

/// Rounds half away from zero. 0 for the divisor 0.
constexpr int MulDivRounded(int value, int multiplier, int divisor)
{
    const qint64 product = qint64{value} * multiplier;
    return divisor == 0 ? 0 : static_cast<int>((product + (product < 0 ? -divisor : divisor) / 2) / divisor);
}

/// How many of each go to an inch. For pixels that is the resolution.
namespace PerInch {
constexpr int Twips = 1440;
constexpr int Points = 72;
constexpr int HundredthsInch = 100;
constexpr int TenthsMm = 254;
} // namespace PerInch

/// `ConvertLength(254, PerInch::TenthsMm, PerInch::Twips)` is 1440.
constexpr int ConvertLength(int value, int fromPerInch, int toPerInch)
{
    return MulDivRounded(value, toPerInch, fromPerInch);
}

constexpr int TwipsToPixels(int value, int dpi)
{
    return ConvertLength(value, PerInch::Twips, dpi);
}

constexpr int PixelsToTwips(int value, int dpi)
{
    return ConvertLength(value, dpi, PerInch::Twips);
}

constexpr int TenthsMmToPixels(int value, int dpi)
{
    return ConvertLength(value, PerInch::TenthsMm, dpi);
}
