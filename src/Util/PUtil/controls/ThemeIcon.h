// Icons of the icon theme by name, the same to the pixel as Qt's own `QIcon::fromTheme`, at less cost: the icon's files are found in
// the theme's cache (`IconThemeCache`) instead of by testing the theme's folders, the file for a size is chosen by the rules of the
// desktop's icon theme specification as Qt applies them, and each SVG file is parsed once and each size and mode drawn once.
// Where the theme has no valid cache, the cache is older than a folder that the icon's files lie in, the cache does not know the
// name, or a folder holds a PNG picture of it, the icon is Qt's own. The program's own SVG files are drawn in the same way.
#pragma once

#include <QHash>
#include <QIcon>
#include <QVariant>

#include <optional>

/// The icon of the current theme with this name.
QIcon ThemeIcon(const QString& name);

/// The icon of an SVG file, the same to the pixel as `QIcon(path)`, drawn from one parse of the file. A file that is missing gives
/// Qt's icon.
QIcon SvgIcon(const QString& path);

/// Whether the icon of this name is drawn by ThemeIcon itself rather than by Qt's theme loader.
bool IsOwnThemeIcon(const QString& name);

/// The keys of an icon theme's index that describe its size folders ("actions/16/Size", and each folder's Type, Scale, MinSize, MaxSize
/// and Threshold), with their values as Qt's settings reader gives them.
using IconThemeIndexKeys = QHash<QString, QVariant>;

/// Those keys of the index file at this path: read by `ParsePlainIconThemeIndex`, or by Qt's settings reader where that declines.
IconThemeIndexKeys ReadIconThemeIndex(const QString& path);

/// Those keys of an index in the plain form that themes are written in (groups, settings, comments in the theme's own form, blank
/// lines), the same as Qt's settings reader takes from it; nothing where a line might read otherwise there (escapes, quotes around a
/// setting, lists, a group named as Qt names its own, and the like).
std::optional<IconThemeIndexKeys> ParsePlainIconThemeIndex(QByteArrayView bytes);
