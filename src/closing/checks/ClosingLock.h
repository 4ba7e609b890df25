#pragma once

// What the page "Lås & Exportera" does, without its window: it locks the closing and its annual report, records who did and when,
// asks first when the closing check finds something, and tells which of the exports of a finished closing can be made.

#include "closing/checks/ClosingCheck.h"
#include "closing/model/ClosingSettings.h"

#include <functional>

// The actions of the page, beside the two locks.
enum class FinishedExport { OrderToSie, OrderToAccountingProgram, TaxGroupAnalysis, AuditBasis, Send };

class ClosingLock {
public:
    struct Options {
        bool checkBeforeLock = true; // the program setting "CheckBeforeLockExport"
        CheckEnvironment environment{};
        // "Visa aktivitet" of the question whether to tell the bureau product: the client's monitoring activity there.
        std::function<void()> showBureauActivity{};
    };

    ClosingLock(CBokfData& data, Options options);

    enum class Outcome { Locked, Declined, GoToClosingCheck };
    // Counts what the closing check finds, asks when that is anything, and offers to tell the bureau product. Unless the user
    // declines, the closing is locked by the user's signature today. On GoToClosingCheck the caller opens the closing-check page.
    Outcome LockClosing();

    // What the two check boxes do when the user changes them. The annual report is never locked while the closing is not.
    Outcome SetClosingLocked(bool locked);
    Outcome SetAnnualReportLocked(bool locked);
    bool CanChangeLocks() const;

    // "Låst av: EE 2026-03-16", or empty.
    QString GetClosingLockText() const;
    QString GetAnnualReportLockText() const;
    // "Exporterad av: EE 2026-03-16", or empty.
    QString GetExportText(FinishedExport kind) const;
    // The sending is the exchange server's, whose command is enabled only while the server is there; the other exports are always
    // offered, and the audit export tells when the server is missing.
    static bool IsExportAvailable(FinishedExport kind);
    // The link to the closing's status in the bureau product.
    bool ShowsBureauStatus() const;

    // When the page is left: repairs a locked annual report of an unlocked closing. True when the locks changed on the page.
    bool SavePageData();

private:
    void StampToday(EventStamp& stamp) const;
    void AskToReportFinished() const;

    CBokfData& data;
    Options options;
    int closingLockAtStart;
    int annualReportLockAtStart;
};

// Sets the closing's status in the bureau product. Without the bureau product this fails, and says so.
bool UpdateClientClosingStatus(const CBokfData& data, const QString& status);
