/*
 * Adapts Qt's file dialog for opening, saving and picking a folder, and retries a failed file
 * creation in another folder. Both dialogs first put a proxy over Qt's file model, so that times
 * and sizes read as Swedish, and take their start folder through StartIn, which falls back until
 * it has one to show. The file dialog turns its request into modes, filters and a suffix, and asks
 * about overwriting on accept. The folder dialog asks before a missing folder is made.
 */
#include "Util/PUtil/controls/PFileDialog.h"

#include "Util/PUtil/files/AppSupport.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeView>

namespace {

constexpr QSize startSize{780, 480};

// The application's own documents folder goes before the system's; without application support, or
// when that folder is empty, the system's is used.
QString DocumentsFolder()
{
    const QString own = AppSupport() ? AppSupport()->GetUserDocumentsFolder() : QString();
    return own.isEmpty() ? GetSpecialFolderPath(SpecialFolder::Documents) : own;
}

void StartIn(QFileDialog& dialog, QStringView folder)
{
    // An empty or relative folder gives the documents folder. Creation may fail, for instance on a
    // missing drive, so existence is tested afterwards and the home folder is the last resort.
    const QString start = IsAbsolutePath(folder) ? folder.toString() : DocumentsFolder();
    CreateFolderPath(start);
    dialog.setDirectory(ResolvePath(IsExistingFolder(start) ? start : GetSpecialFolderPath(SpecialFolder::Home)));
}

// Qt takes the patterns from the parentheses that end the text.
QString NameFilter(QString text, QString patterns)
{
    // Drops the patterns that the text already shows, so that they do not appear twice: "Text
    // (*.txt)" with "*.txt;*.csv" becomes "Text (*.txt *.csv)".
    static const QRegularExpression shownPatterns(R"(\s*\([^()]*\)\s*$)");
    // Qt separates patterns with spaces, and its "*.*" would leave out names without a dot, hence
    // "*". Both values go into one arg call, so a "%2" in the text is not taken for a placeholder.
    return QStringLiteral("%1 (%2)").arg(text.remove(shownPatterns), patterns.replace("*.*", "*").replace(u';', u' '));
}

bool MayCreateFolder(QString folder)
{
    // Without this, the last part of a path such as "C:\Data\Ny\" would be empty, and the question
    // could not name "Ny" as the folder to create.
    RemoveTrailingBackslash(folder);
    const QString question = QStringLiteral("Katalogen '%1' finns inte.\r\n\r\nSka katalogen '%2' skapas under '%3'?")
                                 .arg(folder, GetFileNameOfPath(folder), GetParentFolder(folder));
    return PMessageBoxQuestion(question, u"&Skapa katalogen;Avbryt", 1, 2) == 1;
}

// Qt's file model writes sizes and times in the machine's language, such as "29 Dec 2026"; the program's dialogs write them as
// Swedish does, whatever the machine.
class SwedishFileTexts : public QIdentityProxyModel {
public:
    // The numbers are the column positions in QFileSystemModel, where column 0 is the name.
    enum Column { Size = 1, Kind = 2, Modified = 3 };
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        // The index belongs to this proxy; the file model can only answer for its own indexes.
        const QModelIndex source = mapToSource(index);
        if (index.column() == Modified) {
            const QDateTime changed = files->lastModified(source);
            return changed.isValid() ? changed.toString(u"yyyy-MM-dd HH:mm") : QString();
        }
        // Folders have no size to format and fall through to Qt's text.
        if (index.column() == Size && !files->isDir(source))
            return QLocale(QLocale::Swedish).formattedDataSize(files->size(source));
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt sizes the column of the times for its own shorter text: the program's times are shown whole.
void ShowSwedishFileTexts(QFileDialog& dialog)
{
    static constexpr int padding = 24;
    dialog.setProxyModel(new SwedishFileTexts(&dialog));
    auto* view = dialog.findChild<QTreeView*>("treeView");
    // The tree exists only when Qt builds the dialog from its own widgets; otherwise there are no
    // columns to adjust.
    if (!view)
        return;
    QHeaderView& header = *view->header();
    header.resizeSection(SwedishFileTexts::Modified,
                         std::max(header.sectionSize(SwedishFileTexts::Modified),
                                  view->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + padding));
    // Sizes and kinds ("Microsoft Word-dokument") are longer than Qt's columns for them: each folder's list widens them to its texts.
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!files)
        return;
    // Runs after each folder load, since the texts are not known earlier. It measures through the
    // view's model, the proxy, so the widths fit the Swedish texts. A column starts from its
    // present width and so only grows here. With the view as context, the connection ends when the
    // view is destroyed.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
        const QAbstractItemModel& shown = *view->model();
        for (const int column : {SwedishFileTexts::Size, SwedishFileTexts::Kind}) {
            int width = view->header()->sectionSize(column);
            for (int row = 0; row < shown.rowCount(view->rootIndex()); ++row)
                width = std::max(
                    width, view->fontMetrics().horizontalAdvance(shown.index(row, column, view->rootIndex()).data().toString()) + padding);
            view->header()->resizeSection(column, width);
        }
    });
}

} // namespace

