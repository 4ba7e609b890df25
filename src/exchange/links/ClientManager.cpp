#include "exchange/links/ClientManager.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "exchange/links/AutomationObject.h"

namespace {

enum DispatchId { StatusNumber = 2, WriteStatus = 3, ShowActivity = 4, StatusText = 8, StartFile = 9, Access = 10 };
constexpr int exportedMark = 0x20, exportMarks = 0x30, exportMarkAsked = 0x10;
constexpr QStringView skippingClient = u"DedirivUruzivi";

QString ProductName(const Books& books)
{
    return books.startData.ProductName();
}

std::optional<QString> PeriodOf(const QString& start, const QString& end)
{
    CPDate first = CPDate::Unset(), last = CPDate::Unset();
    if (!first.ParseDateText(start) || !last.ParseDateText(end))
        return std::nullopt;
    return first.ToString(DateStyle::FullYear, QChar()) + u'-' + last.ToString(DateStyle::FullYear, QChar());
}

void WarnOfFailure(const Books& books, long result)
{
    WriteDiagnosticLog(u"FAILED(hr)");
    const QString product = ProductName(books);
    if (result == hresult::abort)
        return;
    if (result == hresult::accessDenied)
        PMessageBoxWarning(Format(u"Kan ej uppdatera status i %s.\nMöjliga orsaker: klientdata är låsta eller skrivskyddade.", product));
    else if (result == hresult::invalidArgument)
        PMessageBoxWarning(Format(u"Kan ej läsa/uppdatera status i %s. Detta kan t ex bero på olika räkenskapsår i programmen.", product));
    else
        PMessageBoxWarning(Format(u"Kan ej läsa eller spara uppdaterad status i %s.", product));
}

// Version 5.20 or later; the minor version is read as a whole number, so 5.2 is below 5.20.
bool IsBureauVersionGood(const QString& version)
{
    if (version.isEmpty())
        return false;
    const int major = version.section(u'.', 0, 0).trimmed().toInt();
    const int minor = version.section(u'.', 1).section(u' ', 0, 0).section(u'.', 0, 0).toInt();
    return major > 5 || (major == 5 && minor >= 20);
}

} // namespace

static void RequestOfClientManager(const Books& books, QString& answer, const QString& customerNumber, const QString& start,
                                   const QString& end, const QString& signature, const QString& area, int request, int value);

QString ClientManagerRequest(const Books& books, const QString& customerNumber, const QString& start, const QString& end,
                             const QString& signature, const QString& area, int request, int value)
{
    // What the other program raises is told and ends the request with the answer as it stood.
    QString answer;
    try {
        RequestOfClientManager(books, answer, customerNumber, start, end, signature, area, request, value);
    } catch (const std::exception& failure) {
        const QString message = QString::fromLocal8Bit(failure.what()).left(256);
        WriteDiagnosticLog(QStringLiteral("CException* pEx ") + message);
        PMessageBoxWarning(message);
    }
    return answer;
}

