#pragma once

// One section of one INI file. Every write reaches the disk at once, so there is nothing to flush.

#include <QString>

class CPIniFile {
public:
    CPIniFile(QStringView file, QStringView section) : file(file.toString()), section(section.toString()) {}

    bool WriteString(QStringView key, QStringView value) const;
    bool WriteInt(QStringView key, int value) const;
    QString ReadString(QStringView key, QStringView defaultValue = {}) const;
    bool DeleteSection() const;

    // A key that this file lacks is moved here from the program's own settings.
    QString ReadStringMigrating(QStringView key) const;
    int ReadIntMigrating(QStringView key, int defaultValue) const;
    bool ReadBoolMigrating(QStringView key, bool defaultValue) const;

    // The keys of the web-service clients.
    bool DeleteAddress2() const;
    bool WriteLogFlag(bool on) const;
    // Of a missing key, the first answers 1 and the second false.
    int GetLogSvcLink() const;
    bool IsLogSvcLinkOn() const;

private:
    QString file;
    QString section;
};

bool WriteIniLogFlag(QStringView section, bool on, QStringView file);
int GetIniLogSvcLink(QStringView section, int defaultValue, QStringView file);
bool IsIniLogSvcLinkOn(QStringView section, QStringView file);
