#pragma once

// The basis of the real-estate tax and fee at the end of the tax section of the XML export: the amounts of the property categories
// from the first summary of the properties, and one element per property of the real-estate appendices, in the order of the
// appendix tree. The appendices answer through IRealEstateTaxBasis.

#include <QString>

#include <vector>

class CBokfData;
struct RateOfYear;

// A category's rate that the rate file lacks for the year of the closing date goes out empty.
QString WriteRealEstateTaxBasis(const CBokfData& data);
// The categories' rates that the rate file lacks, when the export has a summary to send them with.
std::vector<RateOfYear> MissingRealEstateRates(const CBokfData& data);

// A rate as the tax program reads it: percent, '.' as decimal point, ".0" after a whole number.
QString RealEstateRateText(double rate);
