#include "Util/PUtil/controls/UserInterface.h"

#include "Util/PUtil/controls/AbortDlg.h"
#include "Util/PUtil/controls/CoolControlsManager.h"
#include "Util/PUtil/controls/PFileDialog.h"
#include "Util/PUtil/controls/PMessageBox.h"
#include "Util/PUtil/controls/QtTexts.h"
#include "Util/PUtil/controls/TextKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QStandardPaths>
#include <QToolTip>

namespace {

constexpr int fontPoints = 10;
std::function<void(int, int)> helpViewer;

QWidget* OwnerWindow()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

// Gives a window its owner's place in the stacking order without letting the owner delete it: the work that shows a box or a
// progress window may close the owner meanwhile.
template <class Window>
class Owned : public Window {
public:
    template <class Argument>
    explicit Owned(const Argument& argument) : Window(argument, OwnerWindow())
    {
        if (QWidget* owner = this->parentWidget())
            QObject::connect(owner, &QObject::destroyed, this, [this] { this->setParent(nullptr, this->windowFlags()); });
    }
};

// Shift+F10 opens the menu of the control with the focus, as the menu key does, in every control and on every desktop.
class MenuFromShiftF10 : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        QWidget* focused = QApplication::focusWidget();
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier || watched != focused || !focused->isEnabled())
            return false;
        const QPoint at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at), key->modifiers());
        QApplication::sendEvent(focused, &menu);
        return true;
    }
};

// Work that ends within this shows no progress window: showing one takes longer than a look through a short file.
constexpr int progressDelayMilliseconds = 500;
constexpr int pumpMilliseconds = 20;

// The progress window of work that has gone on for a while. Until it opens, a pump handles all but the user's input, which the window
// would have blocked, and the work cannot have been cancelled.
class DelayedProgress : public ProgressWindow {
public:
    explicit DelayedProgress(ProgressRequest request) : request(std::move(request)) { running.start(); }

    void SetText(const QString& text) override
    {
        if (window)
            return window->SetText(text);
        request.text = text;
        OpenWhenDue();
    }

    void SetFraction(qint64 done, qint64 total) override
    {
        fraction = {done, total};
        if (window || OpenWhenDue())
            window->SetFraction(done, total);
    }

    void HideCancelButton() override
    {
        cancelHidden = true;
        if (window)
            window->HideCancelButton();
    }

    bool Pump() override
    {
        if (window || OpenWhenDue())
            return window->Pump();
        if (!sincePump.isValid() || sincePump.hasExpired(pumpMilliseconds)) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sincePump.start();
        }
        return true;
    }

private:
    bool OpenWhenDue()
    {
        if (!running.hasExpired(progressDelayMilliseconds))
            return false;
        window = std::make_unique<Owned<CAbortDlg>>(request);
        window->Open();
        if (cancelHidden)
            window->HideCancelButton();
        if (fraction)
            window->SetFraction(fraction->first, fraction->second);
        return true;
    }

    ProgressRequest request;
    QElapsedTimer running, sincePump;
    std::unique_ptr<CAbortDlg> window;
    bool cancelHidden = false;
    std::optional<std::pair<qint64, qint64>> fraction;
};

class RealUser : public Prompter, public FileChooser, public ProgressDisplay {
    MessageAnswer ShowMessage(const MessageRequest& request) override { return Owned<CPMessageBox>(request).Ask(); }
    void Beep() override { QApplication::beep(); }

    void ShowHelp(int helpContext, int pageContext) override
    {
        if (helpViewer)
            helpViewer(helpContext, pageContext);
        else
            InfoBox(u"Hjälpen är inte tillgänglig.");
    }

    QStringList Choose(const FileRequest& request) override
    {
        std::unique_ptr<QFileDialog> dialog;
        if (request.kind == FileRequest::Kind::Folder)
            dialog = std::make_unique<Owned<CSelectFolderDialog>>(request.folder);
        else
            dialog = std::make_unique<Owned<CPFileDialog>>(request);
        if (!request.title.isEmpty())
            dialog->setWindowTitle(request.title);
        const int waiting = GetAppWaitCursorCount();
        ResetAppWaitCursorCount();
        const bool chosen = dialog->exec() == QDialog::Accepted;
        SetAppWaitCursorCount(waiting);
        return chosen ? dialog->selectedFiles() : QStringList();
    }

    std::unique_ptr<ProgressWindow> OpenProgress(const ProgressRequest& request) override
    {
        return std::make_unique<DelayedProgress>(request);
    }

    void ShowWaitCursor(bool shown) override
    {
        if (shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
};

// Without a desktop session Qt knows neither a theme nor where themes lie.
void UseIconTheme()
{
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                               QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");
}

} // namespace

void SetUpLook()
{
    // What Qt sorts, writes or reads by the locale, such as the names in a file list, goes as in Swedish whatever the machine's
    // language: Å, Ä and Ö after Z.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    if (qobject_cast<CCoolControlsManager*>(QApplication::style()))
        return;
    QApplication::setStyle(new CCoolControlsManager);
    QApplication::setPalette(QApplication::style()->standardPalette());
    QToolTip::setPalette(QApplication::palette());
    QApplication::setFont(QFont("Liberation Sans", fontPoints));
    UseIconTheme();
    InstallSwedishQtTexts();
}

void SetUpUserInterface()
{
    static RealUser user;
    static MenuFromShiftF10 menuKey;
    SetUpLook();
    qApp->removeEventFilter(&menuKey);
    qApp->installEventFilter(&menuKey);
    LeaveLineCuttingKeysToShortcuts();
    InstallPrompter(&user);
    InstallFileChooser(&user);
    InstallProgressDisplay(&user);
}

void SetHelpViewer(std::function<void(int, int)> viewer)
{
    helpViewer = std::move(viewer);
}