CPFileDialog::CPFileDialog(const FileRequest& request, QWidget* parent) : QFileDialog(parent, request.title)
{
    const bool saving = request.kind == FileRequest::Kind::Save;
    ShowSwedishFileTexts(*this);
    resize(startSize);
    setAcceptMode(saving ? AcceptSave : AcceptOpen);
    setFileMode(saving ? AnyFile : request.kind == FileRequest::Kind::OpenMany ? ExistingFiles : ExistingFile);
    confirmOverwrite = saving && request.confirmOverwrite;
    // Qt's own question is always off; accept asks instead, and only when confirmOverwrite is set.
    setOption(DontConfirmOverwrite);
    SetInitialFolder(request.folder);
    SetFileTypes(request);
    // To open, a mask such as "*.usd" says which files to list, as the file types do; made a name, it would read "_.usd".
    const bool mask = !saving && (request.fileName.contains(u'*') || request.fileName.contains(u'?'));
    // Comes after SetInitialFolder, because Qt looks up a bare name in the dialog's current
    // folder.
    if (!request.fileName.isEmpty() && !mask)
        selectFile(MakeValidFileName(request.fileName));
}

void CPFileDialog::SetInitialFolder(QStringView folder)
{
    StartIn(*this, folder);
}

void CPFileDialog::accept()
{
    // Qt has already added the default suffix here, so "rapport" is tested as "rapport.txt" when
    // the suffix is "txt". The isFile test lets a folder through to Qt, which opens it. Any answer
    // but the first button returns without closing, and the user can choose another name.
    const QStringList chosen = selectedFiles();
    if (confirmOverwrite && chosen.size() == 1 && QFileInfo(chosen.front()).isFile() &&
        PMessageBox(QStringLiteral("%1 finns redan.\nVill du ersätta filen?").arg(QFileInfo(chosen.front()).fileName()), u"&Ja;&Nej",
                    BoxIcon::Warning, 2, 2) != 1)
        return;
    QFileDialog::accept();
}

void CPFileDialog::SetFileTypes(const FileRequest& request)
{
    // Takes what follows the last dot: "txt", ".txt" and "*.txt" all give "txt".
    const QString extension = request.defaultExtension.section(u'.', -1);
    const QStringList parts = request.filter.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    QString selected;
    // The filter alternates text and patterns, as in "Text|*.txt|Alla filer|*.*", which gives two
    // types; a last text without patterns is ignored. The first type whose patterns are exactly
    // the default extension is preselected, so "jpg" does not match "*.jpg;*.png". The comparison
    // uses the patterns as they came, while the selection needs the rewritten text that Qt was
    // given.
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        filters << NameFilter(parts[at], parts[at + 1]);
        if (selected.isEmpty() && parts[at + 1].compare("*." + extension, Qt::CaseInsensitive) == 0)
            selected = filters.back();
    }
    if (!filters.isEmpty())
        setNameFilters(filters);
    if (!selected.isEmpty())
        selectNameFilter(selected);
    // The extension "*" means any file; as a suffix it would be added to the typed name.
    if (extension != "*")
        setDefaultSuffix(extension);
}

