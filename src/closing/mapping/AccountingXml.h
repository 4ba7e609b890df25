#pragma once

// The Accounting XML: lists of accounts, as the mapping component gives and takes them and as mapping-table files (.IKT) hold them.

#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/values/POrgNo.h"

#include <QList>

#include <array>
#include <initializer_list>
#include <optional>

class CPXMLWriter;
struct XmlAttribute;

inline constexpr QStringView xmlDeclaration = uR"(<?xml version="1.0" encoding="iso-8859-1"?>)";

// One field code for each company type, in the order of their numbers.
using CompanyFieldCodes = std::array<int, 4>;

// What is missing is 0 or empty.
struct AccountEntry {
    int id = 0;
    QString name{};
    int baseId = 0;
    int baseIdK = 0; // for a credit balance
    int lastId = 0;  // the later of "Id" and "BaseId"; only read
    CompanyFieldCodes sru{};
    CompanyFieldCodes sru2{};
};

struct AccountList {
    QString chartType;
    QList<AccountEntry> entries;
};

// Nothing for a text that is no such list.
std::optional<AccountList> ReadAccountList(const QString& xml);

// A list is written as its beginning, one "Account" element for each account, and its end.
void BeginAccountList(CPXMLWriter& writer, std::initializer_list<XmlAttribute> attributes);
void BeginAccountEntry(CPXMLWriter& writer, int id);
void WriteFieldCodes(CPXMLWriter& writer, QStringView element, const CompanyFieldCodes& codes);
void EndAccountEntry(CPXMLWriter& writer);
void EndAccountList(CPXMLWriter& writer);

// The text of a mapping-table file; nothing when it cannot be read.
std::optional<QString> ReadMappingFileText(const QString& path);

// An output whose attribute is missing stays as it was. True when the chart type is not empty afterwards.
bool ReadMappingTableOwner(const QString& xml, QString& companyName, CPOrgNo& orgNumber, QString& chartType);

struct MappingSaveInfo {
    QString savedBy;
    CPDate savedOn;
};

// Nothing when the file holds no mapping table; either part is empty where the file does not tell it, as another program's may not.
std::optional<MappingSaveInfo> ReadMappingTableSaveInfo(const QString& path);

// Loads a text whatever encoding it declares, keeping its line breaks. A malformed text leaves the document empty.
void LoadXmlText(pugi::xml_document& document, const QString& xml);

// Empty for a null node and for what is missing. Both unescape what the parser has already unescaped once.
QString GetXmlNodeText(XmlNode node, const QString& path);
QString GetXmlAttributeValue(XmlNode node, const QString& name);
