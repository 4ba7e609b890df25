/*
 * Turns an amount unit into its divisor, its currency and its caption, and a caption back into a
 * unit. AmountUnitText takes the size from one unit and the currency from another, through
 * UnitDivisor and IsEuroUnit. All functions are stateless and can be called in any order.
 */
#include "closing/model/AmountUnit.h"

#include "Util/PUtil/values/StrUtil.h"

int UnitDivisor(AmountUnit unit)
{
    switch (unit) {
    case AmountUnit::HundredEuro: return 100;
    case AmountUnit::Kkr:
    case AmountUnit::Tkr:
    case AmountUnit::ThousandEuro: return 1000;
    case AmountUnit::Mkr: return 1'000'000;
    default: return 1;
    }
}

bool IsEuroUnit(AmountUnit unit)
{
    return unit == AmountUnit::Euro || unit == AmountUnit::HundredEuro || unit == AmountUnit::ThousandEuro;
}

AmountUnit ParseAmountUnit(const QString& text)
{
    using enum AmountUnit;
    static constexpr std::pair<QStringView, AmountUnit> captions[] = {{u"KKR", Kkr},
                                                                      {u"KSEK", Kkr},
                                                                      {u"TKR", Tkr},
                                                                      {u"TSEK", Tkr},
                                                                      {u"MKR", Mkr},
                                                                      {u"SEK", Sek},
                                                                      {u"EURO", Euro},
                                                                      {u"H EURO", HundredEuro},
                                                                      {u"T EURO", ThousandEuro}};
    for (const auto& [caption, unit] : captions) {
        // Compares with the whole caption, so "EURO" cannot be taken for "T EURO" and the order of
        // the table does not matter; "tsek" gives Tkr.
        if (CompareTextNoCase(text, caption) == 0)
            return unit;
    }
    return Kr;
}

QString AmountUnitText(AmountUnit unit, AmountUnit mainUnit, Language language)
{
    const bool euro = IsEuroUnit(mainUnit);
    const bool english = language == Language::English;
    // Switches on the size, not the unit, because mainUnit settles the currency: Tkr in a Euro
    // report becomes "T Euro", and ThousandEuro in a Swedish kronor report becomes "kkr".
    switch (UnitDivisor(unit)) {
    case 1:
        if (euro)
            return "Euro";
        return english || unit == AmountUnit::Sek ? "SEK" : "kr";
    case 100: return euro ? "H Euro" : "kr";
    case 1000:
        if (euro)
            return "T Euro";
        // Tkr and Kkr share the divisor 1000, so only the unit itself can tell their captions
        // apart.
        if (unit == AmountUnit::Tkr)
            return english ? "TSEK" : "Tkr";
        return english ? "KSEK" : "kkr";
    default: return english ? "MSEK" : "Mkr";
    }
}
