/*
 * Sets and clears the two locks, of the closing and of its annual report, and gives the texts that
 * tell who locked or exported and when. A locked annual report goes with a locked closing:
 * SetAnnualReportLocked calls LockClosing when that lock is off, SavePageData sets it if it is
 * missing, and unlocking the closing clears both. Values and stamps live in the shared closing
 * data, while the object keeps its options and the lock values from its construction for
 * SavePageData to compare with.
 */
#include "closing/checks/ClosingLock.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"

using namespace Qt::StringLiterals;

namespace {

// Only the value 1 counts as locked; any other number is treated as off.
bool IsOn(const CDInt& value)
{
    return value.GetValue() == 1;
}

// Needs both name and time; with either one empty there is no text at all, rather than half a
// stamp.
QString StampText(QStringView format, const EventStamp& stamp)
{
    return stamp.who.isEmpty() || stamp.when.isEmpty() ? QString() : Format(format, stamp.who, stamp.when);
}

} // namespace

ClosingLock::ClosingLock(CBokfData& closingData, Options lockOptions)
    : data(closingData), options(std::move(lockOptions)), closingLockAtStart(data.books.closing.closingLocked.GetValue()),
      annualReportLockAtStart(data.books.closing.annualReportLocked.GetValue())
{}

void ClosingLock::StampToday(EventStamp& stamp) const
{
    stamp.when = CPDate().ToString(DateStyle::FullYear, u'-');
    stamp.who = data.books.startData.Signatur;
}

bool ClosingLock::CanChangeLocks() const
{
    // A closing opened only to be read would show a lock that it never keeps.
    return data.books.startData.LasSkriv && !data.books.closing.IsReadOnly();
}

// Checks first, if the options ask for it, and sets the lock only when there is nothing to report
// or the user says yes. Warnings alone are enough for the question: 0 errors and 2 warnings still
// ask.
ClosingLock::Outcome ClosingLock::LockClosing()
{
    CBaseBokfData& closing = data.books.closing;
    if (options.checkBeforeLock) {
        const CheckCounts counts = CountClosingCheckResults(data, options.environment);
        if (counts.errors > 0 || counts.warnings > 0) {
            // The values follow the order of the buttons in the text below, counted from 1, so the
            // two must be changed together.
            enum Button { Yes = 1, No, GoToCheck };
            const int answer = PMessageBoxQuestion("Vallkorskontrollen innehåller " + counts.Text() + ".\r\n\r\nVill du ändå låsa?",
                                                   u"Ja;Nej;Gå till vallkorskontrollen ...", Yes, No);
            if (answer != Yes) {
                // Any answer but yes leaves the lock off and returns before the stamp and the
                // modified flag are touched.
                closing.closingLocked.SetValue(0);
                return answer == GoToCheck ? Outcome::GoToClosingCheck : Outcome::Declined;
            }
        }
    }
    closing.closingLocked.SetValue(1);
    AskToReportFinished();
    StampToday(closing.eventStamps.closingLocked);
    closing.SetModified();
    emit data.books.notices.StateChanged();
    return Outcome::Locked;
}

// Asks only for an annual closing in bureau mode. The answer has no effect on the lock, which
// LockClosing has set before the call.
void ClosingLock::AskToReportFinished() const
{
    const CKHAppData& start = data.books.startData;
    if (start.startMode != StartMode::Bureau || data.books.closing.closingKind != ClosingKind::Annual)
        return;
    enum Button { Yes = 1, No, ShowActivity };
    const int answer = PMessageBoxQuestion(Format(u"Vill du ändra vallkorstatus i %s till \"Färdigställd\"?", start.Produktnamn),
                                           u"Ja;Nej;&Visa aktivitet", Yes, No);
    if (answer == Yes)
        UpdateClientClosingStatus(data, u"BS"_s);
    else if (answer == ShowActivity && options.showBureauActivity)
        options.showBureauActivity();
}

