/*
 * Turns the real-estate appendices of a closing into two XML elements, one with an amount and a
 * rate per property category and one with the properties themselves. The appendices are found by
 * walking the appendix tree for blocks that implement IRealEstateTaxBasis, and both elements are
 * built from that one list. The check for missing rates uses the same summary, category table and
 * year as the writing, so that a warning matches what the XML leaves empty. Keep the two in step
 * when either changes.
 */
#include "exchange/exports/RealEstateBasis.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/RealEstateTaxBasis.h"
#include "blocks/engine/checks/MissingRates.h"
#include "closing/store/BokfData.h"

namespace {

// One row of the table below. The row's position is also the index into the summary's category
// amounts, so moving a row without the same change there would send amounts under the wrong label
// and rate. A row too few still compiles and leaves an empty label at the end.
struct Category {
    QStringView label;
    Constant rate;
};

// The labels are the tax program's, spelling included.
constexpr std::array<Category, IRealEstateTaxBasis::categoryCount> categories{{
    {u"Småhus Hel", Constant::House},
    {u"Småhus Halv", Constant::HouseHalf},
    {u"Hyreshus/bostäder Hel", Constant::Flats},
    {u"Hyreshus/bostäder Halv", Constant::FlatsHalf},
    {u"Småhus/Ägarläg", Constant::HousePlot},
    {u"Hyreshus:tomtmark", Constant::FlatsPlot},
    {u"Hyreshus:lokaler", Constant::Premises},
    {u"Industri/elprod.enhet, värmekraftv", Constant::Industry},
    {u"Elprod.enhet, vattenkratftv", Constant::WaterPower},
    {u"Elprod.enhet, vindkraftv", Constant::WindPower},
}};

QString NumberText(const CNum& number)
{
    return number.ToText(NumberMode::Plain, u'.');
}

void WriteProperty(CPXMLWriter& xml, const IRealEstateTaxBasis::Property& property)
{
    xml.Append(u"<Fastighet");
    xml.WriteAttribute(u"Typfastighet", property.category);
    xml.WriteAttribute(u"Fastighetsbeteckning", property.designation);
    // Without a value the attribute is left out altogether, not written empty; the same holds for
    // the value year.
    if (property.flats)
        xml.WriteAttribute(u"AntalLägenheter", property.flats->ToText());
    if (property.valueYear)
        xml.WriteAttribute(u"Värdeår", property.valueYear->ToText());
    xml.WriteAttribute(u"ÄgdAndel", NumberText(property.ownedShare));
    xml.WriteAttribute(u"Taxeringsvärde", NumberText(property.assessedValue));
    xml.WriteAttribute(u"Underlag", NumberText(property.basis));
    xml.WriteAttribute(u"Fastighetsskatt", NumberText(property.tax));
    xml.Append(u"/>");
}

void WriteRealEstateCategory(CPXMLWriter& xml, QStringView label, const QString& rateText, const CNum& amount)
{
    xml.Append(u"<UnderlagFastighetsskatt");
    xml.WriteAttribute(u"Typ", label);
    xml.WriteAttribute(u"Procent", rateText);
    xml.WriteAttribute(u"Belopp", NumberText(amount));
    xml.Append(u"/>");
}

void WriteRealEstateProperties(CPXMLWriter& xml, const IRealEstateTaxBasis& appendix)
{
    for (const IRealEstateTaxBasis::Property& property : appendix.GetProperties())
        WriteProperty(xml, property);
}

// The pointers are borrowed from the blocks of the tree and must not be kept after the tree
// changes.
std::vector<const IRealEstateTaxBasis*> RealEstateAppendices(const CBokfData& data)
{
    std::vector<const IRealEstateTaxBasis*> appendices;
    for (const CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        // A node without a block gives null here, and dynamic_cast of null is null, so such nodes
        // drop out by the same test as blocks of other kinds.
        const CBlkData2* block = node.blockKind != BlockKind::None ? node.GetBlock() : nullptr;
        if (const auto* basis = dynamic_cast<const IRealEstateTaxBasis*>(block))
            appendices.push_back(basis);
    }
    return appendices;
}

// The category amounts of the first summary that has them.
std::optional<IRealEstateTaxBasis::CategoryAmounts> FirstCategoryAmounts(const std::vector<const IRealEstateTaxBasis*>& appendices)
{
    // Amounts of later summaries are ignored, not added to the first.
    for (const IRealEstateTaxBasis* appendix : appendices)
        if (auto amounts = appendix->GetCategoryAmounts())
            return amounts;
    return std::nullopt;
}

// The year whose rates are used, taken from periodEnd.
int ClosingYear(const CBokfData& data)
{
    return data.books.closing.ThisYear().periodEnd.GetYear();
}

} // namespace

QString RealEstateRateText(double rate)
{
    // Twelve significant digits hide the rounding of binary fractions: 0.07 * 100 is slightly more
    // than 7 but gives "7", which becomes "7.0" below, while 0.0075 gives "0.75" and stays so. A
    // very small rate comes out with an exponent, to which ".0" must not be added.
    QString text = QString::number(rate * 100, 'g', 12);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += u".0";
    return text;
}

QString WriteRealEstateTaxBasis(const CBokfData& data)
{
    const std::vector<const IRealEstateTaxBasis*> appendices = RealEstateAppendices(data);
    CPXMLWriter xml;
    // Without a summary the whole element is absent, whereas Fastigheter below is written even
    // when it holds no property.
    if (const auto amounts = FirstCategoryAmounts(appendices)) {
        const int year = ClosingYear(data);
        const CConstantHandler& rates = data.books.rates;
        xml.Append(u"<UnderlagFastighetsskatter>");
        // A rate that the file lacks goes out empty, as an amount without a value does, and not as a rate of 0.
        for (size_t k = 0; k < categories.size(); ++k)
            WriteRealEstateCategory(xml, categories[k].label,
                                    rates.HasValue(categories[k].rate, year) ? RealEstateRateText(rates.GetValue(categories[k].rate, year))
                                                                             : QString(),
                                    (*amounts)[k]);
        xml.Append(u"</UnderlagFastighetsskatter>");
    }
    xml.Append(u"<Fastigheter>");
    for (const IRealEstateTaxBasis* appendix : appendices)
        WriteRealEstateProperties(xml, *appendix);
    xml.Append(u"</Fastigheter>");
    return xml.text;
}

std::vector<RateOfYear> MissingRealEstateRates(const CBokfData& data)
{
    // No summary means that no rates are sent, so none can be missing.
    if (!FirstCategoryAmounts(RealEstateAppendices(data)))
        return {};
    std::vector<RateOfYear> read;
    // Rates are asked for whatever the category's amount is, since a row goes out for an amount of
    // zero too.
    for (const Category& category : categories)
        read.push_back({category.rate, ClosingYear(data)});
    return MissingRates(data.books, read);
}
