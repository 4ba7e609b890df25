#pragma once

// What the open closing needs from the layers above it. Each link may be absent, and the closing then does without.

#include "closing/model/ClosingKinds.h"
#include "closing/store/ClosingFile.h"

#include <optional>

class CBlkData2;
class CBokfData;
class CPCacheFile;

// What the user chose in the dialog for a new annual report.
struct ReportTypeChoice {
    ReportKind kind = ReportKind::AnnualReport;
    bool largerCompany = false;
    // A report of the user's own to start from, in place of the template.
    std::optional<QString> ownTemplatePath{};
    // As the three lists show them: "KR", "TKR".
    QString amountUnit{};
    QString dispositionUnit{};
    QString overviewUnit{};
};

enum class ReportTypeDialog { Ordinary = 201, DigitalK3 = 711 };

class IClosingWindows {
public:
    virtual ~IClosingWindows() = default;
    // The account position and the account analysis, before their accounts go.
    virtual void CloseAccountWindows() {}
    // Nothing when the user cancels.
    virtual std::optional<ReportTypeChoice> ChooseReportType(ReportTypeDialog /*dialog*/) { return {}; }
    // Lets the user choose the type, and writes it into the company file where it can. Nothing when the user cancels.
    virtual std::optional<CompanyType> SelectCompanyType(const QString& /*companyFolder*/, const QString& /*closingName*/,
                                                         const QString& /*companyName*/)
    {
        return std::nullopt;
    }
};

// The embedded documents of a closing, which have a file of their own.
class IOleAppendices {
public:
    virtual ~IOleAppendices() = default;
    // Before the data file is read.
    virtual bool Load(const IGetBinDir& folder) = 0;
    virtual bool Save(const IGetBinDir& folder) = 0;
    virtual bool IsModified() const = 0;
    virtual void DeleteItemOf(const CBlkData2& block) = 0;
    virtual void Reset() = 0;
};

// Reads and converts the files that ClosingReader cannot read alone; see there.
class IOlderFormats {
public:
    virtual ~IOlderFormats() = default;
    // The file stands after its header and knows its version.
    virtual ReadStatus Read(CBokfData& data, CPCacheFile& file, const ReadDataOptions& options) = 0;
    // The closing is on disk in the current format, so what it was converted from may go.
    virtual void OnSaved(CBokfData& data) = 0;
};

// Backs a closing up into the program's own backup folder.
class IClosingBackup {
public:
    virtual ~IClosingBackup() = default;
    // The closing is not open. The key is the company's name or, under the bureau product, its customer number.
    virtual bool BackUp(const QString& closingFolder, const QString& key, const QString& backupName) = 0;
};
