// One window in which a guide shows its pages one after another: it stays open from the first page to the last, and takes each
// page's title and size, so that the window manager frames and maps a window once rather than once a page.
#pragma once

#include <QDialog>
#include <QPointer>

class CPDialog;

class CPPageWindow : public QDialog {
    Q_OBJECT
public:
    explicit CPPageWindow(QWidget* parent = nullptr);
    ~CPPageWindow() override;

    /// The page that runs now; none between pages.
    CPDialog* GetPage() const;
    /// Hides the window once the guide leaves its pages, for a window of the program's own or the program's main window.
    void Leave();

    /// For CPDialog, before it builds a page of this window.
    void Adopt(CPDialog& page);
    /// For CPDialog, as it runs a page: the window shows it, in the page's size and under its title.
    void Present(CPDialog& page);

    /// The window's close button and Escape cancel the page, as they did in a window of the page's own.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitTo(CPDialog& page);

    QList<QPointer<CPDialog>> adopted;
    QPointer<CPDialog> current;
    /// The page that ended last: a box that the guide shows before the next page stands over it.
    QPointer<CPDialog> ended;
};

/// The modal window that the user works in, or, while a page window shows a page, that page: where a test or a walk looks for the
/// page that runs.
QWidget* ActiveModalPage();
