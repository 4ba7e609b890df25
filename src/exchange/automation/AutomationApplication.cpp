#include "exchange/automation/AutomationApplication.h"

#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Version.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "exchange/exports/ExportCommands.h"
#include "exchange/exports/XmlExport.h"
#include "exchange/sie/ExpSIE.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/statements/StatementFile.h"

#include <QDir>
#include <QRegularExpression>

#include <functional>

#include <istream>
#include <ostream>

namespace {

constexpr QStringView automationFolderName = u"vallkor-automation";
constexpr QStringView busyText = u"Kelvo Vallkor kan bara anropas av ett program i taget.";
constexpr QStringView badRequestText = u"Felaktiga inparametrar.";
constexpr QStringView noAccessText = u"Kan inte komma åt Vallkorsdata. Eventuellt används filerna redan av en annan användare.";
constexpr QStringView noFolderText = u"Det gick inte att skapa en temporär katalog.";
constexpr QStringView damagedText = u"Filerna %s i vallkoret saknas eller kunde inte läsas hela och kan vara skadade. Exporten bygger "
                                    u"bara på det som kunde läsas.";
constexpr QStringView noReportText = u"Årsredovisningshandlingarna har inte skapats i detta företag ännu.";

// The prologue and the root's start tag, open for nothing more.
CPXMLWriter BeginReply()
{
    CPXMLWriter reply;
    reply.Append(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><QELTVallkorCOM Program=\"Kelvo Vallkor\"");
    reply.WriteAttribute(u"Version", GetProgramVersionString(u"FileVersion"));
    reply.Append(u'>');
    return reply;
}

void AppendStatus(CPXMLWriter& reply, QStringView status, QStringView error)
{
    reply.WriteAttribute(u"Status", status);
    reply.WriteAttribute(u"ErrorText", error);
    reply.Append(u"></Info></QELTVallkorCOM>");
}

QString StatusReply(QStringView status, QStringView error)
{
    CPXMLWriter reply = BeginReply();
    reply.Append(u"<Info");
    AppendStatus(reply, status, error);
    return reply.text;
}

// The first attribute of the Info element whose value, as written, holds a NUL: the parsed value ends there, and would name another
// path or kind than the one sent.
QString FieldWithNul(const QString& text)
{
    static const QRegularExpression element(QStringLiteral(R"(<Info((?:\s+[^\s=/>]+\s*=\s*(?:"[^"]*"|'[^']*'))*)\s*/?>)"));
    static const QRegularExpression attribute(QStringLiteral(R"(([^\s=/>]+)\s*=\s*("[^"]*"|'[^']*'))"));
    static const QRegularExpression nul(QStringLiteral(R"(&#(0+|[xX]0+);|\x{0})"));
    const QRegularExpressionMatch found = element.match(text);
    for (const QRegularExpressionMatch& match : attribute.globalMatch(found.captured(1))) {
        if (match.captured(2).contains(nul))
            return match.captured(1);
    }
    return {};
}

// The attributes of the request's Info element; nothing when the text does not parse or has none. An absent attribute reads empty.
struct Request {
    bool present = false;
    CPXMLReader reader;
    QString fieldWithNul;

    explicit Request(const QString& text)
    {
        present = reader.LoadBSTR(text) && reader.SelectNode(QStringLiteral("QELTVallkorCOM/Info"));
        if (present)
            fieldWithNul = FieldWithNul(text);
    }
    QString operator[](const QString& name) const { return present ? reader.GetAttribute(name) : QString(); }
};

// The refusal of a request that does not parse or lacks what it needs; a field that holds a NUL is named.
QString BadRequestText(const Request& request)
{
    return request.fieldWithNul.isEmpty() ? badRequestText.toString()
                                          : Format(u"%s Fältet '%s' innehåller ett nolltecken.", badRequestText, request.fieldWithNul);
}

void GiveSignature(CBokfData& data)
{
    if (data.books.company.Signatur.GetText().isEmpty())
        data.books.company.Signatur = QStringLiteral("COM");
}

CompanyType CompanyTypeOfRequest(const QString& text)
{
    static constexpr std::pair<QStringView, CompanyType> types[] = {{u"AB", CompanyType::LimitedCompany},
                                                                    {u"Stiftelse", CompanyType::NonProfit},
                                                                    {u"HB", CompanyType::Partnership},
                                                                    {u"Enskild", CompanyType::SoleTrader}};
    for (const auto& [word, type] : types) {
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return type;
    }
    return CompanyType::None;
}

// What the user hears of a closing that a quiet opening refused without a word; empty where the caller's own text says it.
QString QuietRefusalText(ReadStatus status)
{
    switch (status) {
    case ReadStatus::Failed: return QStringLiteral("Kan inte läsa datafilen.");
    case ReadStatus::NewerProgram: return QStringLiteral("Vallkoret är skapat med en senare version av Kelvo Vallkor.");
    default: return {};
    }
}

QString DateText(const CDDate& date)
{
    return date.IsEmpty() || !date.IsValid() ? QString() : date.ToStringFullYear(u'-');
}

// A new folder of that name in the folder, with a trailing separator; empty, after the message (which automation does not show),
// when it cannot be made.
QString CreateTempSubfolder(const QString& folder, const QString& name, QStringView failureText)
{
    const QString path = folder + name;
    if (QDir().mkdir(path))
        return AppendPathWithSlash(path);
    PMessageBoxWarning(failureText);
    return {};
}

} // namespace

QString GetAutomationFolder()
{
    // The names of the lock and of the export folders are fixed, so the folder is one that no other user can enter.
    return GetPrivateTempFolder(automationFolderName);
}

QString CreateAutomationTempFolder()
{
    const QString folder = GetAutomationFolder();
    if (folder.isEmpty())
        return {};
    for (int number = 0;; ++number) {
        const QString name = QStringLiteral("QELTVallkorComTemp%1").arg(number);
        if (GetPathStatus(folder + name) == PathStatus::Folder)
            continue;
        return CreateTempSubfolder(folder, name, u"Kan ej skapa temporär datakatalog.");
    }
}

CAutomationApplication::CAutomationApplication(CBokfData& data) : data(data), wasAutomated(IsAutomationMode())
{
    // Nobody is there to answer: no window opens, and every question takes its cancel button.
    SetAutomationMode(true);
}

CAutomationApplication::~CAutomationApplication()
{
    lock.Unlock();
    // An unknown export kind leaves its closing open: what is changed in it is kept.
    if (data.books.closing.isOpen && data.IsModified())
        data.Save();
    data.ResetData();
    SetAutomationMode(wasAutomated);
}

QString CAutomationApplication::AcquireCallerLock()
{
    if (lock.IsLocked())
        return {};
    // Without its own folder the program cannot tell whether another caller holds it: that is no answer of "busy".
    const QString folder = GetAutomationFolder();
    if (folder.isEmpty())
        return Format(u"Den temporära katalogen '%s' kan inte skapas, eller tillhör inte användaren. Kelvo Vallkor kan inte anropas.",
                      PrivateTempFolderPath(automationFolderName));
    return lock.TryLock(folder + QStringLiteral("VkComLock.dat")) == FileLock::Result::Locked ? QString() : busyText.toString();
}

QString CAutomationApplication::GetVallkorVersion()
{
    if (const QString refused = AcquireCallerLock(); !refused.isEmpty())
        return StatusReply(u"FEL", refused);
    return StatusReply(u"OK", u"");
}

bool CAutomationApplication::Open(const QString& closingFolder, bool bureau, QString& error)
{
    CKHAppData& company = data.books.company;
    const StartMode mode = bureau ? StartMode::Bureau : StartMode::Standalone;
    company.startMode = mode;
    data.books.startData.startMode = mode;
    ReadDataOptions options{.interactive = false, .quiet = true};
    // Standalone, the company's file beside its closings gives the company's name and form.
    if (!bureau)
        options.companyFolder = GetParentFolder(closingFolder);
    // The caller is told why the closing did not open as the user would have been, not only that it did not.
    const UnshownMessages unshown;
    const ReadResult result = data.Open(closingFolder, options);
    if (!result.IsOpened() && error.isEmpty())
        error = !result.refusalText.isEmpty() ? result.refusalText
                : !unshown.Texts().isEmpty()  ? unshown.Texts().constLast()
                                              : QuietRefusalText(result.status);
    return result.IsOpened();
}

void CAutomationApplication::ListClosings(CPXMLWriter& reply, const QString& companyPath, const QString& directory, const QString* name,
                                          bool wantDates, int& failures)
{
    bool companyWritten = false;
    const QString parent = GetParentFolder(companyPath);
    const QFileInfoList entries = QDir(ResolvePath(companyPath)).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString folder = AppendPathWithSlash(companyPath, entry.fileName());
        if (!IsClosingFolder(folder))
            continue;
        QString start, end, periodEnd;
        if (wantDates) {
            QString error;
            if (Open(folder, name == nullptr, error) && data.books.closing.isOpen) {
                const FiscalYear& year = data.books.closing.ThisYear();
                start = DateText(year.start);
                end = DateText(year.end);
                periodEnd = DateText(year.periodEnd);
            } else {
                ++failures;
            }
            data.books.company.DataFolder = parent;
            data.ResetData();
        }
        if (!std::exchange(companyWritten, true)) {
            reply.Append(u"<Company");
            reply.WriteAttribute(u"Directory", directory);
            if (name)
                reply.WriteAttribute(u"Name", *name);
            reply.Append(u'>');
        }
        // The two blanks after the element's name are the receivers'.
        reply.Append(u"<Vallkor ");
        reply.WriteAttribute(u"Directory", entry.fileName());
        for (const auto& [attribute, date] :
             {std::pair{u"RakenskapsArStart", start}, std::pair{u"RakenskapsArSlut", end}, std::pair{u"DelarsSlutDatum", periodEnd}}) {
            if (!date.isEmpty())
                reply.WriteAttribute(attribute, date);
        }
        reply.Append(u"/>");
    }
    if (companyWritten)
        reply.Append(u"</Company>");
}

QString CAutomationApplication::GetVallkorInfo(const QString& requestText)
{
    if (const QString refused = AcquireCallerLock(); !refused.isEmpty())
        return StatusReply(u"FEL", refused);
    const Request request(requestText);
    CPXMLWriter reply = BeginReply();
    GiveSignature(data);
    QString path = request[QStringLiteral("Path")];
    const QString customer = request[QStringLiteral("KundNr")];
    const QString orgText = request[QStringLiteral("OrgNr")];
    if (!request.present || !request.fieldWithNul.isEmpty() || (!customer.isEmpty() && path.isEmpty())) {
        reply.Append(u"<Info");
        AppendStatus(reply, u"FEL", BadRequestText(request));
        return reply.text;
    }
    const bool wantDates = request[QStringLiteral("RakenskapsAr")].compare(u"JA", Qt::CaseInsensitive) == 0;
    if (path.isEmpty())
        path = data.books.startData.DataFolder.GetText();
    if (path.isEmpty())
        path = GetDataFilesFolder();
    const CPOrgNo wanted(orgText);
    const bool orgValid = !orgText.isEmpty() && wanted.HasValue();
    path = AppendPathWithSlash(path);
    data.books.company.DataFolder = GetParentFolder(path);
    QStringList folders;
    if (customer.isEmpty()) {
        folders = ListCompanyFolders(path);
    } else {
        path = AppendPathWithSlash(AppendPathWithSlash(path, customer), u"vallkor");
        folders = {path};
    }
    reply.Append(u"<Companies");
    reply.WriteAttribute(u"Path", path);
    reply.Append(u'>');
    int failures = 0;
    for (const QString& companyPath : folders) {
        if (!customer.isEmpty()) {
            ListClosings(reply, companyPath, customer, nullptr, wantDates, failures);
            continue;
        }
        const QString folderName = GetFolderName(companyPath);
        if (!orgText.isEmpty()) {
            const CPOrgNo number(folderName);
            const bool same = orgValid ? number.HasValue() && number.ToText().compare(wanted.ToText(), Qt::CaseInsensitive) == 0
                                       : folderName.compare(orgText, Qt::CaseInsensitive) == 0;
            if (!same)
                continue;
        }
        const QString name = ReadCompanyName(companyPath);
        ListClosings(reply, AppendPathWithSlash(companyPath), folderName, &name, wantDates, failures);
    }
    reply.Append(u"</Companies><Info");
    if (failures > 0)
        AppendStatus(
            reply, u"VARNING",
            Format(u"Kan inte komma åt Vallkorsdata i %d vallkor. Eventuellt används filerna redan av andra användare.", failures));
    else
        AppendStatus(reply, u"OK", u"");
    return reply.text;
}

namespace {

// Runs one kind's export into a new folder of its own and writes Path, Status and ErrorText into the open Info element. `run` answers
// the failure text, empty on success, which is followed by the reason that the export gave; a failed kind names no path unless it
// keeps it. An export of a closing whose side files did not read whole holds only what could be read of them: it is no success, and
// the warning names them; so does one that went out without what `warning` names.
template <typename Run>
void WriteExportReply(const CBokfData& data, CPXMLWriter& reply, QStringView fileName, Run run, bool keepsPathOnFailure = false,
                      const std::function<QString()>& warning = {})
{
    QString error;
    QString path = CreateAutomationTempFolder();
    if (path.isEmpty()) {
        error = noFolderText.toString();
    } else {
        path += fileName.toString();
        const UnshownMessages unshown;
        error = run(path);
        // The kind's text says what failed; what the user would have been told says why, such as a folder that cannot be written.
        if (!error.isEmpty() && !unshown.Texts().isEmpty()) {
            const QString& reason = unshown.Texts().constLast();
            error = reason.startsWith(error) ? reason : error + QStringLiteral("\n\n") + reason;
        }
        if (!error.isEmpty() && !keepsPathOnFailure)
            path.clear();
    }
    reply.WriteAttribute(u"Path", path);
    if (error.isEmpty() && data.IsKeepingDamagedFiles()) {
        AppendStatus(reply, u"VARNING", Format(damagedText, data.damagedSideFiles.join(u", ")));
        return;
    }
    if (error.isEmpty() && warning) {
        if (const QString text = warning(); !text.isEmpty()) {
            AppendStatus(reply, u"VARNING", text);
            return;
        }
    }
    AppendStatus(reply, error.isEmpty() ? u"OK" : u"FEL", error);
}

void ExportXmlForAutomation(CBokfData& data, CPXMLWriter& reply)
{
    WriteExportReply(
        data, reply, u"VKRCOMXMLExport.xml",
        [&](const QString& path) {
            SetAutomationExportFolder(GetFolderOfPath(path));
            ExportToOtherPrograms(data, GetXmlExportFileName(data, XmlExportVariant::OtherPrograms));
            return FileExists(path) ? QString() : QStringLiteral("Exporten misslyckades. Fil kunde ej skapas.");
        },
        false, [&] { return DescribeMissingRealEstateRates(data, XmlExportVariant::OtherPrograms); });
}

// Balances only, or the transactions to be booked.
void ExportSieForAutomation(CBokfData& data, CPXMLWriter& reply, bool transactions)
{
    WriteExportReply(data, reply, u"VKRCOMSieExport.se", [&](const QString& path) {
        const SieExportKind kind = transactions ? SieExportKind::TransactionsToBook : SieExportKind::Balances;
        return CExpSIE(data.books).WriteFile(path, kind) ? QString() : QStringLiteral("Exporten avbröts");
    });
}

void ExportAuditBasisForAutomation(CBokfData& data, CPXMLWriter& reply)
{
    WriteExportReply(
        data, reply, u"VKRCOMREVExport_1.ktr",
        [&](const QString& path) {
            GiveSignature(data);
            // The caller is told of a failure: the packed file is there only when the export made it.
            return ExportAuditBasis(data, AuditExportRun::Quiet, path) && FileExists(path)
                       ? QString()
                       : QStringLiteral("Exporten till Kelvo Dudera misslyckades.");
        },
        false, [&] { return DescribeMissingRealEstateRates(data, XmlExportVariant::Audit); });
}

void ExportStatementTemplatesForAutomation(CBokfData& data, CPXMLWriter& reply)
{
    WriteExportReply(data, reply, u"VKRCOMBrRrMallExport.mal", [&](const QString& path) {
        return WriteStatementTemplateFile(data.books, &data.statements.GetTree(StatementKind::BalanceSheet),
                                          &data.statements.GetTree(StatementKind::IncomeStatement), path)
                   ? QString()
                   : QStringLiteral("Ingen fil kunde skapas. Exporten avbröts");
    });
}

// The only kind that names its file also when the export failed.
void ExportAnnualReportTextForAutomation(CBokfData& data, CPXMLWriter& reply)
{
    WriteExportReply(
        data, reply, u"VKRCOMArsRedoTextExport.rtf",
        [&](const QString& path) {
            CReportCtrl& report = data.GetReport();
            if (!report.GetDataDoc())
                return noReportText.toString();
            CRepVisitorPrint print(report, data.statements);
            const CBaseBokfData& closing = data.books.closing;
            return print.ExportRtf(path, closing.GetCompanyNameLines(), closing.GetOrgNumber()) == CPrintDataRTF::RtfResult::Written
                       ? QString()
                       : Format(u"Kan ej skapa '%s'.", path);
        },
        true);
}

void ExportAnnualReportDataForAutomation(CBokfData& data, CPXMLWriter& reply)
{
    WriteExportReply(data, reply, u"VKRCOMArsRedoDataExport.usr", [&](const QString& path) {
        CReportCtrl& report = data.GetReport();
        if (!report.GetDataDoc())
            return noReportText.toString();
        return report.ExportData(path).written ? QString() : QStringLiteral("Export av datafil misslyckades.");
    });
}

struct ExportKind {
    QStringView name;
    void (*run)(CBokfData& data, CPXMLWriter& reply);
};

constexpr ExportKind exportKinds[] = {
    {u"XML", ExportXmlForAutomation},
    {u"SIE", [](CBokfData& data, CPXMLWriter& reply) { ExportSieForAutomation(data, reply, false); }},
    {u"TransSIE", [](CBokfData& data, CPXMLWriter& reply) { ExportSieForAutomation(data, reply, true); }},
    {u"KTR", ExportAuditBasisForAutomation},
    {u"BrRrMall", ExportStatementTemplatesForAutomation},
    {u"ArsRedoText", ExportAnnualReportTextForAutomation},
    {u"ArsRedoData", ExportAnnualReportDataForAutomation},
};

} // namespace

QString CAutomationApplication::DoVallkorExport(const QString& requestText)
{

    if (const QString refused = AcquireCallerLock(); !refused.isEmpty())
        return StatusReply(u"FEL", refused);
    const Request request(requestText);
    QString path = request[QStringLiteral("Path")];
    const QString exportName = request[QStringLiteral("Export")];
    const QString customer = request[QStringLiteral("KundNr")];
    if (!request.present || !request.fieldWithNul.isEmpty() || path.isEmpty() || exportName.isEmpty())
        return StatusReply(u"FEL", BadRequestText(request));
    CPXMLWriter reply = BeginReply();
    reply.Append(u"<Info");
    const bool bureau = !customer.isEmpty();
    GiveSignature(data);
    path = AppendPathWithSlash(path);
    const QString parent = GetParentFolder(path);
    QString error;
    const bool opened = Open(path, bureau, error);
    data.books.company.DataFolder = parent;
    if (bureau)
        data.books.company.KundTyp = CompanyTypeOfRequest(request[QStringLiteral("CompanyType")]);
    if (opened && data.books.closing.isOpen) {
        const auto kind = std::ranges::find_if(
            exportKinds, [&](const ExportKind& each) { return exportName.compare(each.name, Qt::CaseInsensitive) == 0; });
        // An unknown kind leaves the closing open, to be saved when the caller lets go.
        if (kind == std::end(exportKinds))
            return StatusReply(u"FEL", badRequestText);
        kind->run(data, reply);
        data.ResetData();
        return reply.text;
    }
    data.ResetData();
    if (error.isEmpty())
        error = noAccessText.toString();
    reply.WriteAttribute(u"Path", u"");
    AppendStatus(reply, u"FEL", error);
    return reply.text;
}

QString CAutomationApplication::Call(const QString& line)
{
    const qsizetype tab = line.indexOf(u'\t');
    const QString method = line.left(tab);
    const QString request = tab < 0 ? QString() : line.mid(tab + 1);
    if (method == u"GetVallkorVersion")
        return GetVallkorVersion();
    if (method == u"GetVallkorInfo")
        return GetVallkorInfo(request);
    if (method == u"DoVallkorExport")
        return DoVallkorExport(request);
    return StatusReply(u"FEL", badRequestText);
}

int ServeAutomation(CBokfData& data, std::istream& input, std::ostream& output)
{
    CAutomationApplication server(data);
    // Each line is answered before the next is read; the end of the input is the release of the object.
    for (std::string line; std::getline(input, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        output << server.Call(QString::fromStdString(line)).toStdString() << '\n' << std::flush;
    }
    return 0;
}
