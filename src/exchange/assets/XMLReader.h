#pragma once

// The fixed-asset register's export document, as the closing reads it: the company, its fiscal years, the assets of a year with
// their accounts, and the tax-depreciation reports. The same document comes as a "*.ZRA" file or as the text that the register
// hands over. Element and attribute names are compared without regard to case, å, ä and ö included.

#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/values/PDate.h"
#include "blocks/engine/AssetImport.h"

#include <array>
#include <functional>

struct FiscalYear;

// One asset of the register, read from its element. An account number of more than four digits keeps its first four, unless
// inChart answers that the chart holds the number as it stands.
struct CImportValues : ImportedAsset {
    using InChart = std::function<bool(int)>;
    CImportValues() = default;
    explicit CImportValues(XmlNode node, const InChart& inChart = {});
    void ReadAccount(XmlNode node, const InChart& inChart = {});
};

// One year of the complementary rule of a tax-depreciation report.
struct CSkatteAvskrivningAr {
    QString acquisitions, adjustment, basis, percent, residualValue;
    bool present = false;
};

// One tax-depreciation report of the register.
struct CSkatteAvskrivning {
    enum class Type { Equipment, Patents, Total };

    explicit CSkatteAvskrivning(Type reportType) : type(reportType) {}
    void Read(XmlNode node);
    void ReadYear(int index, QStringView name, XmlNode rule);
    QString GetDisplayName() const;
    bool IsPresent() const { return present; }

    Type type;
    bool import = false;
    QString reportName, lowestRule, lowestValue;
    QString openingResidual, acquisitions, disposals, adjustment, assetSum, percent, residualValue, summedResidualValue;
    std::array<CSkatteAvskrivningAr, 5> years{}; // the taxation year first
    bool present = false;
};

class CXMLReader {
public:
    // The name is the XML text itself in text mode, else the path of a file.
    explicit CXMLReader(bool textMode = false) : textMode(textMode) {}
    virtual ~CXMLReader() = default;
    Q_DISABLE_COPY_MOVE(CXMLReader)

    // False after a message when the document cannot be read.
    bool Init(const QString& name);

    static XmlNode GetFirstChild(XmlNode node);
    // The node itself or the first later sibling of the name.
    static XmlNode FindSibling(XmlNode node, QStringView name);
    static QString GetAttribute(XmlNode node, QStringView name);
    // The first "RÄKENSKAPSÅR" from the node on with the fiscal year's start and end.
    static XmlNode FindFiscalYear(XmlNode node, const FiscalYear& year);

    // True after the register's warning that assets lack an appendix has been shown.
    bool CheckWarning() const;
    // False after a message when the document's first fiscal year or its value date is not the closing's.
    bool CheckFiscalYear(const FiscalYear& year) const;
    // The assets and the tax reports of the closing's fiscal year; the next of an empty node is the first.
    XmlNode GetFirstAsset(const FiscalYear& year) const;
    static XmlNode GetNextAsset(XmlNode node);
    XmlNode GetFirstTaxReport(const FiscalYear& year) const;
    static XmlNode GetNextTaxReport(XmlNode node);
    // The text under "ROOT" that names what the document holds.
    QString GetMarkerText() const;

    XmlNode GetCompanyNode() const;

private:
    bool textMode;
    pugi::xml_document document;
};

// Names as the document compares them.
bool IsXmlName(QStringView name, QStringView wanted);
