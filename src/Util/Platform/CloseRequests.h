// The window manager's request to close a top-level window. While a modal dialog blocks the window, the toolkit drops that request
// without a word; this filter sees it first, so that the program can point to the dialog instead.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <functional>

/// Installs itself on the application for its lifetime. Only X lets a blocked window's close request reach the program; elsewhere the
/// system itself points to the dialog, and the handler is never called.
class CloseRequestFilter : public QAbstractNativeEventFilter {
public:
    /// True when it has dealt with the request for that window, which then goes no further.
    using Handler = std::function<bool(WId window)>;

    explicit CloseRequestFilter(Handler handler);
    ~CloseRequestFilter() override;
    CloseRequestFilter(const CloseRequestFilter&) = delete;
    CloseRequestFilter& operator=(const CloseRequestFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    /// The window whose close the message asks for, or 0 for any other message.
    WId ClosedWindow(const QByteArray& eventType, void* message);

    Handler handler;
    quint32 protocolsAtom = 0;
    quint32 deleteWindowAtom = 0;
    bool atomsLookedUp = false;
};