static void RequestOfClientManager(const Books& books, QString& answer, const QString& customerNumber, const QString& start,
                                   const QString& end, const QString& signature, const QString& area, int request, int value)
{
    using namespace clientmanager;
    if (customerNumber.isEmpty()) {
        PMessageBoxWarning(Format(u"Uppgift om kundnummer i %s saknas.", ProductName(books)));
        return;
    }
    QString period;
    if (request != AccountingAccess) {
        const std::optional<QString> parsed = PeriodOf(start, end);
        if (!parsed) {
            PMessageBoxWarning(Format(u"Felaktigt räkenskapsår (%s - %s).", start, end));
            return;
        }
        period = *parsed;
    }
    const QString objectName = books.startData.ComServer.GetText();
    const std::unique_ptr<IAutomationObject> manager = CreateAutomationObject(objectName.isEmpty() ? defaultObject.toString() : objectName);
    if (!manager) {
        if (objectName.isEmpty())
            PMessageBoxWarning(u"Funktionen kräver att Kelvo Kontorsnav är installerad.");
        else
            PMessageBoxWarning(Format(u"Funktionen kräver att %s är installerad.", ProductName(books)));
        return;
    }
    const WaitCursor waitCursor;
    const QString reference = books.startData.ComDatabaseInfo.GetText().isEmpty() ? books.startData.KlientData.GetText()
                                                                                  : books.startData.ComDatabaseInfo.GetText();
    if (request == WriteStartFile) {
        WriteDiagnosticLog(u"Anropar Klient för @param fil, påbörjas");
        answer = noAnswer.toString();
        QVariantList arguments{reference, customerNumber, area, books.startData.DataFolder.GetText(), signature, 0};
        if (!hresult::Failed(manager->Invoke(StartFile, arguments)))
            answer = QString::number(arguments.value(5).toInt());
        WriteDiagnosticLog(QStringLiteral("Anropar Klient för @param fil, klar") + answer);
        return;
    }
    if (request == AccountingAccess) {
        answer = noAnswer.toString();
        const QString word = books.startData.IsStandalone() ? QString()
                             : value == 1                   ? QStringLiteral("Torv")
                             : value == 2                   ? QStringLiteral("Pallas")
                                                            : QString();
        QVariantList arguments{reference, customerNumber, area, word, signature, 0, 0};
        if (!hresult::Failed(manager->Invoke(Access, arguments)) && arguments.value(5).toInt() != 0)
            answer = arguments.value(6).toInt() != 0 ? QStringLiteral("2") : QStringLiteral("1");
        return;
    }
    QVariantList text{reference, customerNumber, period, area, QString()};
    QVariantList status{reference, customerNumber, period, area, 0};
    const bool textRead = !hresult::Failed(manager->Invoke(StatusText, text));
    long result = manager->Invoke(StatusNumber, status);
    const int readStatus = status.value(4).toInt();
    answer = textRead ? text.value(4).toString() : QString::number(readStatus);
    if (request == AddStatusMarks) {
        int newStatus = readStatus | value;
        if ((readStatus & exportedMark) && (value & exportMarks) == exportMarkAsked) {
            const int yes = PMessageBoxQuestion(u"Klienten hade tidigare status 'Exporterad diskett/ELDA'.\n\nVill du ta bort "
                                                u"statusmarkeringen 'Exporterad diskett/ELDA'?",
                                                u"&Ja;&Nej", 1, 2);
            newStatus = yes == 1 ? ((readStatus & ~exportedMark) | value) : readStatus;
        }
        if (newStatus != readStatus) {
            QVariantList written{reference, customerNumber, period, area, newStatus, signature};
            result = manager->Invoke(WriteStatus, written);
        }
    } else if (request == ShowMonitoring) {
        QVariantList shown{reference, customerNumber, period, area, signature};
        result = manager->Invoke(ShowActivity, shown);
    }
    if (hresult::Failed(result))
        WarnOfFailure(books, result);
}

bool CheckBureauAccountingAccess(const Books& books, AccountingProgram program, bool acceptTwo)
{
    if (books.startData.Klient.GetText() == skippingClient)
        return true;
    if (!IsBureauVersionGood(books.startData.BureauVer.GetText())) {
        if (program == AccountingProgram::Torvik)
            return true;
        WarningBox(u"Version 5.2 eller senare av Kelvo Kontorsnav krävs.");
        return false;
    }
    const FiscalYear& year = books.closing.ThisYear();
    const QString answer =
        ClientManagerRequest(books, books.startData.KundNr.GetText(), year.start.ToString(), year.end.ToString(),
                             books.startData.Signatur.GetText(), QStringLiteral("BF"), clientmanager::AccountingAccess, int(program));
    if (answer == u"1" || (answer == u"2" && acceptTwo))
        return true;
    WarningBox(
        u"Kan inte komma åt redovisningsuppgifter. Detta kan bero på något av följande:\r\n- Inga redovisningsdata finns för kunden i "
        u"Kelvo Kontorsnav\r\n- Behörighet saknas att köra redovisningsprogrammet i Kelvo Kontorsnav\r\n- Redovisningsdata är inte "
        u"tillgängliga på grund av in-/utcheckning\r\n");
    return false;
}

QString QueryClientClosingStatus(const Books& books)
{
    if (books.startData.IsStandalone())
        return {};
    const FiscalYear& year = books.closing.ThisYear();
    const QString answer = ClientManagerRequest(books, books.startData.KundNr.GetText(), year.start.ToString(), year.periodEnd.ToString(),
                                                books.startData.Signatur.GetText(), QStringLiteral("BS"), clientmanager::ReadStatus, 0);
    return answer == clientmanager::noAnswer ? QString() : answer;
}

void ShowBureauMonitoringActivity(const Books& books)
{
    if (books.startData.IsStandalone())
        return;
    const FiscalYear& year = books.closing.ThisYear();
    ClientManagerRequest(books, books.startData.KundNr.GetText(), year.start.ToString(), year.end.ToString(),
                         books.startData.Signatur.GetText(), QStringLiteral("BS"), clientmanager::ShowMonitoring, 0);
}
