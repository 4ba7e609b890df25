/*
 * Converts amounts between whole kronor or euros and one unit picked from the closing's settings,
 * and words the zeros. The unit is fixed at construction, but the closing is held by pointer: it
 * must outlive the ReportUnit, and its digital submission flag is read anew at each zero. The zero
 * text comes from the settings file directly, or through a WorkZeroText that keeps the first
 * reading.
 */
#include "report/statements/ReportUnit.h"

#include "Util/Platform/Settings.h"
#include "closing/model/ClosingSettings.h"

namespace {

constexpr int maxZeroTextLength = 49;

AmountUnit ChosenUnit(const ClosingSettings& closing, UnitChoice choice)
{
    switch (choice) {
    case UnitChoice::Disposition: return closing.dispositionUnit;
    case UnitChoice::Overview: return closing.overviewUnit;
    case UnitChoice::Whole: return closing.GetUnitDivisor() == 1 ? closing.amountUnit : AmountUnit::Kr;
    case UnitChoice::Report: break;
    }
    return closing.amountUnit;
}

} // namespace

ReportUnit::ReportUnit(const ClosingSettings& closing, UnitChoice choice)
    : closing(&closing), mainUnit(closing.amountUnit), unit(ChosenUnit(closing, choice))
{}

ReportUnit::ReportUnit(const ClosingSettings& closing, UnitChoice choice, const WorkZeroText& zeroText) : ReportUnit(closing, choice)
{
    this->zeroText = &zeroText;
}

QString ReportUnit::GetAmountUnitText(Language language) const
{
    return AmountUnitText(unit, mainUnit, language);
}

// An empty amount counts as zero and so comes back still empty. In thousands, 1234567 becomes
// 1234.57.
CNum2 ReportUnit::RoundNum2ToReportUnit(const CNum2& amount) const
{
    return amount.IsZero() || IsAmountUnitOne() ? amount : CNum2Quotient(amount, GetAmountUnitDivisor());
}

CNum6 ReportUnit::ToReportUnit6(const CNum6& number) const
{
    return number.IsZero() || IsAmountUnitOne() ? number : CNum6Quotient(number, GetAmountUnitDivisor());
}

CNum0 ReportUnit::ToReportUnit0(const CNum0& amount) const
{
    return IsAmountUnitOne() ? amount : CNum0Quotient(amount, GetAmountUnitDivisor());
}

// Does not undo rounding: in thousands 1499 became 1, which gives back 1000.
CNum0 ReportUnit::FromReportUnit0(const CNum0& amount) const
{
    return IsAmountUnitOne() ? amount : CNum0Product(amount, GetAmountUnitDivisor());
}

QString ReportUnit::FormatAmountText(const QString& text, AmountScale scale) const
{
    CNum0 amount = CNum0::FromText(text);
    // Must precede the zero test, where empty and invalid amounts count as zero and a plain word
    // would turn into "0".
    if (amount.IsEmpty() || amount.IsInvalid())
        return text;
    if (amount.IsZero())
        return text == u"0" ? ZeroAmountText() : QStringLiteral("0");
    // Scaled after the zero test: in thousands, a whole-unit text of 400 rounds to zero here
    // without getting the user's zero text.
    if (scale == AmountScale::WholeUnits)
        amount = ToReportUnit0(amount);
    return amount.ToText(NumberMode::Grouped);
}

QString ReportUnit::ZeroAmountText() const
{
    return zeroText ? zeroText->Held(*closing) : GetZeroAmountText(*closing);
}

QString GetZeroAmountText(const ClosingSettings& closing)
{
    return closing.digitalSubmission ? QStringLiteral("0") : GetPrintedZeroText();
}

QString GetPrintedZeroText()
{
    return ReadSettingString(u"Nollsaldorepresentation", u"-").left(maxZeroTextLength);
}

const QString& WorkZeroText::Printed() const
{
    // Tests whether the setting was read, not its length, so an empty setting is kept too.
    if (!printed)
        printed = GetPrintedZeroText();
    return *printed;
}

QString WorkZeroText::Held(const ClosingSettings& closing) const
{
    return closing.digitalSubmission ? QStringLiteral("0") : Printed();
}

QString PreviousYearCaption(const QString& caption)
{
    return caption + QStringLiteral(" fg år");
}
