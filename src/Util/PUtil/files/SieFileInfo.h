#pragma once

#include "Util/PUtil/values/PDate.h"

#include <QString>

// What the head of an SIE file says about it. A date that the file does not give has no value.
struct SieFileInfo {
    QString organisationNumber;
    QString companyName;
    CPDate yearStart = CPDate::Unset();
    CPDate yearEnd = CPDate::Unset();
    CPDate previousYearStart = CPDate::Unset();
    CPDate previousYearEnd = CPDate::Unset();
    CPDate coverageDate = CPDate::Unset();
    QString periodText; // "20250101-20250630"
    CPDate generationDate = CPDate::Unset();
    int sieType = 1;
};

// Warns the user and answers false when the file cannot be read.
bool ReadSieFileInfo(const QString& path, SieFileInfo& info);
