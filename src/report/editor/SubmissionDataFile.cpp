/*
 * Puts the JSON document that BuildSubmissionJson makes from the closing on the clipboard and
 * tells the user in a message box. The editor command gets the closing from the frame.
 */
#include "report/editor/SubmissionDataFile.h"

#include "Util/PUtil/files/PClipboard.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"
#include "exchange/digital/SubmissionJson.h"
#include "report/ui/ArDlg.h"

void CopySubmissionJsonToClipboard(CBokfData& data)
{
    QString message;
    const QString document = BuildSubmissionJson(data, data.books.closing.submitterIdNumber, message);
    {
        // The block destroys the clipboard object before the message box appears.
        CPClipboard clipboard;
        clipboard.SetText(document);
    }
    constexpr QStringView copied = u"Texten ligger i clipbordet.";
    // A message from the builder comes first, then a blank line and the notice.
    InfoBox(message.isEmpty() ? copied.toString() : Format(u"%s\r\n\r\n%s", message, copied));
}

void AddSubmissionDataFileCommand()
{
    AddEditorCommands(u"submission data file", [](CArDlg& editor) {
        editor.commands.Add(
            CArDlg::CreateSubmissionDataFile, [] { CopySubmissionJsonToClipboard(Frame().Data()); },
            [] { return Frame().Data().books.closing.digitalSubmission; });
    });
}
