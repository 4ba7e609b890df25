// Two helpers that act on a widget from outside: one sees its events first, the other holds its painting back.
#pragma once

#include <QPointer>
#include <QWidget>

/// Of several hooks on one widget, the last attached sees an event first. Either side may be destroyed first.
class CSubclassWnd : public QObject {
public:
    /// Null unhooks.
    void HookWindow(QWidget* widget);
    QWidget* GetHookedWindow() const { return hooked; }

protected:
    /// True when the event is dealt with; false passes it on.
    virtual bool WindowProc(QEvent& event) = 0;

private:
    bool eventFilter(QObject*, QEvent* event) override { return WindowProc(*event); }

    QPointer<QWidget> hooked;
};

/// While it lives, the widget keeps its look; then it is painted once. The setting DisableNoRedraw turns that off.
class CNoRedraw {
public:
    explicit CNoRedraw(QWidget* target);
    ~CNoRedraw();
    Q_DISABLE_COPY_MOVE(CNoRedraw)

private:
    QPointer<QWidget> covered;
};
