#include "app/main/WindowPlace.h"

#include <QStringList>

namespace {

enum StartLastPos { SystemPlace = 0, LastPlace = 1, Maximized = 2, Small = 3 };

constexpr int smallest = 40;
constexpr int smallestKept = 300;
constexpr int offScreen = 20;
constexpr QSize smallSize{802, 602};
constexpr QSize usualSize{1026, 770};

WindowPlace FixedSize(QSize size, QSize screen)
{
    if (screen.width() > size.width() - 2 && screen.height() > size.height() - 2)
        return {.rect = QRect(QPoint(0, 0), size)};
    return {.maximized = true};
}

// Moves the rectangle onto a screen of that size, as far as it fits. Right and bottom lie just outside, as in the setting.
QRect KeptOnScreen(int left, int top, int right, int bottom, QSize screen)
{
    const auto keep = [](int& low, int& high, int size) {
        if (high > size + 1) {
            low -= high - (size + 1);
            high = size + 1;
        }
        if (low < 0) {
            high += 1 - low;
            low = 1;
        }
        high = std::min(high, size + 1);
    };
    keep(left, right, screen.width());
    keep(top, bottom, screen.height());
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

WindowPlace PlaceMainWindow(int startLastPos, QString stored, QSize screen)
{
    switch (startLastPos) {
    case SystemPlace: return {};
    case Maximized: return {.maximized = true};
    case Small: return FixedSize(smallSize, screen);
    case LastPlace: break;
    default: {
        // The first run fills the screen, as the annual report's page with the navigation window needs more than the usual size; the
        // usual size is the normal place that a restore gives.
        WindowPlace first = FixedSize(usualSize, screen);
        first.maximized = true;
        return first;
    }
    }
    WindowPlace place{.fromLastRun = true};
    if (stored.startsWith(u"Max", Qt::CaseInsensitive)) {
        place.maximized = true;
        stored = stored.sliced(3).trimmed();
    }
    const QStringList corners = stored.split(u',');
    bool valid = corners.size() == 4;
    int values[4] = {};
    for (int index = 0; valid && index < 4; ++index)
        values[index] = corners[index].trimmed().toInt(&valid);
    const auto [left, top, right, bottom] = values;
    if (!valid || left < offScreen - screen.width() || top < offScreen - screen.height() || right - left <= smallest ||
        bottom - top <= smallest) {
        WindowPlace usual = FixedSize(usualSize, screen);
        usual.maximized = usual.maximized || place.maximized;
        usual.fromLastRun = true;
        return usual;
    }
    const QRect kept = KeptOnScreen(left, top, right, bottom, screen);
    place.rect = kept.width() >= smallestKept && kept.height() >= smallestKept ? kept : QRect(QPoint(0, 0), smallSize);
    // The stored size is that of what lies inside the window's frame. A window as wide or as high as this whole screen came from a
    // larger screen or a smaller scale, and with its title bar it would reach past the screen's edge, its status bar cut off: it opens
    // maximised, so that it fills the screen, and keeps the place kept on the screen for a restore.
    if (right - left >= screen.width() || bottom - top >= screen.height())
        place.maximized = true;
    return place;
}

QString StoredWindowPlace(const QRect& normal, bool maximized, const QString& stored)
{
    if (maximized)
        return stored.startsWith(u"Max", Qt::CaseInsensitive) ? stored : QStringLiteral("Max ") + stored;
    if (normal.width() <= smallest || normal.height() <= smallest / 2)
        return {};
    return QString("%1,%2,%3,%4")
        .arg(normal.left())
        .arg(normal.top())
        .arg(normal.left() + normal.width())
        .arg(normal.top() + normal.height());
}
