#pragma once

// The base data of the open closing: its settings, its folder and locks, and the texts that templates and page headers insert.

#include "closing/model/ClosingSettings.h"
#include "closing/model/KHAppData.h"
#include "closing/model/SignatureHandler.h"

class Books;
class FileLock;
class IConditionTerms;

enum class LockScope { Closing, AnnualReport };

enum class CompanySource { Closing, StartData };

// Whether a calendar year may be written as its number alone.
enum class CalendarYear { Short, InFull };
enum class PeriodEnds { Dates, YearsOnly };

// "2020", "2020/2021" or "2020-07-01 - 2021-06-30".
QString FormatFiscalPeriod(const CPDate& start, const CPDate& end, CalendarYear calendarYear, PeriodEnds ends);

// Whether the tab-separated field, counted from 0, holds anything.
bool IsTextFieldNonEmpty(const QString& text, int field);

class CBaseBokfData : public ClosingSettings {
public:
    explicit CBaseBokfData(Books& books);
    ~CBaseBokfData() override;
    CBaseBokfData(const CBaseBokfData&) = delete;
    CBaseBokfData& operator=(const CBaseBokfData&) = delete;

    bool isOpen = false;
    QString closingFolder;
    const CSignatureHandler signers;
    const CRevisorHandler auditors;

    // Every economic association has an auditor (lagen om ekonomiska föreningar 8 kap.), whether or not the box is ticked.
    bool HasAuditor() const override;

    bool IsModified() const { return modified; }
    void SetModified(bool isModified = true) { modified = isModified; }
    // The settings of a new closing, not open and without the lock. Books::Reset empties everything.
    void ResetData();

    // A file in the closing's folder or in its "bin" folder; with an empty name, the folder.
    QString GetClosingFolderPath(const QString& name) const;
    QString MakeBinFolderPath(const QString& name) const;

    // The lock file, which keeps other running programs out of closingFolder. A failure shows a message.
    bool Lock();
    void Unlock();
    bool IsLockHeld() const { return lockFile != nullptr; }
    // Before a save into closingFolder: whether the folder is still the one that the lock keeps. One removed while the closing was
    // open is made again and locked anew, and the save is to write every file; one moved or renamed, or in whose place another
    // closing lies, is not written to, so that no second copy without its lock and its documents grows under the old name. The
    // user is told of each but the first.
    enum class FolderCheck { InPlace, MadeAgain, Refused };
    FolderCheck CheckClosingFolder();

    // To be called before every change: asks whether to unlock what the user has locked, and marks the closing modified.
    bool UnlockForEdit(LockScope scope = LockScope::Closing);
    bool IsReadOnly() const;
    bool IsLocked(LockScope scope) const;
    bool IsLockedOrReadOnly(LockScope scope = LockScope::Closing) const;
    QString GetLockStatusText() const;
    // Unlocks both, and forgets who locked and exported.
    void ClearLockState();
    void OpenLockPage();

    // The company.
    QString GetCustomerNumber() const;
    QString GetOrgNumber() const;
    // For log lines.
    QString GetMaskedOrgNumber() const;
    QString GetCompanyName() const;
    QString GetCompanyNameLines() const;
    QString GetReportCompanyName() const { return GetCompanyName(); }
    std::optional<CompanyField> GetCompanyField(int index, CompanySource source = CompanySource::Closing) const;
    QString GetCompanyFieldValue(int index, CompanySource source = CompanySource::Closing) const;
    bool SetCompanyFieldByName(const QString& label, const QString& value);

    // The named texts for templates, with indexes below companyVariableCount. Some indexes have none.
    static constexpr int companyVariableCount = 29;
    std::optional<CompanyField> GetCompanyVariable(int index) const;

    // Whether a part of a report template applies to this closing. Without rows or accounts, every one counts as known.
    bool MatchesReportCondition(const IConditionTerms* rows, const IConditionTerms* accounts, const QString& condition) const;

    bool HasImportedVouchers() const;
    bool HasAnnualReportData() const;
    bool RunAnnualReportTypeDialog();

    // Lets appendices find out that the user has changed the fiscal year since it was remembered.
    void RememberFiscalYear();
    bool IsFiscalYearChanged() const;

    // Moves this year's entered figures to the previous year, and forgets the meeting, the audit and the submission.
    void PrepareNextYear();

private:
    Books& books;
    bool modified = false;
    FiscalYear rememberedYear;
    std::unique_ptr<FileLock> lockFile;
};
