#pragma once

// The small file that marks a folder as a company's, and tells its name and type without a closing being opened.

#include "Util/PUtil/files/SieFile.h"
#include "closing/model/ClosingKinds.h"

#include <QString>

#include <optional>

inline constexpr QStringView companyFileName = u"BOLAG.BIN";

struct CompanyFile {
    QString name;
    CompanyType type = CompanyType::None;
};

// Shows no message. On failure an older file stays as it was.
bool WriteCompanyFile(const QString& companyFolder, const CompanyFile& company);

// Nothing when the folder has no readable company file.
std::optional<CompanyFile> ReadCompanyFile(const QString& companyFolder);
// False for a company file that is there but lacks one of its two records, as an empty or cut one does; true when there is none.
bool IsCompanyFileWhole(const QString& companyFolder);
// Where such a file first fails to read whole, as FindSieLayoutFault tells it: a record out of place or cut inside, or the last line
// of a file that lacks one of its records. Intact when it is whole or not there.
SieLayoutFault FindCompanyFileFault(const QString& companyFolder);
