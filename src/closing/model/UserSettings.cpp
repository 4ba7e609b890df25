/*
 * Reads and stores the user's settings and works out the folders where files are kept. Most
 * answers depend on company.IsStandalone(): a standalone run uses the settings file or the
 * registry, while a run under the bureau product takes its values and folders from the start data,
 * or gives an empty text. The instance keeps no copy of the start data, just a reference, so the
 * company object must outlive it. The kept documents folder is shared by the whole process.
 */
#include "closing/model/UserSettings.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/Settings.h"
#include "closing/model/KHAppData.h"
#include "closing/model/ProgramFolders.h"

namespace {

constexpr QStringView lastCompanyKey = u"SenastOpenedBolag";
constexpr QStringView lastClosingKey = u"SenastOpenedVallkor";
constexpr QStringView lastDiskPathKey = u"SenastDiskPath";
constexpr QStringView signatureKey = u"Signatur";
constexpr QStringView actionStandardKey = u"RekoRex";

constexpr QStringView infolineKey = u"Software\\Marbecksys\\Infoline";
constexpr QStringView emailValue = u"E-mail";
constexpr QStringView companyGuidValue = u"MyPageCompanyGuid";
constexpr int longestInfolineValue = 250;

// The limit applies when reading: the setters write the text whole, so a value of 300 characters
// comes back as its first 250.
QString ReadInfolineValue(QStringView name)
{
    return ReadRegistryString(RegistryRoot::CurrentUser, infolineKey, name).left(longestInfolineValue);
}

QString DefaultMappingTableFolder()
{
    constexpr QStringView dataFolderName = u"Vallkor";
    QString folder = GetDataFilesFolder();
    // The separator must go before the test below, which would otherwise miss the name at the end.
    RemoveTrailingBackslash(folder);
    // With "C:\Data\Vallkor" the chop leaves "C:\Data\", so the tables land beside the data folder
    // and not inside it.
    if (folder.endsWith(dataFolderName, Qt::CaseInsensitive))
        folder.chop(dataFolderName.size());
    return AppendPath(folder, u"Kopplingstabell");
}

} // namespace

UserSettings::UserSettings(const CKHAppData& company) : company(company) {}

LastOpened UserSettings::GetLastOpened() const
{
    return company.IsStandalone() ? LastOpened{ReadSettingString(lastCompanyKey), ReadSettingString(lastClosingKey)} : LastOpened{};
}

bool UserSettings::SetLastOpened(const LastOpened& last)
{
    // Not being standalone counts as success, so a caller sees false just for a write that failed.
    return !company.IsStandalone() || WriteSettingStrings({{lastCompanyKey, last.company}, {lastClosingKey, last.closing}});
}

QString UserSettings::GetSignature() const
{
    return company.IsStandalone() ? ReadSettingString(signatureKey) : QString();
}

bool UserSettings::SetSignature(const QString& signature)
{
    return !company.IsStandalone() || WriteSettingString(signatureKey, signature);
}

QString UserSettings::GetInfolineEmail() const
{
    return company.IsStandalone() ? ReadInfolineValue(emailValue) : company.AnvandarEpost.GetText();
}

void UserSettings::SetInfolineEmail(const QString& email)
{
    if (company.IsStandalone())
        WriteRegistryString(RegistryRoot::CurrentUser, infolineKey, emailValue, email);
}

QString UserSettings::GetMyPageCompanyGuid() const
{
    return company.IsStandalone() ? ReadInfolineValue(companyGuidValue) : company.GUID.GetText();
}

void UserSettings::SetMyPageCompanyGuid(const QString& guid)
{
    if (company.IsStandalone())
        WriteRegistryString(RegistryRoot::CurrentUser, infolineKey, companyGuidValue, guid);
}

QString UserSettings::GetLastDiskPath()
{
    return ReadSettingString(lastDiskPathKey);
}

bool UserSettings::SetLastDiskPath(const QString& folder)
{
    return WriteSettingString(lastDiskPathKey, folder);
}

bool UserSettings::IsRekoStandard()
{
    const QString standard = ReadSettingString(actionStandardKey);
    // A setting that was never stored means Reko, and case is ignored; any other text counts as
    // Rex.
    return standard.isEmpty() || CompareTextNoCase(standard, u"Reko") == 0;
}

void UserSettings::SetRekoStandard(ActionStandard standard)
{
    WriteSettingString(actionStandardKey, standard == ActionStandard::Reko ? QStringView(u"Reko") : u"Rex");
}

bool UserSettings::UsesShortPeriodHeadings()
{
    return ReadSettingInt(u"KortRRRubrik") != 0;
}

AccountingProgram UserSettings::GetBookkeepingProductKind() const
{
    // Empty sections are skipped, so "C:/Prog/Torv/" gives "Torv" in spite of the slash at its
    // end.
    const QString lastFolder = NormalizePath(company.BokforingDir).section(u'/', -1, -1, QString::SectionSkipEmpty);
    for (const AccountingProgram kind : {AccountingProgram::Torvik, AccountingProgram::Pallas}) {
        // The standalone test is needed because the product folder is then empty, and an empty
        // BokforingDir would match the first kind.
        if (!company.IsStandalone() && lastFolder.compare(GetBookkeepingProductFolder(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return AccountingProgram::SieFiles;
}

QString UserSettings::GetBookkeepingProductFolder(AccountingProgram kind) const
{
    // The kind's number is the index, so the list must follow the order of the enumeration; a
    // number outside it gives an empty text.
    return company.IsStandalone() ? QString() : QStringList{"", "Torv", "Pallas"}.value(static_cast<int>(kind));
}

QString UserSettings::GetDataFolderParent() const
{
    return GetParentFolder(company.DataFolder);
}

namespace {

// The documents folder of a standalone run that the user chose, for this program run only.
QString& KeptDocumentsFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString UserSettings::GetDocumentsFolder() const
{
    if (!company.IsStandalone())
        return CreatedFolder(GetDataFolderParent() + "Dokument");
    const QString& kept = KeptDocumentsFolder();
    // The kept folder is checked at each call, since it may have been removed or its drive
    // disconnected after the user chose it.
    return !kept.isEmpty() && IsExistingFolder(kept) ? kept : GetExportFolder();
}

void UserSettings::KeepDocumentsFolder(const QString& folder) const
{
    // An empty folder drops the earlier choice, and the export folder is used again.
    if (company.IsStandalone())
        KeptDocumentsFolder() = folder.isEmpty() ? QString() : AppendPathWithSlash(folder);
}

QString UserSettings::GetMappingTableFolder() const
{
    if (!company.IsStandalone())
        return GetSieFolder(SieFolder::FromSetting);
    const QString chosen = ReadSettingString(u"KopplingsTabellFiler");
    return CreatedFolder(chosen.isEmpty() ? DefaultMappingTableFolder() : chosen);
}

QString UserSettings::GetSieFolder(SieFolder choice) const
{
    if (!company.IsStandalone())
        return CreatedFolder(GetDataFolderParent() + "SIE-Lager");
    // SieFolder::Default passes over the stored path, and an unset path leads to the same default
    // folder.
    const QString chosen = choice == SieFolder::FromSetting ? ReadSettingString(u"SiePath") : QString();
    return CreatedFolder(chosen.isEmpty() ? GetParentFolder(GetDataFilesFolder()) + "SIE" : chosen);
}
