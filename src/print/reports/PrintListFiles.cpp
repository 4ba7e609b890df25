/*
 * Saves the print centre's choices to a file that the user picks, and loads them back. Both ways
 * settle on a folder, ask for a file there and hand its path to CPrintList. Saving first makes its
 * checks, before it asks for a folder or file. The caller gets the file name without its path on
 * success, and no value when a check refuses, the user cancels or the file fails.
 */
#include "print/reports/PrintListFiles.h"

#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "closing/model/UserTemplates.h"
#include "print/reports/PrintList.h"

namespace {

const QString filter = QStringLiteral("Rapportfiler (*.rpt)|*.rpt|Alla filer (*.*)|*.*||");

QString SignatureFolderName(QString signature)
{
    // The separators must go first: "./." turns into ".." once the slash is gone and is then
    // removed as well, which the other order would miss. A name that is still not plain gives an
    // empty text, and PrintListFolder then adds no subfolder.
    signature.remove(u'/').remove(u'\\').remove(QStringLiteral(".."));
    signature = signature.trimmed();
    return IsPlainName(signature) ? signature : QString();
}

// The own folder unless the user asks for the common one.
QString AskForFolder(const Books& books, QStringView question)
{
    // Standalone, both owners share one folder, so there is nothing to ask.
    if (books.startData.IsStandalone())
        return PrintListFolder(books, PrintListOwner::Own);
    const int answer = PMessageBoxQuestion(question, u"&Egen utskriftslista;&Gemensam utskriftslista", 1, 1);
    // Answer 2 is the second button, the common list; any other answer means the own folder.
    const QString folder = PrintListFolder(books, answer == 2 ? PrintListOwner::Common : PrintListOwner::Own);
    // Made before the file dialog is pointed at it, since the folder of a signature may not exist
    // yet.
    CreateFolderPath(folder);
    return folder;
}

QString ChooseListFile(FileRequest::Kind kind, const QString& title, const QString& folder, const QString& fileName)
{
    FileRequest request;
    request.kind = kind;
    request.title = title;
    request.folder = folder;
    request.fileName = fileName;
    request.filter = filter;
    request.defaultExtension = QStringLiteral("rpt");
    // An empty result list gives an empty text here, which both callers take as a cancelled
    // choice.
    return ChooseFiles(request).value(0);
}

} // namespace

QString PrintListFolder(const Books& books, PrintListOwner owner)
{
    QString folder = GetUserTemplateFolder(books);
    if (books.startData.IsStandalone())
        return folder;
    // With the signature AB, own lists lie in Vallkor/AB under the template folder and common ones
    // in Vallkor/Gemensam. With no usable signature, own lists lie in Vallkor itself.
    folder = AppendPathWithSlash(folder, u"Vallkor");
    if (owner == PrintListOwner::Common)
        return AppendPathWithSlash(folder, u"Gemensam");
    const QString own = SignatureFolderName(books.startData.Signatur.GetText());
    return own.isEmpty() ? folder : AppendPathWithSlash(folder, own);
}

std::optional<QString> SavePrintList(const CPrintList& list, const Books& books)
{
    // Only a ticked annual report can hinder saving. Reading marks every document, so a partial
    // choice would come back as a full one.
    const bool englishIncomplete = list.annualReportEnglish.Vald && !list.annualReportEnglish.AllDocumentsMarked();
    if ((list.annualReport.Vald && !list.annualReport.AllDocumentsMarked()) || englishIncomplete) {
        PMessageBoxWarning(u"Det går endast att spara en utskriftslista för årsredovisningen om alla dokument är valda.\r\nVälj Markera "
                           u"Alla för rapporten och spara sedan din utskriftslista igen.");
        return {};
    }
    // Needed before writing, because Write does not complain: it would drop the ranges and store
    // another appendix selection.
    if (const QString lines = SettingsThatFilesCannotKeep(list); !lines.isEmpty()) {
        PMessageBoxWarning(
            QStringLiteral("Du har valt inställningen\n\n") + lines +
            QStringLiteral(
                "När du sparar en utskriftslista är den här inställningen inte möjlig. Gör om urvalet och välj att spara igen."));
        return {};
    }
    const auto folder = AskForFolder(books, u"Du kan välja att spara utskriftslistan som din egen eller gemensam. Om du väljer att spara "
                                            u"den som gemensam kan andra användare också använda utskriftslistan.");
    const QString chosen =
        ChooseListFile(FileRequest::Kind::Save, QStringLiteral("Spara utskriftslista"), folder, QStringLiteral("Utskriftslista.rpt"));
    if (chosen.isEmpty())
        return {};
    if (!list.Write(chosen)) {
        PMessageBoxWarning(QStringLiteral("Utskriftslistan kunde inte sparas i filen '%1'.").arg(chosen));
        return {};
    }
    PMessageBoxInfo(u"Utskriftslistan är sparad");
    return GetFileNameOfPath(chosen);
}

std::optional<QString> OpenPrintList(CPrintList& list, const Books& books)
{
    const auto folder = AskForFolder(books, u"Du kan hämta utskriftslistan bland dina egna utskriftslistor eller bland gemensamt sparade "
                                            u"utskriftslistor.");
    const QString chosen = ChooseListFile(FileRequest::Kind::Open, QStringLiteral("Hämta utskriftslista"), folder, QStringLiteral("*.rpt"));
    if (chosen.isEmpty())
        return {};
    // Read returns false before it resets anything, so the message's word that nothing has changed
    // holds.
    if (!list.Read(chosen)) {
        PMessageBoxWarning(QStringLiteral("Filen '%1' kunde inte läsas som en utskriftslista. Ingenting har ändrats.").arg(chosen));
        return {};
    }
    return GetFileNameOfPath(chosen);
}
