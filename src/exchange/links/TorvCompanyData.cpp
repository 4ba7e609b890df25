#include "exchange/links/TorvAPI.h"

#include "Util/PUtil/files/DbfFile.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Registry.h"

namespace {

constexpr QStringView appPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\QeltTvk.exe";
constexpr QStringView noFiscalYear = u"Räkenskapsåret är inte upplagt i Kelvo Torvik.\r\nHämtningen misslyckades.";
constexpr int nameBufferSize = 100;

QString RegistryFolder(QStringView name)
{
    QString folder = ReadRegistryString(RegistryRoot::LocalMachine, appPathsKey, name).left(260);
    RemoveTrailingBackslash(folder);
    return IsExistingFolder(folder) ? folder : QString();
}

QString WithoutTrailingSeparator(QString folder)
{
    RemoveTrailingBackslash(folder);
    return folder;
}

} // namespace

QString GetTorvCommonFilesFolder()
{
    return RegistryFolder(u"CommonFiles");
}

QString GetTorvDefaultCompanyPath()
{
    return RegistryFolder(u"DefaultCompanyPath");
}

bool IsTorvDataFolder(const QString& folder)
{
    QString common = ReadRegistryString(RegistryRoot::LocalMachine, appPathsKey, u"CommonFiles");
    RemoveTrailingBackslash(common);
    if (!common.isEmpty() && IsSamePath(WithoutTrailingSeparator(folder), common))
        return true;
    return FileExists(ResolvePath(AppendPath(folder, u"tvk_info.ini")));
}

bool ReadPrmDbfCompany(const QString& companyFolder, QString& name, QString& orgNumber)
{
    const QString path = ResolvePath(AppendPath(companyFolder, u"prm.dbf"));
    CDbfFile file;
    if (!FileExists(path) || !file.Open(path))
        return false;
    int first = 0;
    const std::optional<DbfValue> companyName = file.GetFieldValue(first, "NAMN");
    first = 0;
    const std::optional<DbfValue> number = file.GetFieldValue(first, "ORGNR");
    name = companyName ? DecodeText(companyName->text) : QString();
    orgNumber = number ? DecodeText(number->text) : QString();
    return true;
}

bool CTorvAPI::GetCompanyNameEx(const QString& companyFolder, char flag, QString& name, int& first, int& second)
{
    const bool reporting = IsReportingErrors();
    ReportErrors(false);
    if (!Kit().TdkGetCompanyNameEx) {
        ReportErrors(reporting);
        return false;
    }
    QByteArray folder = EncodeText(companyFolder) + QByteArray(260, '\0');
    QByteArray system = EncodeText(systemFolder) + QByteArray(260, '\0');
    QByteArray buffer(nameBufferSize + 1, '\0');
    int edition = -1, a = -1, b = -1;
    Kit().TdkGetCompanyNameEx(&result, folder.data(), flag, system.data(), buffer.data(), nameBufferSize, &edition, &a, &b);
    const bool named = CheckResult() && edition >= 1 && edition <= 5;
    if (named) {
        name = DecodeText(buffer.left(buffer.indexOf('\0')));
        variant = edition;
        first = a;
        second = b;
    } else {
        variant = -1;
    }
    ReportErrors(reporting);
    return named;
}

bool CTorvAPI::GetCompanyInfo(const QString& companyFolder, QString& name, QString& orgNumber, bool kitFirst)
{
    int first = 0, second = 0;
    if (kitFirst)
        return GetCompanyNameEx(companyFolder, 1, name, first, second);
    return ReadPrmDbfCompany(companyFolder, name, orgNumber) || GetCompanyNameEx(companyFolder, 0, name, first, second);
}

namespace {

// The fiscal year whose first and last day hold a date; both ends count.
bool Holds(const CPDateEx& first, const CPDateEx& last, const CPDate& date)
{
    return date.HasDate() && first.HasDate() && last.HasDate() && (first < date || first == date) && (date < last || date == last);
}

} // namespace

bool CTorvAPI::FetchSieForDate(int sieType, const CPDate& date, const QString& folder, const QString& fileName)
{
    return FetchSieForPeriod(sieType, date, date, folder, fileName);
}

bool CTorvAPI::FetchSieForPeriod(int sieType, const CPDate& firstDate, const CPDate& lastDate, const QString& folder,
                                 const QString& fileName)
{
    try {
        Open(TorvTable::FiscalYears, false);
    } catch (const CTorvAPIConnectionException& failure) {
        if (IsReportingConnectionErrors())
            ShowTorvError(failure.error);
        Close();
        return CheckResult();
    }
    std::optional<QChar> yearId;
    for (bool more = First(); more && !yearId; more = Next()) {
        CPDateEx first, last;
        GetDateEx(1, first);
        GetDateEx(2, last);
        if (Holds(first, last, firstDate) || Holds(first, last, lastDate)) {
            QChar id;
            GetFlagChar(0, id);
            yearId = id;
        }
    }
    if (yearId && Kit().TdkGetSie) {
        const std::optional<char> id = EncodeChar(*yearId);
        Kit().TdkGetSie(&result, sieType, id.value_or('\0'), EncodeText(folder).constData(), EncodeText(fileName).constData());
    }
    const bool written = yearId && CheckResult();
    Close();
    if (!yearId) {
        if (&firstDate == &lastDate)
            WarningBox(noFiscalYear);
        else
            PMessageBoxWarning(noFiscalYear);
    }
    return written;
}
