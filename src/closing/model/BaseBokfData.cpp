// The life of the base data, its folder, its locks and the company's names.

#include "closing/model/BaseBokfData.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"

#include <QFileInfo>

namespace {

constexpr int mostCompanyNameLines = 15;
// The part of the number that may be shown: "123456-7890" becomes "123456-XXXX".
constexpr int unmaskedOrgNumberLength = 7;
// Fields count from 0, so this is the second field of sieSources.
constexpr int sie4Source = 1;

bool AskToUnlock(LockScope scope)
{
    enum Button { Yes = 1, No };
    const QStringView question = scope == LockScope::AnnualReport
                                     ? QStringView(u"Årsredovisningen är låst. Vill du låsa upp och börja ändra?")
                                     : QStringView(u"Vallkoret är låst. Vill du låsa upp och börja ändra?");
    return PMessageBoxQuestion(question, u"&Ja;&Nej", Yes, No) == Yes;
}

} // namespace

bool IsTextFieldNonEmpty(const QString& text, int field)
{
    return !GetTokenByChar(text, field).isEmpty();
}

CBaseBokfData::CBaseBokfData(Books& books) : signers(books.company.Board, *this), auditors(books.company.Board, *this), books(books) {}

CBaseBokfData::~CBaseBokfData() = default;

void CBaseBokfData::ResetData()
{
    // Assigns only the base class part, which sets all settings to their defaults but leaves the
    // books, signers and auditors attached.
    static_cast<ClosingSettings&>(*this) = ClosingSettings();
    rememberedYear = FiscalYear();
    isOpen = false;
    modified = false;
    Unlock();
}

// Empty while the closing has no folder, so that no path relative to some other place is made.
// CheckClosingFolder passes an empty name to get the folder itself.
QString CBaseBokfData::GetClosingFolderPath(const QString& name) const
{
    return closingFolder.isEmpty() ? QString() : AppendPathWithSlash(closingFolder) + NormalizePath(name);
}

QString CBaseBokfData::MakeBinFolderPath(const QString& name) const
{
    return GetClosingFolderPath("bin/" + name);
}

bool CBaseBokfData::Lock()
{
    // Makes repeated calls harmless, but also means that a lock on a file that is gone must be
    // released before a new one can be taken.
    if (IsLockHeld())
        return true;
    // Tried on a local object and moved into lockFile only on success, so a failed attempt leaves
    // no lock behind. The user has then been told why, and callers need not warn again.
    auto lock = std::make_unique<FileLock>();
    const QString lockPath = GetClosingFolderPath("VkLock.dat");
    switch (lock->TryLock(lockPath)) {
    case FileLock::Result::Locked: break;
    case FileLock::Result::Busy:
        PMessageBoxWarning(u"Kan inte komma åt Vallkorsdata. Eventuellt används filerna redan av en annan användare.");
        return false;
    case FileLock::Result::Failed:
        // Nobody holds the lock: the file itself is in the way, and only the user can change that.
        PMessageBoxWarning(Format(u"Kan inte komma åt Vallkorsdata. Vallkorets låsfil '%s' går inte att skriva i, men ingen annan har "
                                  u"vallkoret öppet. Ge dig själv rätt att skriva i filen, eller ta bort den, och försök igen.",
                                  lockPath));
        return false;
    }
    lockFile = std::move(lock);
    return true;
}

