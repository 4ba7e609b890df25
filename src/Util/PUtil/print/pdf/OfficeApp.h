#pragma once

// Turns word-processor documents and spreadsheets into PDF files with LibreOffice, run without windows and with a profile of its own.
// It shows nothing: a failure is the answer false and, unless LibreOffice is just not installed, a line in the diagnostic log.

#include <QString>

#include <memory>

class QTemporaryDir;

class COfficeApp {
public:
    ~COfficeApp();

    // Whether documents can be converted.
    bool Start();
    // The source is left untouched, and so is an older target when the conversion fails.
    bool ConvertToPdf(const QString& source, const QString& target);

protected:
    explicit COfficeApp(QString logName);

private:
    bool Fail(const QString& message) const;

    QString logName, program;
    std::unique_ptr<QTemporaryDir> workFolder; // holds the profile, so that only the first conversion has to make one
};

class CPWordApp : public COfficeApp {
public:
    CPWordApp() : COfficeApp(QStringLiteral("CPWordApp")) {}
};

class CPExcelApp : public COfficeApp {
public:
    CPExcelApp() : COfficeApp(QStringLiteral("CPExcelApp")) {}
};
