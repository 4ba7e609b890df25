#pragma once

// The rates and amounts that change from year to year, read from the rate file on first use.

#include "Util/PUtil/values/Int.h"
#include "Util/PUtil/values/Num.h"

#include <QStringList>

#include <optional>

class CPDate;

inline constexpr QStringView rateFileName = u"procent.mal";

// The numbers are the constants' places in the rate file. A number without a name has the value 0.
enum class Constant {
    SppJanMay2013 = 0,
    SppJunDec2013 = 1,
    SppBaseJanMay2013 = 2,
    SppBaseJunDec2013 = 3,
    Spp = 4,
    SppBase = 5,
    TglPerMonth = 6,
    YieldRate = 7,
    TaxReserveStandardIncome = 8,
    YieldRate2 = 9,
    YieldTax = 10,
    PayrollTax = 11,
    EmployerContribution = 12,
    EmployerContribution8288 = 13,
    EmployerContribution38 = 14,
    EmployerContribution38To2019 = 15,
    EmployerContributionAbroad = 16,
    EmployerContributionAbroadUnder26 = 17,
    SpecialPayrollTax = 18,
    AgreedPensionBelowCap = 19,
    AgreedPensionAboveCap = 20,
    AccruedTfa = 21,
    AccruedAgb = 22,
    AccruedAgs = 23,
    WorkersTgl = 24,
    WorkersAgb = 25,
    WorkersTfa = 26,
    AccruedTransition = 27,
    TransitionByLocalAgreement = 28,
    AccruedSecurityMember = 29,
    AccruedSecurityNonMember = 30,
    ExtraPensionEio = 31,
    ExtraPensionEfa = 32,
    ExtraPensionEga = 33,
    ExtraPensionPainters = 34,
    PriceBaseAmount = 35,
    IncomeBaseAmount = 36,
    House = 37,
    HouseHalf = 38,
    Flats = 39,
    FlatsHalf = 40,
    HousePlot = 41,
    FlatsPlot = 42,
    Premises = 43,
    Industry = 44,
    WaterPower = 45,
    WindPower = 46,
    HouseCap = 47,
    HouseCapHalf = 48,
    FlatCap = 49,
    FlatCapHalf = 50
};

constexpr int constantCount = 51;
// The rates worksheet shows the first 37 constants, constant n on the row that it numbers n + 1; the property-tax rates that follow
// are kept out of it.
constexpr int constantsOnWorksheet = 37;

// The number of the constant's row on the rates worksheet, as the worksheet prints it; none for a constant that it does not show.
constexpr std::optional<int> RateWorksheetRow(Constant constant)
{
    const int number = static_cast<int>(constant);
    return number >= 0 && number < constantsOnWorksheet ? std::optional<int>(number + 1) : std::nullopt;
}

// Every value is a hundredth of what it means: 31.42 % is 0.3142, and amounts alike.
struct ConstantRecord {
    Constant constant{};
    int year = 0;
    double value = 0;
};

class CConstantHandler {
public:
    // Reads the user's rate file, or else the shipped one. Years after the program's own are left out.
    void Load();
    void Load(const QString& path);
    void Clear();
    void AddRecord(const ConstantRecord& record);

    // 0 for a year that the file lacks.
    double GetValue(Constant constant, int year) const;
    bool HasValue(Constant constant, int year) const;
    // In per cent or kronor.
    CNum2 GetConstantNum2(Constant constant, int year) const;
    CNum3 GetConstantNum3(Constant constant, int year) const;
    int GetMinYear() const;
    int GetMaxYear() const;
    // The descriptions, in the order of the file; empty outside the list.
    QString GetText(int index) const;

    // The keyword in the rate file; empty for a number without one.
    static QString GetConstantName(Constant constant);
    static std::optional<Constant> FindConstantNumber(const QString& name);

private:
    struct Contents {
        QList<ConstantRecord> records;
        QStringList texts;
    };

    static Contents ReadFile(const QString& path);
    const Contents& Loaded() const;

    mutable Contents contents;
};

// Both days count; 365 when a date is missing.
CInt GetPeriodDays(const CPDate& first, const CPDate& last);

// The starting value of a cell in the appendices for tax adjustments.
CNum2 MakeNum2Point40();
