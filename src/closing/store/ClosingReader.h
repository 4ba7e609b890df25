#pragma once

#include <map>

// Reads what follows the header of a data file, and the side files, into a reset closing, and makes it ready for work.
// It reads the formats from oldestVersion on by itself. The reader of older ones overrides the steps that differ.

#include "Util/PUtil/files/SieFile.h"
#include "closing/store/ClosingFile.h"

#include <QStringList>

class CBokfData;
class CPCacheFile;
class FieldReader;

class ClosingReader {
public:
    static constexpr int oldestVersion = 187;

    ClosingReader(CBokfData& data, CPCacheFile& file, const ReadDataOptions& options);
    virtual ~ClosingReader() = default;

    ReadStatus Read();

protected:
    // The steps, in their order. The first that answers false ends the reading.
    virtual void ReadFields();
    virtual bool ConfirmConversion() { return true; }
    virtual void ReadSideFiles();
    virtual bool ReadBooks();
    virtual bool ReadAppendices();
    virtual bool ReadCompanyAndDoneMarks();
    virtual bool OpenAnnualReport();
    virtual void RefreshAfterReading();
    bool EnsureCompanyType();
    // Last, before every block is recalculated.
    virtual void ConvertOpenClosing() {}

    void ReadFieldsWith(FieldReader& fields);
    bool IsFileWhole() const;

    CBokfData& data;
    CPCacheFile& file;
    const ReadDataOptions& options;
    const int version;
    // A step that has told the user why it failed.
    bool failureReported = false;
    // The lines of the records that the readers of the side files could not place, by file.
    std::map<QString, QList<int>> unplacedRecords;
    // Where each side file that did not read whole first departs from its layout, by file.
    std::map<QString, SieLayoutFault> layoutFaults;

    // The side files that did not read whole, by name.
    virtual QStringList FindDamagedSideFiles();

private:
    ReadStatus Fail() const;
    // Tells of side files that did not read whole, and answers whether the user goes on with the closing read-only.
    bool KeepDamagedSideFiles();
    void TakeCompanyTypeFromFolder();
    bool RepairVoucherSeries();
    bool DropImpossibleDigitalSubmission();
};
