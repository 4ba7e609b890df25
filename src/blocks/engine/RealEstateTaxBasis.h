#pragma once

// What a real-estate appendix hands to the tax program through the XML export. A form takes this on beside CBlkData2; the export
// asks every appendix of the tree whether it has it.

#include "Util/PUtil/values/Int.h"
#include "Util/PUtil/values/Num.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class IRealEstateTaxBasis {
public:
    // The tax program's property categories, in its order: small houses whole and half, rental flats whole and half, small-house plots,
    // rental plots, premises, industry, water power, wind power.
    static constexpr int categoryCount = 10;
    using CategoryAmounts = std::array<CNum2, categoryCount>; // an empty amount gives an empty text

    struct Property {
        QString category; // the appendix's category, as the appendix names it
        QString designation;
        std::optional<CInt> flats;         // only where the form asks for it
        std::optional<CInt> valueYear;     // likewise
        CNum4 ownedShare = CNum4::Empty(); // per cent, with the four decimals that the form keeps
        CNum2 assessedValue = CNum2::Empty();
        CNum2 basis = CNum2::Empty();
        CNum2 tax = CNum2::Empty(); // or the fee
    };

    virtual ~IRealEstateTaxBasis() = default;

    // The summary of the properties answers the amounts of the categories.
    virtual std::optional<CategoryAmounts> GetCategoryAmounts() const { return {}; }
    // An appendix of properties answers those of its rows that hold anything.
    virtual std::vector<Property> GetProperties() const { return {}; }
};
