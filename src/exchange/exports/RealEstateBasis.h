#pragma once

// The basis of the real-estate tax and fee at the end of the tax section of the XML export: the amounts of the property categories
// from the first summary of the properties, and one element per property of the real-estate appendices, in the order of the
// appendix tree. The appendices answer through IRealEstateTaxBasis.

#include <QString>

class CBokfData;

QString WriteRealEstateTaxBasis(const CBokfData& data);

// A rate as the tax program reads it: percent, '.' as decimal point, ".0" after a whole number.
QString RealEstateRateText(double rate);
