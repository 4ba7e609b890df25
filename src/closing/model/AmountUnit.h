#pragma once

// The units in which a report states its amounts.

#include "closing/model/ClosingKinds.h"

#include <QString>

// The numbers are stored in the closing.
enum class AmountUnit { Kr = 0, Kkr = 1, Mkr = 2, Sek = 3, Euro = 4, HundredEuro = 5, ThousandEuro = 6, Tkr = 7 };

int UnitDivisor(AmountUnit unit);
bool IsEuroUnit(AmountUnit unit);

// The unit with that caption, in any letter case; kronor for an unknown text.
AmountUnit ParseAmountUnit(const QString& text);

// The caption of a unit in a report whose main unit, which decides the currency, is mainUnit.
QString AmountUnitText(AmountUnit unit, AmountUnit mainUnit, Language language);