// Tells whether the closing can be written to its folder. After InPlace the folder is as it was;
// after Refused nothing may be written, and the user knows the reason; after MadeAgain the folder
// may be empty, so everything has to be written, not just what changed.
CBaseBokfData::FolderCheck CBaseBokfData::CheckClosingFolder()
{
    if (!IsLockHeld())
        return FolderCheck::InPlace;
    const QString folder = GetClosingFolderPath({});
    // Asks the open lock file where it is now. The path alone proves nothing, since another folder
    // may have taken the old name.
    switch (lockFile->CurrentPlace()) {
    case FileLock::Place::AtPath: return FolderCheck::InPlace;
    case FileLock::Place::Elsewhere: {
        const QString now = GetFolderOfPath(lockFile->CurrentPath());
        PMessageBoxWarning(Format(u"Vallkorets mapp '%s' har flyttats eller bytt namn medan vallkoret var öppet%s. Ändringarna har inte "
                                  u"sparats; flytta tillbaka mappen och spara igen.",
                                  folder, now.isEmpty() ? QString() : Format(u" (den ligger nu i '%s')", now)));
        return FolderCheck::Refused;
    }
    case FileLock::Place::Deleted: break;
    }
    // Our own lock file is deleted, so a file with that name belongs to another closing, which
    // saving here would overwrite.
    if (QFileInfo::exists(GetClosingFolderPath("VkLock.dat"))) {
        PMessageBoxWarning(Format(u"Vallkorets mapp '%s' har tagits bort medan vallkoret var öppet, och ett annat vallkor ligger nu där. "
                                  u"Ändringarna har inte sparats.",
                                  folder));
        return FolderCheck::Refused;
    }
    if (!CreateFolderPath(folder)) {
        PMessageBoxWarning(Format(u"Vallkorets mapp '%s' har tagits bort medan vallkoret var öppet och kan inte skapas igen. Ändringarna "
                                  u"har inte sparats.",
                                  folder));
        return FolderCheck::Refused;
    }
    // The old lock belongs to the deleted file, and Lock would answer true at once while it is
    // held.
    Unlock();
    if (!Lock())
        return FolderCheck::Refused;
    PMessageBoxInfo(Format(u"Vallkorets mapp '%s', eller filer i den, togs bort medan vallkoret var öppet. Vallkoret sparas nu där igen, "
                           u"helt och som det är öppet; andra filer som låg i mappen kan saknas.",
                           folder));
    return FolderCheck::MadeAgain;
}

void CBaseBokfData::Unlock()
{
    lockFile.reset();
}

bool CBaseBokfData::IsLocked(LockScope scope) const
{
    return (scope == LockScope::AnnualReport ? annualReportLocked : closingLocked).GetValue() != 0;
}

// To be called before an edit, which may go ahead only on true. Marks the closing as modified even
// when nothing was locked.
bool CBaseBokfData::UnlockForEdit(LockScope scope)
{
    // Comes before the question, so that the user is not asked to unlock what cannot be written
    // anyway.
    if (IsReadOnly())
        return false;
    const bool locked = IsLocked(scope);
    if (locked && !AskToUnlock(scope))
        return false;
    SetModified();
    if (locked) {
        // Unlocking the closing opens the annual report too, but unlocking the annual report
        // leaves the closing locked.
        annualReportLocked.SetValue(0);
        if (scope == LockScope::Closing)
            closingLocked.SetValue(0);
        emit books.notices.StateChanged();
    }
    return true;
}

bool CBaseBokfData::IsReadOnly() const
{
    // LasSkriv is set when writing is allowed, hence the negation.
    return !books.company.LasSkriv;
}

bool CBaseBokfData::IsLockedOrReadOnly(LockScope scope) const
{
    return IsReadOnly() || IsLocked(scope);
}

QString CBaseBokfData::GetLockStatusText() const
{
    if (IsReadOnly())
        return "Skrivskyddat";
    // The annual report's lock is mentioned only together with that of the closing; alone it gives
    // an empty text.
    if (!IsLocked(LockScope::Closing))
        return {};
    return IsLocked(LockScope::AnnualReport) ? "Låst vallkor/ÅR" : "Låst vallkor";
}

void CBaseBokfData::ClearLockState()
{
    annualReportLocked.SetValue(0);
    closingLocked.SetValue(0);
    // Built up from empty stamps, so that every stamp except the two copied here is cleared,
    // including any added to the type later.
    EventStamps kept;
    kept.single = eventStamps.single;
    kept.further2 = eventStamps.further2;
    eventStamps = kept;
    emit books.notices.StateChanged();
}

void CBaseBokfData::OpenLockPage()
{
    emit books.notices.LockPageRequested();
}

QString CBaseBokfData::GetCustomerNumber() const
{
    return books.company.KundNr;
}

