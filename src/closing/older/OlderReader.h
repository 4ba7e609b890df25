#pragma once

// Reads a data file of a format older than ClosingReader reads, converting as it goes: what the file lacks is derived or given its old
// default, the sections that lay elsewhere are taken from there, and what changed meaning since is brought up to date. The report of
// the conversion collects what the user should look at.

#include "closing/store/ClosingReader.h"

#include <QStringList>

class OlderReader : public ClosingReader {
public:
    OlderReader(CBokfData& data, CPCacheFile& file, const ReadDataOptions& options);

    // The lines of the conversion report, once Read has returned.
    const QStringList& GetReport() const { return report; }
    // Only a user who opened the closing is shown the report, and only one that has lines.
    bool ShouldShowReport() const { return options.interactive && !report.isEmpty(); }

protected:
    void ReadFields() override;
    bool ConfirmConversion() override;
    void ReadSideFiles() override;
    bool ReadBooks() override;
    bool ReadAppendices() override;
    bool OpenAnnualReport() override;
    void ConvertOpenClosing() override;
    QStringList FindDamagedSideFiles() override;

private:
    void SetDefaultsOfMissingFields();
    void DeriveMissingFields();
    bool ConvertCombinedTemplate(const QString& path);
    void ReportConvertedTemplates();
    void TakeNodeTextsFromBlocks();
    void UpdateFieldCodesIfAsked();
    void RefreshBaseAccounts();

    bool electronicFilingBlocks = false;
    bool templatesReplaced = false;
    bool templatesConverted = false;
    QStringList templateMessages;
    QStringList report;
};
