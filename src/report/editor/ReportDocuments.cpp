/*
 * Carries out the menu commands that export, import and delete the annual report, and registers
 * each with the condition that enables it. The command functions handle questions and file
 * choices, while ExportAnnualReportRtf and DeleteAnnualReport do the work and can be called
 * without those dialogs. Deleting ties the two together: a closing with electronic filing settings
 * first has to get its RTF copy, and only then is the data removed and the template loaded.
 */
#include "report/editor/ReportDocuments.h"

#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameServices.h"
#include "app/base/PageTemplateTable.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/print/RepVisitorPrint.h"

namespace {

constexpr QStringView noReport = u"Årsredovisningshandlingarna har inte skapats i detta företag ännu.";
constexpr QStringView dataFileFilter = u"Egen årsredovisningsmall (*.USR)|*.USR|Alla filer (*.*)|*.*||";

// Also creates the folder, so that a path proposed in it can be written to; the result of the
// creation is not examined.
QString DocumentsFolder(const Books& books)
{
    const QString folder = AppendPathWithSlash(books.settings.GetDataFolderParent() + "Dokument");
    CreateFolderPath(folder);
    return folder;
}

// Either setting is enough. DeleteAnnualReport clears both, so the question has to be asked before
// that point.
bool HasFiledElectronically(const ClosingSettings& closing)
{
    return closing.electronicK2Filing || closing.k2ReportAlternatives;
}

void ExportRtfCommand(FrameServices& frame, bool swedish)
{
    const WaitCursor wait;
    Books& books = frame.GetBooks();
    const QString proposal =
        DocumentsFolder(books) + (swedish ? QStringLiteral("Årsredovisning.rtf") : QStringLiteral("Årsredovisning engelsk.rtf"));
    const QString path =
        ChooseFileToSave(swedish ? u"Export av årsredovisningshandlingar" : u"Export av engelska årsredovisningshandlingar",
                         u"RTF-filer (*.rtf)|*.rtf|Alla filer (*.*)|*.*||", proposal, u"rtf");
    // The text is not used here, since ExportAnnualReportRtf shows a failed write itself. An empty
    // path means that the user cancelled.
    QString error;
    if (!path.isEmpty())
        ExportAnnualReportRtf(frame.Data(), path, error, true, swedish);
}

void ExportDataCommand(FrameServices& frame)
{
    const WaitCursor wait;
    CReportCtrl& report = frame.Data().GetReport();
    if (!report.GetDataDoc()) {
        WarningBox(noReport);
        return;
    }
    // Pending edits are saved before the question, so they stay saved even if the user then
    // cancels the export.
    report.SaveIfModified();
    if (PMessageBoxQuestion(u"Export av fil med text och tabeller från årsredovisningen. Filen kan läsas in i ett annat vallkor via menyn "
                            u"Arkiv/Import.\n\nI nästa dialogruta namnger du mallen och var du vill spara den.",
                            u"Fortsätt...;Avbryt", 1, 2) != 1)
        return;
    const QString path = ChooseFileToSave(u"Export av årsredovisningsmall", dataFileFilter, GetDefaultReportDataPath(frame.Data()), u"usr");
    if (path.isEmpty())
        return;
    const CReportCtrl::ExportResult result = report.ExportData(path);
    if (!result.written)
        WarningBox(u"Export av fil misslyckades.");
    else
        InfoBox(result.picturesLeftOut
                    ? u"Export av fil klar.\r\n\r\nDokumenten som exporterades innehöll bilder som inte togs med i exporten."
                    : u"Export av fil klar.");
}

void ImportDataCommand(FrameServices& frame)
{
    CBokfData& data = frame.Data();
    if (data.books.closing.digitalSubmission) {
        InfoBox(u"Import av årsredovisningshandlingar stöds inte för digitala vallkor.");
        return;
    }
    // The windows are closed before the questions are asked, so they are gone even when the user
    // cancels.
    frame.CloseClosingWindows();
    // The warning appears only when a report file exists to be replaced; otherwise the file choice
    // comes at once.
    if (FileExists(data.books.closing.MakeBinFolderPath(reportDataFileName.toString())) &&
        PMessageBoxQuestion(u"Varning: Alla nuvarande årsredovisningshandlingar kommer att ersättas. Fortsätta?", u"OK;Avbryt", 2, 2) != 1)
        return;
    const QString path = ChooseFileToOpen(u"Import av årsredovisningsmall", dataFileFilter, GetDefaultReportDataPath(data));
    if (!path.isEmpty())
        data.ImportAnnualReportDataFile(path, CBokfData::ImportMessage::Shown);
}

void DeleteReportCommand(FrameServices& frame)
{
    const ClosingSettings& closing = frame.GetBooks().closing;
    // Stays empty when the closing has no electronic filing settings, which tells
    // DeleteAnnualReport to make no copy.
    QString path;
    QString question = QStringLiteral("Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
    if (HasFiledElectronically(closing)) {
        path = DocumentsFolder(frame.GetBooks()) + QString("Årsredovisning %1 %2 Elektronisk inlämning.rtf")
                                                       .arg(frame.GetBooks().closing.GetOrgNumber(), closing.ThisYear().end.ToString());
        question += QString("\n\nProgrammet sparar automatiskt Årsredovisningen som en rtf-fil på sökvägen '%1'").arg(path);
    }
    // Only the first button, "OK", gives 1; any other answer leaves the report as it is.
    if (PMessageBoxQuestion(question, u"OK;Avbryt", 2, 2) != 1)
        return;
    // A failed copy returns false, and the report is then not opened again.
    if (DeleteAnnualReport(frame, path))
        frame.Data().GetReport().Open();
}

} // namespace

// A false result comes with a text in the error parameter, also in automation mode, where no
// message box is shown. The showDone flag silences only the final message; a failed write still
// warns the user.
bool ExportAnnualReportRtf(CBokfData& data, const QString& path, QString& error, bool showDone, bool swedish)
{
    error.clear();
    CReportCtrl& report = data.GetReport();
    CReportDoc* doc = report.GetDataDoc();
    // This case sets the error without showing it, so a caller that can get here without a report
    // must present the text itself.
    if (!doc) {
        error = noReport.toString();
        return false;
    }
    CRepVisitorPrint print(report, data.statements);
    print.language = swedish ? Language::Swedish : Language::English;
    const CBaseBokfData& closing = data.books.closing;
    if (print.ExportRtf(path, closing.GetCompanyNameLines(), closing.GetOrgNumber()) != CPrintDataRTF::RtfResult::Written) {
        error = QString("Kan ej skapa '%1'.").arg(path);
        if (!IsAutomationMode())
            WarningBox(error);
        return false;
    }
    if (showDone && !IsAutomationMode())
        InfoBox(u"Export av årsredovisningshandlingar är klar.\r\nTänk på att vid export till textfil förs inga bilder över.");
    return true;
}

bool DeleteAnnualReport(FrameServices& frame, const QString& rtfPath)
{
    // The page view is closed first, before the data it shows is deleted. It therefore stays
    // closed even if the copy fails below and the report is kept.
    frame.pages.ClosePageView(PageView::Report);
    CBokfData& data = frame.Data();
    ClosingSettings& closing = data.books.closing;
    CReportCtrl& report = data.GetReport();
    // The copy was promised to the user: without it the report stays.
    if (QString error; !rtfPath.isEmpty() && HasFiledElectronically(closing) && !ExportAnnualReportRtf(data, rtfPath, error, false, true))
        return false;
    // From here on there is no way back: the data in memory goes first, then the report file.
    report.DeleteData();
    DeleteFileChecked(data.books.closing.MakeBinFolderPath(reportDataFileName.toString()));
    // Both settings are cleared before the template name is worked out from the closing on the
    // next lines, so the choice is made from the reset closing.
    closing.electronicK2Filing = false;
    closing.k2ReportAlternatives = false;
    report.LoadTemplate(FindTemplateFile(GetTemplateFileName(closing, closing.framework)));
    // Marks the closing as changed, as the two settings above belong to it.
    data.books.closing.SetModified();
    return true;
}

// Proposes a path for the export and import dialogs. Under K2 the name is K2ArDok.usr: if
// FindTemplateFile finds it, that path is used, otherwise the same name in the user's template
// folder, where the file need not exist.
QString GetDefaultReportDataPath(const CBokfData& data)
{
    const RuleSet rules = data.books.closing.framework;
    const QString name = rules == RuleSet::K2   ? QStringLiteral("K2ArDok.usr")
                         : rules == RuleSet::K3 ? QStringLiteral("K3ArDok.usr")
                                                : QStringLiteral("ArDok.usr");
    const QString shipped = FindTemplateFile(name);
    return shipped.isEmpty() ? AppendPath(UserTemplateFolder(), name) : shipped;
}

void RegisterReportDocumentCommands(FrameServices& frame)
{
    // The open document is tested first, so the report is not asked for without one. The frame is
    // captured by reference and must outlive the commands.
    const auto hasReport = [&frame] { return frame.IsDocumentOpen() && frame.Data().GetReport().GetDataDoc() != nullptr; };
    frame.commands.Add(
        Cmd::ExportReportText, [&frame] { ExportRtfCommand(frame, true); }, hasReport);
    // The condition hasReport is captured by copy, here and for deletion, because the local
    // variable is gone by the time the command is evaluated.
    frame.commands.Add(
        Cmd::ExportEnglishReportText, [&frame] { ExportRtfCommand(frame, false); },
        [&frame, hasReport] { return hasReport() && IsEnglishAnnualReportAvailable(frame.GetBooks().closing); });
    frame.commands.Add(
        Cmd::ExportReportTemplate, [&frame] { ExportDataCommand(frame); }, hasReport);
    // Import needs an editable document but no existing report, so it can also bring in the first
    // one.
    frame.commands.Add(
        Cmd::ImportReportTemplate, [&frame] { ImportDataCommand(frame); }, [&frame] { return frame.IsDocumentEditable(); });
    // A closing that only is shown, as one with damaged side files, keeps its report file, and so does a locked closing or report.
    frame.commands.Add(
        Cmd::DeleteReport, [&frame] { DeleteReportCommand(frame); },
        [&frame, hasReport] {
            const CBaseBokfData& closing = frame.GetBooks().closing;
            return hasReport() && !closing.IsLockedOrReadOnly(LockScope::Closing) && !closing.IsLocked(LockScope::AnnualReport);
        });
}
