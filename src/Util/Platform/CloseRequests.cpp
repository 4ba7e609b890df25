/*
 * Picks out of the native X events the message by which a window manager asks a window to close,
 * and offers the window to a handler that may stop it. The filter is installed only if the
 * application exists when it is constructed. Where xcb is not built in, no message is recognised
 * and everything passes through.
 */
#include "Util/Platform/CloseRequests.h"

#include <QGuiApplication>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#define VALLKOR_CLOSE_REQUESTS_ON_X 1
#endif

namespace {

#ifdef VALLKOR_CLOSE_REQUESTS_ON_X
// Zero when the server does not know the name: then no message carries it either.
quint32 FindAtom(xcb_connection_t* connection, const char* name)
{
    // The 1 asks for an existing atom only, so the lookup creates none. The reply belongs to the
    // caller and is null on failure.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, quint16(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}
#endif

} // namespace

CloseRequestFilter::CloseRequestFilter(Handler handler) : handler(std::move(handler))
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

CloseRequestFilter::~CloseRequestFilter()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool CloseRequestFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    const WId window = ClosedWindow(eventType, message);
    // False lets the event go on to Qt, also when no handler is set.
    return window != 0 && handler && handler(window);
}

WId CloseRequestFilter::ClosedWindow(const QByteArray& eventType, void* message)
{
#ifdef VALLKOR_CLOSE_REQUESTS_ON_X
    constexpr quint8 sentFlag = 0x80;
    constexpr quint8 wordFormat = 32;
    if (eventType != "xcb_generic_event_t" || !message)
        return 0;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client, as these requests are, and has to be
    // masked off before the type is compared.
    if ((event->response_type & ~sentFlag) != XCB_CLIENT_MESSAGE)
        return 0;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != wordFormat)
        return 0;
    if (!atomsLookedUp) {
        // Set before the lookup, so that a failed one is not repeated for every message; the atoms
        // then stay 0 and nothing is recognised.
        atomsLookedUp = true;
        const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
            protocolsAtom = FindAtom(connection, "WM_PROTOCOLS");
            deleteWindowAtom = FindAtom(connection, "WM_DELETE_WINDOW");
        }
    }
    // The first data word names the protocol, so other WM_PROTOCOLS messages, such as pings, pass
    // by.
    if (protocolsAtom == 0 || client->type != protocolsAtom || client->data.data32[0] != deleteWindowAtom)
        return 0;
    return WId(client->window);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return 0;
#endif
}
