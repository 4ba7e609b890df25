#pragma once

// The property categories of the real-estate fee and tax, and the calculation of one property row: which rate applies, how a
// dwelling's build year gives the full fee, half the fee or none, the cap per dwelling unit, and the owner's base and fee or tax.
// Every rate and amount is read from the closing's rate file for the year of the closing date.

#include "Util/PUtil/values/Num.h"
#include "blocks/engine/checks/MissingRates.h"
#include "closing/model/ConstantHandler.h"

#include <optional>

enum class FeeBand { Exempt = 0, Half = 1, Full = 2 };
enum class PropertyRule { Fee = 2, Tax = 3 };

struct PropertyCategory {
    QStringView name;
    QStringView blockCode;
    int typeCode;
    PropertyRule rule;
    Constant fullRate;
    std::optional<Constant> halfRate;
    bool usesBuildYear;
    // The tax categories but "Hyreshus under uppförande" take their rate whatever the band.
    bool bandFree;
    QStringView valueCaption;
    QStringView constructionCaption;
};

inline constexpr int propertyCategoryCount = 13;
inline constexpr int rentalHousingCategory = 12;

// By the index that a per-property block stores.
const PropertyCategory& GetPropertyCategory(int index);
// The index of a block code ("127.A" to "127.J", "129.A", "129.B", "130"), or nothing.
std::optional<int> FindPropertyCategory(QStringView blockCode);

int GetIncomeBaseAmount(const CConstantHandler& rates, int year);
// The rates and amounts that a row of the category takes from the rate file for the year: its rates, and for a fee its caps and the
// income base amount that indexes them.
std::vector<RateOfYear> CategoryRatesFromFile(const PropertyCategory& category, int year);
// The highest fee in kronor that a row may carry.
double CalculateFeeCap(const CConstantHandler& rates, std::optional<int> buildYear, int year, const CNum& flats, double sharePercent,
                       int typeCode, FeeBand band);

// One property row, loaded into the object, computed, and read back.
class CFastighet {
public:
    explicit CFastighet(int categoryIndex) : category(GetPropertyCategory(categoryIndex)) {}

    const PropertyCategory& GetCategory() const { return category; }
    QString GetName() const { return category.name.toString(); }
    int GetTypeCode() const { return category.typeCode; }
    PropertyRule GetRuleKind() const { return category.rule; }
    bool UsesBuildYear() const { return category.usesBuildYear; }

    CNum5 GetFullRate(const CConstantHandler& rates, int year) const;
    CNum5 GetHalfRate(const CConstantHandler& rates, int year) const;
    CNum5 GetRate(const CConstantHandler& rates, int year, bool ignoreBand) const;
    FeeBand GetFeeBand(int year) const;
    void ApplyFeeCap(const CConstantHandler& rates, int year);
    void Calculate(const CConstantHandler& rates, int year);
    void ClearResults();
    double GetSharePercent() const { return share.IsEmpty() || share.IsInvalid() ? 0 : share.ToDouble(); }
    // The owner's share of the assessed value, before any cap.
    CNum0 GetShareOfAssessedValue() const;

    // The row.
    QString designation;
    CNum0 flats;
    std::optional<int> buildYear;
    CNum4 share = 100;
    // The results.
    CNum0 assessedValue;
    CNum0 ownBase;
    bool ownBaseEntered = false;
    CNum0 feeOrTax;

private:
    const PropertyCategory& category;
    std::optional<CNum0> cappedFee; // set while the cap gives the fee
};

// The categories by their own names, in the order of their indexes.
template <int Index>
class PropertyOfCategory final : public CFastighet {
public:
    PropertyOfCategory() : CFastighet(Index) {}
};
using CFastighetSmaHus = PropertyOfCategory<0>;
using CFastighetTomtSmaHus = PropertyOfCategory<1>;
using CFastighetSmaHusLantbruk = PropertyOfCategory<2>;
using CFastighetSmaHusUnderUppforande = PropertyOfCategory<3>;
using CFastighetHyreshusUnderUppforande = PropertyOfCategory<4>;
using CFastighetTomtSmaHusLantbruk = PropertyOfCategory<5>;
using CFastighetTomtHyreshus = PropertyOfCategory<6>;
using CFastighetHyreshusLokal = PropertyOfCategory<7>;
using CFastighetElproduktion = PropertyOfCategory<8>;
using CFastighetIndustri = PropertyOfCategory<9>;
using CFastighetVattenkraft = PropertyOfCategory<10>;
using CFastighetVindkraft = PropertyOfCategory<11>;
using CFastighetHyreshus = PropertyOfCategory<12>;
