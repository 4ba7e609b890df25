#pragma once

// The open closing, with everything that is saved in its folder. The program has one, which is reset rather than destroyed when a
// closing is closed; books.closing.isOpen tells whether it holds one. What fails has been explained to the user.

#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "blocks/engine/tree/KontoToUpdate.h"
#include "closing/model/Books.h"
#include "closing/model/DoneMarks.h"
#include "closing/store/ClosingBlocks.h"
#include "closing/store/ClosingLinks.h"
#include "closing/store/KontrollBalansData.h"
#include "report/statements/Statements.h"

class CKopplingsTabell;
class ReplaceGroup;
class CReportCtrl;
class IAccountingLink;
class StatementLink;

class CBokfData : private IAnnualReport {
public:
    CBokfData();
    ~CBokfData() override;
    Q_DISABLE_COPY_MOVE(CBokfData)

    Books books;
    Statements statements{books};
    ClosingBlocks blocks{books, statements};
    CKontoToUpdate accountLinks{blocks.context};
    CBilageTreeNodePtrList appendixTree{blocks.context};
    CKontrollBalansData controlBalance{books.closing};
    DoneMarks doneMarks;

    // The side files that did not read whole when the closing was opened: they stay as they are, and the closing is read-only.
    QStringList damagedSideFiles;
    bool IsKeepingDamagedFiles() const { return !damagedSideFiles.isEmpty(); }

    // The format version of the file that the closing was read from; none for a new one.
    static constexpr int noVersion = -1;
    int loadedVersion = noVersion;

    // Set and owned by the layers above; null while absent. See also blocks.context.windows and books.accountDialog.
    IClosingWindows* windows = nullptr;
    IOleAppendices* oleAppendices = nullptr;
    IOlderFormats* olderFormats = nullptr;
    IClosingBackup* backup = nullptr;
    IAccountingLink* accountingLink = nullptr;

    // Both are other objects after each reset. The mapping table is loaded when first asked for.
    CReportCtrl& GetReport() const { return *report; }
    CKopplingsTabell& GetMappingTable();
    // For when the company type, the chart type or the fiscal year has changed.
    CKopplingsTabell& ReloadMappingTable();

    // Opening and closing. None of these saves the closing that was open.

    // Resets, locks the folder and reads it. Unless that succeeds, no closing is open and the lock is free.
    ReadResult Open(const QString& closingFolder, const ReadDataOptions& options = {});
    // Makes what the object holds an open, modified closing in the folder, which is created and locked. Nothing is saved yet.
    bool CreateIn(const QString& closingFolder);
    // Closes the closing and frees its lock.
    void ResetData();

    // Open's reading step, for a reset object with its folder set.
    ReadResult ReadData(CPCacheFile& file, const ReadDataOptions& options);
    // 0 when the file is too short. Leaves the file at its start.
    static int ReadFormatVersion(CPCacheFile& file);

    // Saving. Each file is replaced whole or not at all.

    // The annual report keeps its own mark.
    bool IsModified() const;
    // The closing and its annual report, each when it is modified, and then clears the marks. True when nothing is left unsaved.
    bool SaveChanges();
    // All but the annual report. These leave the modified mark as it is.
    bool Save();
    bool Save(const IGetBinDir& folder);
    bool WriteData(CPCacheFile& file);

    // The annual report.

    enum class ImportMessage { Shown, Hidden };
    bool ImportAnnualReportDataFile(const QString& path, ImportMessage message);
    // True when a report is to be built from the template.
    bool RunAnnualReportTypeDialog();

    // The change of year, and imports that replace appendices.

    // Also in the report's copy of the company's details, which the closing takes back from the report when it opens.
    void PrepareNextYear();
    // For the closing of the next year made from this one: the report's year columns move on, and under the bureau product its fields
    // take the company's details of the start data. False when the report could not be opened again.
    bool RollAnnualReportToNextYear();
    // The K2 note headings of today, for a closing whose year starts in 2016 or later.
    bool UpdateAnnualReportYearNames();
    enum class NewYearStep { NotAskedFor, AskedFor };
    void ClearAllForNewYear(NewYearStep step);
    void RemoveFlaggedAppendices();
    // Of the appendices that were fetched from the accounting program, those of the chosen ledgers. True when there were any.
    struct Ledgers {
        bool customers = false;
        bool suppliers = false;
    };
    bool RemoveImportableAppendices(Ledgers ledgers);

    // A rounding row for the assets that does not lie among them becomes that of equity and liabilities.
    void MoveBalanceRoundingRows();

private:
    bool HasDataDocument() const override;
    bool RunTypeDialog() override { return RunAnnualReportTypeDialog(); }

    void RenewReport();
    bool LockFolder(const QString& closingFolder);
    ReadResult ReadFolder(const ReadDataOptions& options);
    bool SaveDataFile(const IGetBinDir& folder, ReplaceGroup& group);
    bool CommitSave(ReplaceGroup& group);
    void AfterSave();
    // Whether the save may write into the closing's folder. Into one made again it writes every file, the annual report's too.
    CBaseBokfData::FolderCheck CheckFolderForSave();
    bool SaveSideFiles(const IGetBinDir& folder);

    std::unique_ptr<CReportCtrl> report;
    std::unique_ptr<StatementLink> statementLink;
    std::unique_ptr<CKopplingsTabell> mappingTable;
    bool saveInProgress = false;
    QObject connections;
};
