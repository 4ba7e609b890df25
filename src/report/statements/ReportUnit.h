#pragma once

// The unit in which a report shows its amounts, and the conversions to and from it. A small value: make one for each piece of work.

#include "Util/PUtil/values/Num.h"
#include "closing/model/AmountUnit.h"

#include <optional>

struct ClosingSettings;
class WorkZeroText;

// Which of the closing's three unit settings applies. Whole is the first setting's currency, undivided.
enum class UnitChoice { Report, Disposition, Overview, Whole };

// What an amount text is stated in.
enum class AmountScale { WholeUnits, ReportUnit };

class ReportUnit {
public:
    explicit ReportUnit(const ClosingSettings& closing, UnitChoice choice = UnitChoice::Report);
    // With the zero text of the piece of work, which must outlive the unit, in place of a read of the settings at each zero.
    ReportUnit(const ClosingSettings& closing, UnitChoice choice, const WorkZeroText& zeroText);

    int GetAmountUnitDivisor() const { return UnitDivisor(unit); }
    // The first setting alone decides the currency.
    bool IsEuroCurrency() const { return IsEuroUnit(mainUnit); }
    bool IsAmountUnitOne() const { return GetAmountUnitDivisor() == 1; }
    bool IsAmountUnitHundreds() const { return GetAmountUnitDivisor() == 100; }
    bool IsAmountUnitThousands() const { return GetAmountUnitDivisor() == 1000; }
    bool IsAmountUnitMillions() const { return GetAmountUnitDivisor() == 1'000'000; }
    QString GetAmountUnitText(Language language = Language::Swedish) const;

    // These round half away from zero, to the decimals of the result. In whole units they change nothing.
    CNum2 RoundNum2ToReportUnit(const CNum2& amount) const;
    CNum6 ToReportUnit6(const CNum6& number) const;
    CNum0 ToReportUnit0(const CNum0& amount) const;
    CNum0 FromReportUnit0(const CNum0& amount) const;

    // A text that is a number, as a grouped whole number in this unit. Any other text is given back as it is.
    QString FormatAmountText(const QString& text, AmountScale scale) const;

private:
    QString ZeroAmountText() const;

    const ClosingSettings* closing;
    AmountUnit mainUnit;
    AmountUnit unit;
    const WorkZeroText* zeroText = nullptr;
};

// What a report holds for zero: the user's setting, but always "0" in a digital submission, whose facts send it.
QString GetZeroAmountText(const ClosingSettings& closing);
// What a printout shows for zero: the user's setting, also for a digital submission, so that it prints as on paper. Each call reads
// the settings file, so that a change shows in the next piece of work: a table, a printout or a check reads it once (WorkZeroText).
QString GetPrintedZeroText();

// The zero texts of one piece of work: the setting is read at the first zero and kept for the rest of that work.
class WorkZeroText {
public:
    const QString& Printed() const;
    // As GetZeroAmountText.
    QString Held(const ClosingSettings& closing) const;

private:
    mutable std::optional<QString> printed;
};

QString PreviousYearCaption(const QString& caption);
