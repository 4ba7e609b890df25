#pragma once

// Finding and checking the SIE files and mapping-table files from which a closing takes its accounts.

#include "Util/PUtil/values/PDate.h"
#include "closing/mapping/MappingTable.h"

#include <optional>

class CBokfData;

// What a SIE file says of itself before its first account.
struct SieIdentification {
    struct FiscalYear {
        QString index; // "0" is the file's own year, "-1" the one before
        CPDate start;
        CPDate end;
    };

    QString companyName;
    QString orgNumber;
    QString chartType;
    QString sieType;
    QList<FiscalYear> years;
    bool hasAccounts = false;
};

// Warns when the file cannot be read.
std::optional<SieIdentification> ReadSieIdentification(const QString& path);

// Compared as texts. An unreadable file is reported, and counts as matching.
bool SieFileMatchesOrgNo(const QString& path, const QString& orgNumber);
bool SieFileStartsOn(const QString& path, const CPDate& start);

// Names without a folder; empty when not found.
struct BureauSieFiles {
    QString sieFile;
    QString mappingFile;
    bool severalSieFiles = false;
};
BureauSieFiles FindBureauSieFiles(const Books& books, const CPDate& start, const CPDate& end);

enum class SavedMappingUse { ProposalsOnly, Accounts };
// Applies the owner's saved mapping table of that year, or else of the nearest earlier one, if it fits the chart type.
// The closing's periods must have been stored.
void ApplySavedMappingTable(CBokfData& data, const MappingOwner& owner, SavedMappingUse use, AccountNames names);

// Gives the accounts the mapping of that file. A failure has been shown.
bool ApplyMappingFile(CBokfData& data, const QString& path);