CSelectFolderDialog::CSelectFolderDialog(QStringView folder, QWidget* parent) : QFileDialog(parent, "Välj mapp")
{
    ShowSwedishFileTexts(*this);
    resize(startSize);
    setFileMode(Directory);
    setOption(ShowDirsOnly);
    setLabelText(LookIn, "&Leta i:");
    // Qt's own label has no buddy, and would show the ampersand.
    if (auto* label = findChild<QLabel*>("lookInLabel"))
        label->setBuddy(findChild<QWidget*>("lookInCombo"));
    setLabelText(Accept, "OK");
    setLabelText(Reject, "Avbryt");
    // A folder has no file type. These are the object names in Qt's own dialog, and a widget that
    // is not found is passed over.
    for (const char* name : {"fileTypeLabel", "fileTypeCombo"})
        if (auto* fileType = findChild<QWidget*>(name))
            fileType->hide();
    SetInitialFolder(folder);
}

bool CSelectFolderDialog::SetInitialFolder(QStringView folder)
{
    // An empty folder is no error and leads silently to the documents folder; only a relative path
    // is warned about.
    if (!folder.isEmpty() && !IsAbsolutePath(folder))
        WarningBox(QStringLiteral("'%1' är en ogiltig sökväg.\r\n\r\nProgrammet kommer att välja in '%2' istället.")
                       .arg(folder, ToDocumentsDisplayPath(DocumentsFolder())));
    // Only an absolute, missing folder leads to the question. On yes, StartIn creates it; on no,
    // the empty view sends StartIn to the documents folder.
    const bool declined = IsAbsolutePath(folder) && !IsExistingFolder(folder) && !MayCreateFolder(folder.toString());
    StartIn(*this, declined ? QStringView() : folder);
    return !declined;
}

QString CreateFileWithFolderFallback(QStringView path, const std::function<bool(const QString&)>& create, QStringView message)
{
    enum Answer { InDocuments = 1, Elsewhere, GiveUp };
    QString attempt = path.toString();
    // A failure here is not reported by itself: it shows when create fails below.
    CreateFolderPath(GetFolderOfPath(attempt));
    while (!create(attempt)) {
        QString text = (message.isEmpty() ? QString("Kan ej skapa filen '%s'.") : message.toString()).replace("%s", attempt);
        // The arg call applies to this literal alone, so a "%1" in the path already placed in the
        // text stays untouched.
        text += QStringLiteral("\r\n\r\nDu saknar kanske behörighet att spara i den mappen. Vill du spara filen i '%1' istället?")
                    .arg(ToDocumentsDisplayPath(DocumentsFolder()));
        // Yes and no both open the folder choice, starting in the documents folder or in the
        // folder that just failed. Giving up, or leaving that choice empty, ends the loop with an
        // empty path.
        const int answer = PMessageBoxQuestion(text, u"&Ja;&Nej;Avbryt", InDocuments, GiveUp);
        const QString folder =
            answer == GiveUp ? QString() : ChooseFolder({}, answer == InDocuments ? DocumentsFolder() : GetFolderOfPath(attempt));
        if (folder.isEmpty())
            return {};
        // The name comes from the original path and only the folder changes: "C:\Arkiv\lista.txt"
        // with "D:\Ny" picked gives "D:\Ny\lista.txt".
        attempt = AppendPath(folder, GetFileNameOfPath(path));
    }
    return attempt;
}
