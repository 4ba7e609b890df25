#pragma once

// The hand-written inputs of the digital template tools, copied into a fresh folder in Windows-1252 as the tools read them, and
// the tools pointed at it. A test may add or replace a file.

#include "support/TestFiles.h"

class DigitalInputs {
public:
    DigitalInputs();
    ~DigitalInputs();

    QString Path(QStringView name = {}) const { return folder.Path(name); }
    // The text, given in UTF-8, is written in Windows-1252.
    QString Write(QStringView name, const QString& text) const;

    // The report-language text, parsed as a template of a K2 closing. Null, with the fault in User(), when it does not parse.
    static bool ParsesAsTemplate(const QString& text);

private:
    TempFolder folder;
};

QString FixturePath(QStringView name);
