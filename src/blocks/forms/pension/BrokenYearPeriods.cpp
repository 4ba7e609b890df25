#include "blocks/forms/pension/BrokenYearPeriods.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkData2.h"
#include "closing/model/Books.h"
#include "closing/model/ConstantHandler.h"

namespace {

constexpr int yearOfTwoRates = 2013;
constexpr int february = 2;

} // namespace

QString JoinPeriodText(const CPDate& first, const CPDate& second)
{
    QString text = first.ToString(DateStyle::FullYear);
    if (second.HasDate())
        text += QStringLiteral(" - ") + second.ToString(DateStyle::FullYear);
    return text;
}

int PensionYearLength(const CPDate& start, const CPDate& end)
{
    constexpr int leapYear = 366, commonYear = 365;
    if (start.GetMonth() <= february && start.IsLeapYear())
        return leapYear;
    if (end.GetYear() > start.GetYear() && end.IsLeapYear() && !(end < CPDate(end.GetYear(), february, 29)))
        return leapYear;
    return commonYear;
}

double PensionYearShare(const CPDate& start, const CPDate& end, const CPDate& dissolution)
{
    const bool dissolved = dissolution.HasDate() && !(dissolution < start) && !(end < dissolution);
    return double(GetPeriodDays(start, dissolved ? dissolution : end).GetValue()) / PensionYearLength(start, end);
}

void FillRiskPremiumRows(CBlkData2& block, bool clear, int year, const RiskPremiumRows& rows)
{
    const bool twoRates = !clear && year == yearOfTwoRates;
    if (clear) {
        block.ClearCells(rows.texts);
        block.ClearCells(rows.rates);
        if (rows.marksOfRowsOneTwo != 0)
            block.ShowElementGroup(rows.marksOfRowsOneTwo, false);
        block.ShowElementGroup(rows.groupOfRowsThreeFour, false);
        return;
    }
    const CConstantHandler& constants = block.GetBooks().rates;
    if (rows.marksOfRowsOneTwo != 0)
        block.ShowElementGroup(rows.marksOfRowsOneTwo, true);
    block.ShowElementGroup(rows.groupOfRowsThreeFour, twoRates);
    if (twoRates) {
        const QStringView texts[] = {u"Lönesumma upp till 7,5 pbb per anställd. jan-maj", u"Lönesumma upp till 7,5 pbb per anställd. juni-dec",
                                     u"Lönesumma över 7,5 pbb per anställd. jan-maj", u"Lönesumma över 7,5 pbb per anställd. juni-dec"};
        const Constant rates[] = {Constant::SppJanMay2013, Constant::SppJunDec2013, Constant::SppBaseJanMay2013,
                                  Constant::SppBaseJunDec2013};
        for (size_t row = 0; row < rows.texts.size(); ++row) {
            block.Text(rows.texts[row]) = texts[row];
            block.Num(rows.rates[row]) = constants.GetConstantNum3(rates[row], year);
        }
        return;
    }
    block.Text(rows.texts[0]) = u"Årslönesumma upp till 7,5 pbb per anställd";
    block.Text(rows.texts[1]) = u"Årslönesumma över 7,5 pbb per anställd";
    block.Num(rows.rates[0]) = constants.GetConstantNum3(Constant::Spp, year);
    block.Num(rows.rates[1]) = constants.GetConstantNum3(Constant::SppBase, year);
    block.ClearCells({rows.texts[2], rows.texts[3], rows.rates[2], rows.rates[3]});
}
