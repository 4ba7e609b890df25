// The logo commands of the company details page. The logo is the file "Logo" plus the chosen file's extension in the closing's
// folder; the company record keeps only the extension, and GetCompanyLogoPath refuses one that would lead out of the folder.
#include "Util/PUtil/controls/PPictureCtrl.h"
#include "Util/PUtil/files/SafeCopy.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "closing/ui/company/ForetagsUppgAR.h"
#include "report/annual/model/Pictures.h"

#include <QStandardPaths>

namespace {

constexpr QStringView logoFilter =
    u"Bildfiler (*.bmp;*.jpg)|*.BMP;*.JPG|BMP-filer (*.bmp)|*.bmp|JPG-filer (*.jpg)|*.jpg|Alla filer (*.*)|*.*||";

QString LogoStartFolder(bool hasLogo)
{
    if (hasLogo)
        return AppendPathWithSlash(AppendPath(GetSpecialFolderPath(SpecialFolder::Documents), u"Bilder"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QString() : AppendPathWithSlash(pictures);
}

} // namespace

void CForetagsUppgAR::ShowLogo()
{
    auto* picture = GetItem<CPPictureCtrl>(Logo);
    if (const QString path = GetCompanyLogoPath(books); path.isEmpty() || !picture->LoadFile(path))
        picture->Clear();
}

void CForetagsUppgAR::FetchLogo()
{
    if (submission.GetValue() == 1) {
        WarningBox(u"Vid digital inlämning stöds inte hantering av bilder.");
        return;
    }
    // The picture is copied into the closing's folder at once, so a locked closing is asked about before the file is chosen.
    if (!CheckLocked())
        return;
    CDString& suffix = books.company.LogoSuffix;
    const QString chosen = ChooseFileToOpen(u"Välj företagslogotyp", logoFilter, LogoStartFolder(!suffix.isEmpty()));
    if (chosen.isEmpty())
        return;
    OnCtrlChanged(0);
    auto* picture = GetItem<CPPictureCtrl>(Logo);
    const QString extension = GetExtensionOfPath(chosen);
    const QString target = books.closing.GetClosingFolderPath("Logo" + extension);
    bool done = false;
    if (!picture->LoadFile(chosen) || !IsPlainName(QStringLiteral("Logo") + extension))
        WarningBox(QString("Kan ej hämta bild från fil '%1'.").arg(chosen));
    else if (!IsSamePath(chosen, target) && CopyFileViaTemp(chosen, target) != 0)
        WarningBox(QString("Fel vid kopiering av '%1' till '%2'.").arg(chosen, target));
    else {
        InfoBox(QString("Inläsningen av '%1' är klar.").arg(GetFileNameOfPath(chosen)));
        suffix = extension;
        books.closing.SetModified();
        done = true;
    }
    if (!done) {
        if (const QString path = GetCompanyLogoPath(books); !suffix.isEmpty() && (path.isEmpty() || !FileExists(path)))
            suffix = QString();
        ShowLogo();
    }
    OnCtrlChanged(0);
}

void CForetagsUppgAR::DeleteLogo()
{
    CDString& suffix = books.company.LogoSuffix;
    if (suffix.isEmpty())
        return;
    if (!CheckLocked() || PMessageBoxQuestion(u"Vill du ta bort logotypen från vallkoret?", u"Ja, ta bort;Nej", 2, 2) != 1)
        return;
    // A stored extension that would lead out of the folder names no file of ours, and is only forgotten.
    if (const QString path = GetCompanyLogoPath(books); !path.isEmpty() && !DeleteFileChecked(path)) {
        Beep();
        WarningBox(u"Filen gick inte att ta bort!");
        return;
    }
    suffix = QString();
    books.closing.SetModified();
    GetItem<CPPictureCtrl>(Logo)->Clear();
    OnCtrlChanged(0);
}
