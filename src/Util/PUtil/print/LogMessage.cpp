/*
 * Joins log lines into one body string as they arrive, and builds the full text from header, body
 * and footer anew each time it is shown, printed or saved. Separator and limit act at the moment a
 * line is added, so they are set before the first AddLine. ShowMessageBox can hand the log itself
 * to the printing, which gets the same text through Print.
 */
#include "Util/PUtil/print/LogMessage.h"

#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"

#include <QRegularExpression>

namespace {

const QString lineBreak = QStringLiteral("\r\n");
constexpr int logDialogTemplate = 903;
constexpr int printPoints = 11;

} // namespace

void CLogMessage::AddLine(const QString& line)
{
    // The flag is used up by this call even when the line is dropped or is the first one.
    const bool skipSeparator = std::exchange(noSeparatorOnce, false) || count == 0;
    ++count;
    if (limit && count > *limit + 1)
        return;
    const QString text = limit && count > *limit ? QStringLiteral("...") : line;
    // A line break ends each line, while other separators stand between lines, so noSeparatorOnce
    // shows no effect here.
    if (separator == lineBreak)
        body += text + lineBreak;
    else
        body += skipSeparator ? text : separator + text;
}

QString CLogMessage::GetText(Codes codes) const
{
    QString text = header + lineBreak + lineBreak + (body.isEmpty() ? QStringLiteral("<ingenting registrerat>") : body);
    // A body joined by another separator, or the text for an empty log, has no line break of its
    // own at the end.
    if (body.isEmpty() || separator != lineBreak)
        text += lineBreak;
    text += lineBreak + footer;
    // Strips header and footer too: "a@@b@xc" becomes "a@bc", since only the second @ of a pair is
    // captured and put back.
    static const QRegularExpression code("@(?:(@)|.)", QRegularExpression::DotMatchesEverythingOption);
    return codes == Codes::Strip ? text.replace(code, "\\1") : text;
}

void CLogMessage::ShowDialog() const
{
    ShowDialogOn(logDialogTemplate, 0);
}

bool CLogMessage::ShowDialogOn(int templateId, int helpId) const
{
    return PrintHost().ShowTextDialog({templateId, helpId, ApplicationTitle(), title, GetText()});
}

bool CLogMessage::ShowMessageBox(CancelButton cancel)
{
    enum Button { Ok = 1, PrintLog };
    const bool printable = title != u"#";
    QStringList captions{"OK"};
    if (printable)
        captions << "Skriv &ut ...";
    if (cancel == CancelButton::Shown)
        captions << "Avbryt";
    // Without "Avbryt", Esc only beeps: the box is left through OK.
    const int cancelButton = cancel == CancelButton::Shown ? static_cast<int>(captions.size()) : NoCancelButton;
    for (;;) {
        const int answer = PMessageBoxInfo(GetText(), captions.join(u';'), Ok, cancelButton);
        // Without a title, "Avbryt" is button 2, the same number as PrintLog, so printable must be
        // tested as well. After a printout the loop shows the box again.
        if (!printable || answer != PrintLog)
            return answer == Ok;
        // A box that nobody sees answers its last button, which would print over and over.
        if (IsAutomationMode())
            return true;
        PrintOrPreview(*this, OutputMode::Print);
    }
}

bool CLogMessage::Print(int)
{
    PrintMultiLineText(GetText(), "Arial", printPoints, 0, 100);
    return true;
}

bool CLogMessage::SaveToFile(const QString& path, Codes codes) const
{
    return CreateFolderPath(GetFolderOfPath(path)) && WriteFileSafely(path, EncodeText(GetText(codes)));
}

void CLogMessage::LoadFromFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    // Only the body is replaced, so header and footer still surround the file's text. A failed
    // read shows its message in the same dialog.
    body = bytes ? DecodeText(*bytes) : QString("Det gick inte att öppna filen '%1'").arg(path);
    ShowDialog();
}
