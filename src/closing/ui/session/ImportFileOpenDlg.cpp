/*
 * Lists the files in a folder that match the subclass's mask and returns the one chosen as a full
 * path in folder. OnInitDialog turns the caller's folder into the exchange folder, and Fill lists
 * it; Browse moves to another folder and fills the list again. Until EndWithOK the member folder
 * is a directory, after it the path of a file.
 */
#include "closing/ui/session/ImportFileOpenDlg.h"

#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"

#include <QDir>
#include <QFileInfo>

namespace {
enum Control { HeadingLine = 2909, PromptLine = 2651, Files = 9714, BrowseButton = 1843 };
constexpr int importFileTemplate = 190;
constexpr QStringView closingFolderName = u"Vallkor/";
constexpr QStringView exchangeFolderName = u"SIE-lager";
} // namespace

CBaseFileOpenDlg::CBaseFileOpenDlg(QWidget* parent) : CBaseDialog(parent) {}

void CBaseFileOpenDlg::Build()
{
    using namespace ui;
    SetTemplate(importFileTemplate, u"Importera från Kelvo Vedivezodovadu");
    SetLayout(
        Column{Label(QString("Välj fil att importera för %1").arg(companyName)).Id(PromptLine), Label(u"").Id(HeadingLine),
               Stretch(List(Files, {{"Fil", 100}}).Into(list).MinSize(50, 10)),
               Buttons{Button(BrowseButton, u"&Bläddra", [this] { Browse(); }), Spring(), Ok(u"&Importera", IdOk), Cancel(), Help()}});
    connect(list, &CPList::SelectionChanged, this, [this] { EnableItem(IdOk, list->GetCurSel() != NoRow); });
    connect(list, &CPList::RowDoubleClicked, this, [this] { EndWithOK(); });
}

void CBaseFileOpenDlg::OnInitDialog()
{
    // The separator must be there before the comparison, as the name compared with ends in one:
    // "C:/Bolag/Vallkor/" becomes "C:/Bolag/SIE-lager/".
    AddTrailingBackslash(folder);
    // The exchange files of a company lie beside its closings, not in the program's own folder.
    if (folder.endsWith(closingFolderName, Qt::CaseInsensitive))
        folder = folder.chopped(closingFolderName.size()) + AppendPathWithSlash(exchangeFolderName);
    if (!IsExistingFolder(folder)) {
        folder.clear();
        // Queued, so that the file dialog opens only after this function has filled the list and
        // set the focus.
        if (PMessageBoxQuestion(u"Företagets katalog 'SIE-lager' saknas. Vill du söka efter SIE-filen?", u"&Ja;&Nej", 1, 2) == 1)
            QMetaObject::invokeMethod(
                this, [this] { Browse(); }, Qt::QueuedConnection);
    }
    Fill();
    GotoCtrl(Files);
}

void CBaseFileOpenDlg::Fill()
{
    const FrameServices* frame = FrameIfAny();
    // Without a frame there are no start data to ask, and the dialog counts as standalone.
    const bool standalone = !frame || frame->GetBooks().startData.IsStandalone();
    SetItemText(HeadingLine, standalone ? QString("SIE-filer i: %1").arg(QDir::toNativeSeparators(folder)) : QString("SIE-filer"));
    list->ResetContent();
    if (!folder.isEmpty())
        for (const QString& path : ListFiles(folder, GetFileExtension()))
            if (!QFileInfo(path).isHidden())
                list->AddString(GetFileNameOfPath(path));
    for (int row = 0; row < list->GetCount(); ++row)
        if (list->GetRowText(row).compare(preselectedName, Qt::CaseInsensitive) == 0)
            list->SetCurSel(row);
    // Refilling can leave no row chosen, as when no name matches preselectedName, so the button is
    // set here too.
    EnableItem(IdOk, list->GetCurSel() != NoRow);
}

void CBaseFileOpenDlg::Browse()
{
    const QString chosen = ChooseFileToOpen(u"Välj fil att importera", GetFileFilter(), folder);
    if (chosen.isEmpty())
        return;
    // Browsing does not import: the file's folder is listed with its name preselected, and the
    // user still confirms.
    folder = AppendPathWithSlash(GetFolderOfPath(chosen));
    preselectedName = GetFileNameOfPath(chosen);
    Fill();
}

void CBaseFileOpenDlg::EndWithOK()
{
    // A double click comes here without passing the import button, so the selection is checked
    // again.
    if (list->GetCurSel() == NoRow)
        return;
    folder = AppendPath(folder, list->GetCurSelText());
    CBaseDialog::EndWithOK();
}
