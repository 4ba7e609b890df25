#pragma once

// The annual report of a closing: the template of its rule set, the closing's own report, and their files.
// What fails has been explained to the user.

#include "report/annual/control/ArFieldMan.h"
#include "report/annual/control/RepDiffDoc.h"
#include "report/annual/control/RepNotMan.h"
#include "report/annual/model/ReportDoc.h"

inline constexpr QStringView reportDataFileName = u"ArDok.bin";

enum class ParseFaults;

QString GetTemplateFileName(const ClosingSettings& closing, RuleSet rules);
// The first free "ArDok<n>.bi_" in the folder.
QString MakeBackupFileName(const QString& folder);

class CReportCtrl {
public:
    // Old closing files do not hold the form of the income statement, which the name of its rubric then tells.
    enum class IncomeStatementForm { Stored, Pending };
    enum class Refusals { Shown, Silent };

    struct ExportResult {
        bool written = false;
        bool picturesLeftOut = false;
    };
    struct ImportResult {
        bool imported = false;
        /// The file was read whole, whether or not its rule set fits the closing.
        bool readable = false;
        bool markedK2 = false;
        bool markedK3 = false;
    };

    explicit CReportCtrl(Books& books) : context{books}, fieldManager(books) {}
    Q_DISABLE_COPY_MOVE(CReportCtrl)

    Books& GetBooks() const { return context.books; }
    ReportContext& GetContext() { return context; }
    // Either may be null.
    CReportDoc* GetTemplateDoc() const { return templateDoc.get(); }
    CReportDoc* GetDataDoc() const { return dataDoc.get(); }
    CRepDiffDoc& GetComparison() { return comparison; }
    CArFieldMan& GetFieldManager() { return fieldManager; }
    const CRepNotMan& GetNoteManager() const { return noteManager; }

    // Loads the template and, if the closing has one, its report. False when that is damaged and the user keeps it.
    bool Open(IncomeStatementForm form = IncomeStatementForm::Stored);
    // The report file of the closing was damaged, and Open put it aside at the user's word: the closing's files are no longer those
    // of its last sound opening.
    bool HasSetDamagedFileAside() const { return damagedFileSetAside; }
    bool SaveIfModified();
    bool IsDataModified() const { return dataDoc && dataDoc->IsFileModified(); }
    void DeleteData();

    bool LoadTemplate(const QString& path);
    // The closing's template and an empty report, for a controller that serves one import or export.
    bool LoadTemplateWithNewData();
    bool ReadData(const QString& path, IncomeStatementForm form = IncomeStatementForm::Stored);
    bool WriteData(const QString& path);
    // Leaves the amounts out.
    ExportResult ExportData(const QString& path);
    // Replaces the report when the file suits the closing. Follow it with Compare and SyncWithTemplate.
    ImportResult ImportData(const QString& path, Refusals refusals = Refusals::Shown);

    // A report without rubrics. Asks before it replaces one.
    void CreateDataFromTemplate();
    CRepDiffDoc& Compare();
    // Applies the comparison as it stands, to a new report if there is none. Answers the last sub-rubric added, or null.
    CReportRub* SyncWithTemplate(AddScope scope = AddScope::All);

    // To be called before numbers or fields are read.
    const CRepNotMan& RefreshNotes();
    CArFieldMan& RefreshFields();
    // Puts the manager's document fields into the report and the company's fields. Answers how many they are.
    int StoreFields();

private:
    bool LoadClosingTemplate();
    bool ConfirmLosingData() const;
    bool SetDamagedFileAside(const QString& path);
    bool ReadData(const QString& path, IncomeStatementForm form, ParseFaults faults);
    void UseDataDocument(std::unique_ptr<CReportDoc> doc);

    ReportContext context;
    std::unique_ptr<CReportDoc> templateDoc;
    std::unique_ptr<CReportDoc> dataDoc;
    CRepDiffDoc comparison;
    CRepNotMan noteManager;
    CArFieldMan fieldManager;
    bool damagedFileSetAside = false;
};
