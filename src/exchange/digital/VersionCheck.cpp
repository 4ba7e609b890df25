/*
 * Asks the submission service whether the taxonomy and template versions of a closing may still be
 * filed, and turns the answer into a yes or no for the switch to digital submission. When the
 * service is missing, has no address or fails the call, the user decides instead. An answer that
 * arrives is read leniently: what cannot be read from it does not stop the switch.
 */
#include "exchange/digital/VersionCheck.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/ClosingSettings.h"
#include "report/annual/model/DocIds.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Counted in UTF-16 units. A longer answer is cut here in the log, and its full length is written
// after it.
constexpr int loggedResultLength = 2000;

// An answer that is not valid JSON, or lacks the field, counts as valid.
bool GetJsonBool(const QJsonObject& result, QStringView field)
{
    // An absent field gives an undefined value, which is not a bool, and so does a text such as
    // "false"; both end as true.
    const QJsonValue value = result.value(field);
    return value.isBool() ? value.toBool() : true;
}

// The first ten characters of the field as a date.
CPDateEx GetJsonDate(const QJsonObject& result, QStringView field)
{
    CPDateEx date;
    // A UTC time such as "2025-03-31T00:00:00Z" is cut to "2025-03-31". An absent field gives an
    // empty text and the date stays as constructed, so callers test HasDate.
    const QString text = result.value(field).toString().left(10);
    if (!text.isEmpty())
        date.ParseDateText(text);
    return date;
}

// A result that reports an error shows its message, and goes to the log.
void ReportResultError(const QString& callName, const QString& resultText, const QJsonObject& result)
{
    // toInt gives 0 for an absent field or one that is not a number, so such an answer counts as
    // free of errors.
    if (result.value(u"error").toInt() == 0)
        return;
    if (const QString message = result.value(u"errorMessage").toString(); !message.isEmpty())
        InfoBox(message);
    if (resultText.size() <= loggedResultLength)
        WriteDiagnosticLog(Format(u"Error in result from %s : %s", callName, resultText));
    else
        WriteDiagnosticLog(
            Format(u"Error in result from %s : %s: Length:%d", callName, resultText.left(loggedResultLength), int(resultText.size())));
}

} // namespace

bool AskContinueAfterVersionCheckFailed()
{
    // clang-format off
    const bool yes = PMessageBoxQuestion(u"Anropet till Kelvos server misslyckades.\r\n\r\nFör att lämna in digitalt så måste man ha en fungerade uppkoppling mot Kelvos server.\r\n\r\nVill du ändå ändra till digital inlämning?", u"&Ja;&Nej") == 1;
    // clang-format on
    WriteDiagnosticLog(yes ? u"CheckVallkorVersion: LetUserDecideAfterCheckVallkorVersionFailed: Yes"
                           : u"CheckVallkorVersion: LetUserDecideAfterCheckVallkorVersionFailed: No");
    return yes;
}

bool CheckVallkorVersion(const ClosingSettings& closing, const VersionCheckContext& context)
{
    // This only informs: the check goes on after the box is closed.
    if (context.startedFromBureauProduct && context.myPageCompanyGuid.isEmpty())
        InfoBox(u"Du måste vara inloggad på Kelvo Online för att kunna använda Digital inlämning av årsredovisning.\r\n\r\nAktivera "
                u"'Använder Kelvos internettjänster' under Arkiv - Byråunderhåll - Byråinställningar i Kelvo Kontorsnav för att komma "
                u"direkt in på Kelvo Online vid inloggning.");
    ISubmissionVersionService* service = context.service;
    if (!service || !service->EnsureSubmissionBaseUrl())
        return AskContinueAfterVersionCheckFailed();
    QString resultText;
    if (const int code = service->CallCheckVersion(GetDigitalTaxonomyVersion(closing), GetDigitalTemplateVersion(), resultText);
        code != 0) {
        service->ReportCallError(u"CheckVallkorVersion"_qs, code);
        WriteDiagnosticLog(u"CheckVallkorVersion: LetUserDecideAfterCheckVallkorVersionFailed");
        return AskContinueAfterVersionCheckFailed();
    }
    // Text that does not parse gives an empty object, so no error is reported, isVersionValid
    // counts as true and no end date is shown.
    const QJsonObject result = QJsonDocument::fromJson(resultText.toUtf8()).object();
    ReportResultError(u"CheckVallkorVersion"_qs, resultText, result);
    if (GetJsonBool(result, u"isVersionValid")) {
        WriteDiagnosticLog(u"CheckVallkorVersion: validversion");
        if (const CPDateEx until = GetJsonDate(result, u"validUntilUtc"); until.HasDate()) {
            const QString day = until.ToStringFullYear();
            WriteDiagnosticLog(Format(u"CheckVallkorVersion: validUntil:%s", day));
            // clang-format off
            InfoBox(Format(u"Bolagsverket stödjer aktuellt filformat till och med %s.\r\nOm du vill lämna in digitalt måste du göra det innan detta datum eller kontrollera om det finns en senare version av Kelvo Vallkor.", day));
            // clang-format on
        }
        return true;
    }
    const QString message = result.value(u"errorMessage").toString();
    // Only a negative answer that carries a message stops the switch, since the message is what
    // tells the user why.
    if (message.isEmpty())
        return true;
    InfoBox(message);
    return false;
}
