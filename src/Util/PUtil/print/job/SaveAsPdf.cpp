// A print job's way to a PDF file: choosing the file, writing it, mailing it and telling the user.

#include "Util/PUtil/print/job/PrintHandler.h"

#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/job/PrintHost.h"
#include "Util/PUtil/print/pdf/PdfConverter.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"

#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <list>

namespace {

// The configured export folder wins when it is set, not empty and CreateFolderPath succeeds for
// it; then comes Documents if that folder exists, else Home.
QString StartFolder()
{
    const auto& exportFolder = GetPrintDefaults().exportFolder;
    if (const QString folder = exportFolder ? exportFolder() : QString(); !folder.isEmpty() && CreateFolderPath(folder))
        return folder;
    const QString documents = GetSpecialFolderPath(SpecialFolder::Documents);
    return IsExistingFolder(documents) ? documents : GetSpecialFolderPath(SpecialFolder::Home);
}

// Takes request.path as the folder to start in and leaves there the folder of the chosen file, so
// a caller that keeps the request starts in it next time. A cancelled dialog gives an empty path
// and keeps the start folder.
QString AskForPath(PdfRequest& request)
{
    if (request.path.isEmpty())
        request.path = StartFolder();
    const QString path = ChooseFileToSave(u"Utskrift till PDF-fil", u"PDF-filer (*.pdf)|*.pdf|Alla filer (*.*)|*.*",
                                          AppendPathWithSlash(request.path) + request.defaultName, u"pdf");
    if (!path.isEmpty())
        request.path = GetFolderOfPath(path);
    return path;
}

// The mail program reads an attachment some time after it was started, so each has a folder that stays until this program ends.
QString NewAttachmentPath()
{
    static std::list<QTemporaryDir> folders;
    // QTemporaryDir replaces the X's with characters that make the folder unique, so attachments
    // can share one file name.
    return folders.emplace_back(GetTempFolder("PDFTEMP") + "e-post-XXXXXX").filePath("Utskrift.pdf");
}

bool WritePdf(const QString& path, const std::vector<const CMetaPage*>& pages)
{
    // A folder that is not there is no file that another program holds.
    if (const QString folder = GetFolderOfPath(path); !folder.isEmpty() && !IsExistingFolder(folder)) {
        WarningBox(QString("Det gick inte att spara %1. Mappen %2 finns inte.").arg(path, folder));
        return false;
    }
    CPdfConverter converter;
    if (!converter.Open(path)) {
        // A reason why pages cannot be drawn at all goes before the guess that another program
        // holds the file.
        const QString why = PageDrawingUnavailableText();
        WarningBox(why.isEmpty() ? QString("Det gick inte att öppna %1. Filen används förmodligen av ett annat program.").arg(path) : why);
        return false;
    }
    {
        const WaitCursor waitCursor;
        for (const CMetaPage* page : pages)
            converter.ConvertPage(page->drawing);
    }
    if (converter.Close())
        return true;
    WarningBox(u"Fel, kan ej skapa PDF-fil.");
    return false;
}

// Answers true for Close and false for Preview. The enum numbers the buttons in the order of their
// captions, from 1.
bool UserIsDone(PdfTarget target)
{
    enum Button { Preview = 1, Close };
    const QStringView text = target == PdfTarget::Mail ? QStringView(u"Hantering av e-postmeddelande med bifogad PDF-fil är klar.")
                                                       : u"Utskrift till PDF-fil är klar.";
    return PMessageBoxQuestion(text, u"Förhandsgranska;Stäng", Close, Preview) == Close;
}

} // namespace

QString ProposedPdfName()
{
    return QStringLiteral("Utskrift %1.pdf").arg(Clock::Now().toString(u"yyyy-MM-dd HH.mm.ss"));
}

// False does not always mean that no file was written: it also tells that the user, once the file
// was done, chose to preview. A cancelled file dialog gives false without a message.
bool CPrintHandler::SaveAsPdf(PdfRequest& request) const
{
    const std::vector<const CMetaPage*> pages = storage.SelectPages(request.selection);
    if (pages.empty()) {
        WarningBox(u"Utskrift till PDF-fil misslyckades");
        return false;
    }
    const bool mail = request.target == PdfTarget::Mail, ask = request.target == PdfTarget::AskForFile;
    const QString path = mail ? NewAttachmentPath() : ask ? AskForPath(request) : request.path;
    if ((ask && path.isEmpty()) || !WritePdf(path, pages))
        return false;
    if (mail && !PrintHost().MailFile(path)) {
        // No mail program will read the attachment now, so it goes at once instead of staying
        // until the program ends.
        DeleteFileChecked(path);
        WarningBox(u"Det gick inte att starta något e-postprogram.");
        return false;
    }
    return !request.notify || UserIsDone(request.target);
}

// Converts each page as the layout hands it over, without collecting the pages first. Answers the
// number of pages written, 0 when a layout is already running or LayOutRange fails, and -1 when
// the file could not be opened or closed.
int CPrintHandler::PrintToPdf(const QString& path, int first, int last)
{
    if (layingOut)
        return 0;
    first = std::max(first, 1);
    int written = 0;
    bool failed = false;
    {
        const QScopedValueRollback guard(layingOut, true);
        const WaitCursor waitCursor;
        storage.Clear();
        auto converter = std::make_unique<CPdfConverter>();
        bool opened = false;
        const PageSink sink{[&](int number) {
                                if (failed)
                                    return;
                                // The file is opened at the first page, so a layout that gives
                                // none never opens the path. After a failed opening the remaining
                                // pages are skipped.
                                if (!opened)
                                    opened = converter->Open(path);
                                if (!opened) {
                                    failed = true;
                                    return;
                                }
                                converter->ConvertPage(layout.RecordPage(number, mode));
                                ++written;
                            },
                            [&] {
                                // Starting over drops the converter with all it has taken so far;
                                // the next page opens the path anew and the count begins at 0
                                // again.
                                converter = std::make_unique<CPdfConverter>();
                                opened = failed = false;
                                written = 0;
                            }};
        if (!LayOutRange(first, last, sink)) {
            // A count of 0 also keeps the code below from calling Close on the converter that is
            // reset here.
            written = 0;
            converter.reset();
        }
        failed = failed || (written > 0 && !converter->Close());
    }
    EndLayout(Pages::Free);
    return failed ? -1 : written;
}

bool CPrintHandler::SaveAsPdf(const QString& path) const
{
    PdfRequest request{PdfTarget::GivenPath, path};
    return SaveAsPdf(request);
}
