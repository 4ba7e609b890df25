// Where the main window opens: by the setting "StartLastPos", at the place that the last run left it ("LastAppWindowPos"), kept on
// the screen, or in one of the fixed sizes.
#pragma once

#include <QRect>
#include <QString>

struct WindowPlace {
    QRect rect{}; ///< Empty for the system's own placement.
    bool maximized = false;
    bool fromLastRun = false; ///< The place of the last run was used, so that this run stores its own.
};

WindowPlace PlaceMainWindow(int startLastPos, QString lastAppWindowPos, QSize screen);
/// The value of "LastAppWindowPos" for a window of that place: "left,top,right,bottom", with "Max " before it while maximised.
/// A maximised window keeps the place of the last normal one.
QString StoredWindowPlace(const QRect& normal, bool maximized, const QString& stored);
