/*
 * Keeps a company's name and type in a small file of two records in its folder: BOLAG holds the
 * name and COMPANYTYPE the type's number. Reading is lenient, so a file that lacks a record still
 * gives a result, with an empty name or the type None. FindCompanyFileFault is the strict
 * counterpart, which tells whether the file can be relied on and at which line it fails.
 */
#include "closing/model/CompanyFile.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/Paths.h"

#include <QRegularExpression>

bool WriteCompanyFile(const QString& companyFolder, const CompanyFile& company)
{
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForWrite(AppendPath(companyFolder, companyFileName)))
        return false;
    file.WriteRecord(u"BOLAG", {company.name});
    file.WriteRecord(u"COMPANYTYPE", {QString::number(static_cast<int>(company.type))});
    return file.CloseFile();
}

std::optional<CompanyFile> ReadCompanyFile(const QString& companyFolder)
{
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(AppendPath(companyFolder, companyFileName)))
        return std::nullopt;

    std::optional<QString> name;
    std::optional<int> type;
    for (QString line; file.ReadLine(line);) {
        // The first record of each kind counts; a repeated one is passed over.
        if (!name && SieKeywordIndex(line, u"BOLAG") == 0)
            name = SieGetField(line, 1);
        else if (!type && SieKeywordIndex(line, u"COMPANYTYPE") == 0)
            type = SieGetFieldLong(line, 1).GetValue();
    }
    // An optional without a value compares as less than 0, so a missing type is unknown here and
    // *type is never read empty. A number above SoleTrader's also becomes None.
    const bool knownType = type > 0 && type <= static_cast<int>(CompanyType::SoleTrader);
    return CompanyFile{name.value_or(QString()), knownType ? static_cast<CompanyType>(*type) : CompanyType::None};
}

SieLayoutFault FindCompanyFileFault(const QString& companyFolder)
{
    const QString path = AppendPath(companyFolder, companyFileName);
    static const SieFileLayout layout{.head = {QStringLiteral("BOLAG"), QStringLiteral("COMPANYTYPE")}};
    if (!FileExists(path))
        return {};
    if (const SieLayoutFault fault = FindSieLayoutFault(path, layout); !fault.IsIntact())
        return fault;
    // The file has no end record: one cut inside its last record shows as a type without its number, or a name without its end.
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return {.line = -1};
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    int lineNumber = 0;
    bool named = false, typed = false;
    for (QString line; file.ReadLine(line);) {
        ++lineNumber;
        const bool type = SieKeywordIndex(line, u"COMPANYTYPE") == 0;
        // The digits must fill the whole field: "2" passes, while "" and "2x" are faults.
        if (SieHasOpenQuote(line) || (type && !number.match(SieGetField(line, 1)).hasMatch()))
            return {.line = lineNumber};
        named = named || SieKeywordIndex(line, u"BOLAG") == 0;
        typed = typed || type;
    }
    // lineNumber is now the number of the last line read, which is where the file was cut.
    if (!named || !typed)
        return {.line = lineNumber, .cutShort = true};
    return {};
}

bool IsCompanyFileWhole(const QString& companyFolder)
{
    return FindCompanyFileFault(companyFolder).IsIntact();
}