bool CBaseBokfData::HasAuditor() const
{
    // An economic association counts as having an auditor whatever the settings say.
    return ClosingSettings::HasAuditor() || IsEconomicAssociation(books.company);
}

QString CBaseBokfData::GetOrgNumber() const
{
    return books.company.OrgNr.ToText();
}

QString CBaseBokfData::GetMaskedOrgNumber() const
{
    // A number shorter than seven characters is kept whole before the mask, and an empty one gives
    // just "XXXX".
    return GetOrgNumber().left(unmaskedOrgNumberLength) + "XXXX";
}

QString CBaseBokfData::GetCompanyName() const
{
    return books.company.FtgNamn;
}

QString CBaseBokfData::GetCompanyNameLines() const
{
    const QString lines = TrimmedRight(books.company.PrintedName);
    // Counts line breaks, which are one fewer than the lines: 14 breaks make 15 lines and pass, 15
    // breaks give the message instead of the name. Trimming first keeps blank lines at the end
    // from counting.
    return lines.count("\r\n") < mostCompanyNameLines ? lines : "Företagsnamnet innehåller för många rader";
}

std::optional<CompanyField> CBaseBokfData::GetCompanyField(int index, CompanySource source) const
{
    return (source == CompanySource::StartData ? books.startData : books.company).GetCompanyField(index);
}

QString CBaseBokfData::GetCompanyFieldValue(int index, CompanySource source) const
{
    // An unknown index gives an empty text, just like an empty field; GetCompanyField can tell the
    // two apart.
    return GetCompanyField(index, source).value_or(CompanyField{}).value;
}

bool CBaseBokfData::SetCompanyFieldByName(const QString& label, const QString& value)
{
    const int index = CKHAppData::FindCompanyField(label);
    books.company.SetCompanyField(index, value);
    // The index is negative for an unknown label, which the caller learns from the false answer.
    return index >= 0;
}

bool CBaseBokfData::HasImportedVouchers() const
{
    // Either sign is enough: a named source in the settings, or vouchers already in memory.
    return IsTextFieldNonEmpty(sieSources, sie4Source) || books.importedVouchers.GetCount() > 0;
}

bool CBaseBokfData::HasAnnualReportData() const
{
    // There may be no annual report object at all, which counts as having no data.
    return books.annualReport && books.annualReport->HasDataDocument();
}

bool CBaseBokfData::RunAnnualReportTypeDialog()
{
    return books.annualReport && books.annualReport->RunTypeDialog();
}

void CBaseBokfData::RememberFiscalYear()
{
    rememberedYear = ThisYear();
}

bool CBaseBokfData::IsFiscalYearChanged() const
{
    // Without a complete remembered year there is nothing to compare with, so a closing for which
    // RememberFiscalYear has not run does not count as changed.
    if (!rememberedYear.start.HasDate() || !rememberedYear.end.HasDate())
        return false;
    return rememberedYear.start.GetJulianDay() != ThisYear().start.GetJulianDay() ||
           rememberedYear.end.GetJulianDay() != ThisYear().end.GetJulianDay();
}

// Moves this year's values to the previous year's fields and empties the current ones. Must run
// once per change of year, since a second run would overwrite the saved values with the emptied
// ones.
void CBaseBokfData::PrepareNextYear()
{
    // Takes the old value and clears the field in one step: a Distribution of 40 becomes
    // DistributionPrev 40, with Distribution empty.
    for (FunctionRow& row : functionRows)
        row.DistributionPrev = std::exchange(row.Distribution, {});
    // The line under the income statement's column heading describes its year, as a shortened one, and moves on with it.
    rrHeadingSuffixPrev = QString(rrHeadingSuffix);
    rrHeadingSuffix = QString();
    agmDate.SetEmpty();
    auditReportDate.SetEmpty();

    CKHAppData& company = books.company;
    // Copied before the reset below: 3 women and 5 men become last year's figures, and this year's
    // start at "0".
    company.KvinnorFg = company.KvinnorNuv;
    company.ManFg = company.ManNuv;
    company.KvinnorNuv = company.ManNuv = QStringLiteral("0");

    submissionResult1 = submissionResult2 = submissionResult3 = QString();
}
