#pragma once

// Amounts and percentages as the grids of the statement by function and of the distribution keys show and read them.

#include "Util/PUtil/values/Num.h"

// Grouped, with two decimals.
QString FormatAmountText(const CNum2& amount);
// Such as "12,5%".
QString FormatPercentText(const CNum2& percent);
// Anything but a number from 0 to 100 gives a warning and an empty percentage.
CNum2 ParsePercentText(QString text);
