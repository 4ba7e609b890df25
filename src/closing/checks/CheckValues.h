#pragma once

// How the closing checks compare: without tolerance, and never on an invalid amount.

#include "Util/PUtil/values/Num.h"

struct ClosingSettings;

inline bool IsNonZero(const CNum& amount)
{
    return !amount.IsInvalid() && !amount.IsZero();
}

inline bool Differ(const CNum& left, const CNum& right)
{
    return !left.IsInvalid() && !right.IsInvalid() && left.Millionths() != right.Millionths();
}

// The annual report is made in English too, and is not a digital one under K3, whose template has no English.
bool TranslationApplies(const ClosingSettings& closing);

// "#" for an invalid amount, nothing for an empty one, otherwise grouped without trailing zero decimals.
QString TrimmedAmountText(const CNum& amount);