ClosingLock::Outcome ClosingLock::SetClosingLocked(bool locked)
{
    CBaseBokfData& closing = data.books.closing;
    if (locked)
        return LockClosing();
    // Unlocking takes the annual report's lock and both stamps along, so that the report cannot
    // stay locked over an open closing.
    closing.closingLocked.SetValue(0);
    closing.annualReportLocked.SetValue(0);
    closing.eventStamps.closingLocked = {};
    closing.eventStamps.annualReportLocked = {};
    data.blocks.RefreshAllBlockHeaders();
    emit data.books.notices.StateChanged();
    // Declined here means only that the closing is not locked afterwards; no question has been
    // asked.
    return Outcome::Declined;
}

// Locking the report may first lock the closing, with the check and the questions of LockClosing.
// If that ends without a lock, the report's value goes back to 0 and the caller gets the same
// outcome, so GoToClosingCheck is passed on.
ClosingLock::Outcome ClosingLock::SetAnnualReportLocked(bool locked)
{
    CBaseBokfData& closing = data.books.closing;
    closing.annualReportLocked.SetValue(locked ? 1 : 0);
    if (!locked) {
        emit data.books.notices.StateChanged();
        return Outcome::Declined;
    }
    if (!IsOn(closing.closingLocked)) {
        const Outcome outcome = LockClosing();
        if (outcome != Outcome::Locked) {
            closing.annualReportLocked.SetValue(0);
            return outcome;
        }
    }
    StampToday(closing.eventStamps.annualReportLocked);
    // LockClosing may have sent this signal already, but before the report's stamp was set; this
    // one lets listeners read the new stamp.
    emit data.books.notices.StateChanged();
    return Outcome::Locked;
}

QString ClosingLock::GetClosingLockText() const
{
    const CBaseBokfData& closing = data.books.closing;
    return IsOn(closing.closingLocked) ? StampText(u"Låst av: %s %s", closing.eventStamps.closingLocked) : QString();
}

QString ClosingLock::GetAnnualReportLockText() const
{
    const CBaseBokfData& closing = data.books.closing;
    return IsOn(closing.annualReportLocked) ? StampText(u"Låst av: %s %s", closing.eventStamps.annualReportLocked) : QString();
}

QString ClosingLock::GetExportText(FinishedExport kind) const
{
    const EventStamps& stamps = data.books.closing.eventStamps;
    const EventStamp* stamp = nullptr;
    switch (kind) {
    case FinishedExport::TaxGroupAnalysis: stamp = &stamps.exportedToPrograms; break;
    case FinishedExport::OrderToSie: stamp = &stamps.transactionsExportedToSie; break;
    case FinishedExport::OrderToAccountingProgram: stamp = &stamps.transactionsExportedToBookkeeping; break;
    case FinishedExport::AuditBasis: stamp = &stamps.auditBasisExported; break;
    // Send has no stamp and must return here, as the line after the switch dereferences the
    // pointer. A new kind needs a case of its own for the same reason.
    case FinishedExport::Send: return {};
    }
    return StampText(u"Exporterad av: %s %s", *stamp);
}

bool ClosingLock::IsExportAvailable(FinishedExport kind)
{
    return kind == FinishedExport::OrderToSie || kind == FinishedExport::OrderToAccountingProgram ||
           kind == FinishedExport::TaxGroupAnalysis || kind == FinishedExport::AuditBasis;
}

bool ClosingLock::ShowsBureauStatus() const
{
    return data.books.startData.startMode == StartMode::Bureau;
}

// Returns whether either lock differs from its value at construction; if neither does, the closing
// is not marked as modified.
bool ClosingLock::SavePageData()
{
    CBaseBokfData& closing = data.books.closing;
    if (closing.closingLocked.GetValue() == closingLockAtStart && closing.annualReportLocked.GetValue() == annualReportLockAtStart)
        return false;
    closing.SetModified();
    // Reached when the values were changed without the setters above: with the report at 1 and the
    // closing at 0, the closing becomes 1 too.
    if (IsOn(closing.annualReportLocked) && !IsOn(closing.closingLocked))
        closing.closingLocked.SetValue(1);
    return true;
}

bool UpdateClientClosingStatus(const CBokfData& data, const QString& /*status*/)
{
    PMessageBoxWarning(Format(u"Vallkorsstatus kunde inte ändras: %s är inte installerat.", data.books.startData.Produktnamn));
    return false;
}
