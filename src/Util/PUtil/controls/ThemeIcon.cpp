#include "Util/PUtil/controls/ThemeIcon.h"

#include "Util/PUtil/controls/IconThemeCache.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <array>
#include <climits>
#include <optional>
#include <vector>

namespace {

constexpr int defaultThreshold = 2;

// A size folder of the theme, as the theme's index describes it.
struct ThemeFolder {
    enum class Type { Fixed, Scalable, Threshold };
    Type type = Type::Threshold;
    int size = 0;
    int scale = 1;
    int minSize = 0;
    int maxSize = 0;
    int threshold = defaultThreshold;
};

// Whether a folder's pictures are meant for this size, by the theme specification's rules.
bool FolderMatchesSize(const ThemeFolder& folder, int size, int scale)
{
    if (folder.scale != scale)
        return false;
    switch (folder.type) {
    case ThemeFolder::Type::Fixed: return folder.size == size;
    case ThemeFolder::Type::Scalable: return size >= folder.minSize && size <= folder.maxSize;
    case ThemeFolder::Type::Threshold: return size >= folder.size - folder.threshold && size <= folder.size + folder.threshold;
    }
    return false;
}

// How far a folder's pictures lie from a size in device pixels. A threshold folder measures from its least and most size, as Qt does.
int FolderSizeDistance(const ThemeFolder& folder, int size, int scale)
{
    const int scaled = size * scale;
    switch (folder.type) {
    case ThemeFolder::Type::Fixed: return qAbs(folder.size * folder.scale - scaled);
    case ThemeFolder::Type::Scalable:
        if (scaled < folder.minSize * folder.scale)
            return folder.minSize * folder.scale - scaled;
        if (scaled > folder.maxSize * folder.scale)
            return scaled - folder.maxSize * folder.scale;
        return 0;
    case ThemeFolder::Type::Threshold:
        if (scaled < (folder.size - folder.threshold) * folder.scale)
            return folder.minSize * folder.scale - scaled;
        if (scaled > (folder.size + folder.threshold) * folder.scale)
            return scaled - folder.maxSize * folder.scale;
        return 0;
    }
    return INT_MAX;
}

// As Qt's SVG icon engine draws a size: the picture's own proportions fitted into the size on a transparent image, and the other modes
// made from it by the style. An animated picture is drawn from a fresh parse, at the start of its animation.
QPixmap DrawSvg(QSvgRenderer& parsed, const QString& path, QSize size, QIcon::Mode mode)
{
    std::unique_ptr<QSvgRenderer> fresh;
    if (parsed.animated())
        fresh = std::make_unique<QSvgRenderer>(path);
    QSvgRenderer& renderer = fresh ? *fresh : parsed;
    if (!renderer.isValid())
        return {};
    QSize actual = renderer.defaultSize();
    if (!actual.isNull())
        actual.scale(size, Qt::KeepAspectRatio);
    if (actual.isEmpty())
        return {};
    QImage image(actual, QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        if (const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pixmap, &option); !generated.isNull())
            pixmap = generated;
    }
    return pixmap;
}

// One SVG file of an icon, parsed when it is first drawn.
struct ThemeFile {
    ThemeFolder folder;
    QString folderPath; // the folder's, in the place where the theme lies
    QString path;       // made when it is first drawn, as most of an icon's files never are
    std::unique_ptr<QSvgRenderer> renderer;
    bool missing = false; // gone since the cache was written, so no choice of Qt's would take it
};

struct PixmapKey {
    size_t file = 0;
    QSize size;
    QIcon::Mode mode = QIcon::Normal;
    bool operator==(const PixmapKey&) const = default;
};

size_t qHash(const PixmapKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.file, key.size.width(), key.size.height(), int(key.mode));
}

// What the copies of one icon share: its files, in Qt's order, and every picture drawn of them. Both states draw the same file.
struct ThemeIconData {
    QString name;
    std::vector<ThemeFile> files;
    QHash<PixmapKey, QPixmap> pixmaps;
};

class ThemeIconEngine : public QIconEngine {
public:
    explicit ThemeIconEngine(std::shared_ptr<ThemeIconData> data) : data(std::move(data)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        const ThemeFile* file = FileForSize(size, 1);
        if (!file)
            return {0, 0};
        if (file->folder.type == ThemeFolder::Type::Scalable)
            return size;
        const int side = qMin(file->folder.size, qMin(size.width(), size.height()));
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override { return Drawn(size, size, 1, mode); }

    // The size is in device pixels; the folder is chosen for the size in logical pixels at the next whole scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/, qreal scale) override
    {
        const int wholeScale = qCeil(scale);
        return Drawn(size, size / wholeScale, wholeScale, mode);
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (const ThemeFile& file : data->files)
            sizes.append({file.folder.size, file.folder.size});
        return sizes;
    }

    QString key() const override { return QStringLiteral("ThemeIconEngine"); }
    QIconEngine* clone() const override { return new ThemeIconEngine(data); }
    QString iconName() override { return data->name; }
    bool isNull() override { return false; }

private:
    // The first folder meant for the size, or else the nearest; the order of the files decides between equals.
    ThemeFile* FileForSize(QSize size, int scale)
    {
        const int side = qMin(size.width(), size.height());
        for (ThemeFile& file : data->files)
            if (!file.missing && FolderMatchesSize(file.folder, side, scale))
                return &file;
        ThemeFile* nearest = nullptr;
        int least = INT_MAX;
        for (ThemeFile& file : data->files) {
            if (file.missing)
                continue;
            if (const int distance = FolderSizeDistance(file.folder, side, scale); distance < least) {
                least = distance;
                nearest = &file;
            }
        }
        return nearest;
    }

    QPixmap Drawn(QSize size, QSize chooseFor, int scale, QIcon::Mode mode)
    {
        for (;;) {
            ThemeFile* file = FileForSize(chooseFor, scale);
            if (!file)
                return {};
            const PixmapKey key{size_t(file - data->files.data()), size, mode};
            if (const auto found = data->pixmaps.constFind(key); found != data->pixmaps.cend())
                return *found;
            if (!file->renderer) {
                file->path = file->folderPath + u'/' + data->name + QLatin1String(".svg");
                file->renderer = std::make_unique<QSvgRenderer>(file->path);
                if (!file->renderer->isValid() && !QFileInfo::exists(file->path)) {
                    file->missing = true;
                    continue;
                }
            }
            QPixmap drawn = DrawSvg(*file->renderer, file->path, size, mode);
            if (!drawn.isNull())
                data->pixmaps.insert(key, drawn);
            return drawn;
        }
    }

    std::shared_ptr<ThemeIconData> data;
};

// What the copies of an icon of one SVG file share.
struct SvgFileData {
    QString path;
    std::unique_ptr<QSvgRenderer> renderer;
    QHash<std::pair<QSize, int>, QPixmap> pixmaps; // by size and mode
};

// An icon of one SVG file that behaves as Qt's SVG icon engine does for a file, parsing the file once, when it is first drawn.
class SvgFileIconEngine : public QIconEngine {
public:
    explicit SvgFileIconEngine(std::shared_ptr<SvgFileData> data) : data(std::move(data)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap drawn = pixmap(size, mode, state);
        return drawn.isNull() ? QSize() : drawn.size();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        const std::pair key{size, int(mode)};
        if (const auto found = data->pixmaps.constFind(key); found != data->pixmaps.cend())
            return *found;
        if (!data->renderer)
            data->renderer = std::make_unique<QSvgRenderer>(data->path);
        QPixmap drawn = DrawSvg(*data->renderer, data->path, size, mode);
        if (!drawn.isNull())
            data->pixmaps.insert(key, drawn);
        return drawn;
    }

    QString key() const override { return QStringLiteral("SvgFileIconEngine"); }
    QIconEngine* clone() const override { return new SvgFileIconEngine(data); }

private:
    std::shared_ptr<SvgFileData> data;
};

bool IsFolderKey(QByteArrayView key)
{
    for (const QByteArrayView name : {"Size", "Type", "Scale", "MinSize", "MaxSize", "Threshold"})
        if (key == name)
            return true;
    return false;
}

QByteArrayView TrimmedBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// What no line of the plain form holds: an escape, a line continuation or a comment after a value, a control character.
constexpr std::array<bool, 256> unusualBytes = [] {
    std::array<bool, 256> unusual{};
    for (int byte = 0; byte < 0x20; ++byte)
        unusual[byte] = byte != '\t' && byte != '\n' && byte != '\r';
    unusual['\\'] = unusual[';'] = true;
    return unusual;
}();

bool HasUnusualByte(QByteArrayView bytes)
{
    for (const char byte : bytes)
        if (unusualBytes[uchar(byte)])
            return true;
    return false;
}

// A group's name as Qt's settings reader takes it without unescaping or mapping it; anything else is for that reader.
bool IsPlainGroupName(QByteArrayView name)
{
    if (name.isEmpty() || name != TrimmedBlanks(name) || name.front() == '/' || name.back() == '/' || name.contains("//") ||
        QByteArrayView("general").compare(name, Qt::CaseInsensitive) == 0)
        return false;
    for (const char byte : name)
        if (byte == '%' || byte == '[' || byte == ']' || byte == '"' || uchar(byte) >= 0x80)
            return false;
    return true;
}

// A value that Qt's settings reader gives as the same plain text: no list, quote, escape, type mark or inner blank.
bool IsPlainValue(QByteArrayView value)
{
    if (value.isEmpty())
        return false;
    for (const char byte : value)
        if (!(QChar::isLetterOrNumber(uchar(byte)) && uchar(byte) < 0x80) && byte != '-' && byte != '+' && byte != '.' && byte != '_')
            return false;
    return true;
}

} // namespace

std::optional<IconThemeIndexKeys> ParsePlainIconThemeIndex(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || HasUnusualByte(bytes))
        return std::nullopt;
    IconThemeIndexKeys keys;
    QString group; // with its closing '/', empty for the keys outside a group
    while (!bytes.isEmpty()) {
        qsizetype end = bytes.indexOf('\n');
        if (end < 0)
            end = bytes.size();
        if (const qsizetype carriageReturn = bytes.first(end).indexOf('\r'); carriageReturn >= 0)
            end = carriageReturn;
        const QByteArrayView line = TrimmedBlanks(bytes.first(end));
        bytes = bytes.sliced(qMin(end + 1, bytes.size()));
        if (line.isEmpty())
            continue;
        if (line.front() == '[') {
            if (line.back() != ']' || !IsPlainGroupName(line.sliced(1, line.size() - 2)))
                return std::nullopt;
            group = QString::fromLatin1(line.sliced(1, line.size() - 2)) + u'/';
            continue;
        }
        // A quote may hide a line's end or its '=' from Qt's reader; balanced after the key's '=', it only ends a value.
        if (line.contains('"') && line.count('"') % 2 != 0)
            return std::nullopt;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue; // not a setting, as a comment in the theme's own form: Qt's reader passes over it
        const QByteArrayView key = TrimmedBlanks(line.first(equals));
        if (key.isEmpty() || key.contains('"') || key.contains('/') || key.contains('%'))
            return std::nullopt;
        if (!IsFolderKey(key))
            continue;
        const QByteArrayView value = TrimmedBlanks(line.sliced(equals + 1));
        if (!IsPlainValue(value))
            return std::nullopt;
        keys.insert(group + QString::fromLatin1(key), QString::fromLatin1(value));
    }
    return keys;
}

IconThemeIndexKeys ReadIconThemeIndex(const QString& path)
{
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        if (std::optional<IconThemeIndexKeys> keys = ParsePlainIconThemeIndex(file.readAll()))
            return *keys;
    const QSettings index(path, QSettings::IniFormat);
    IconThemeIndexKeys keys;
    for (const QString& key : index.allKeys())
        if (IsFolderKey(QStringView(key).sliced(key.lastIndexOf(u'/') + 1).toUtf8()))
            keys.insert(key, index.value(key));
    return keys;
}

namespace {

// One folder of the theme's name in a place where themes lie, with its cache, read when a name is first looked for there.
struct ThemePlace {
    QString folder;
    QDateTime folderTime;
    bool cacheRead = false;
    std::unique_ptr<IconThemeCache> cache; // none where it is missing, older than the folder or damaged
    QDateTime cacheTime;
    QHash<int, bool> fresh;          // by the cache's folder index: the folder is not newer than the cache
    QHash<int, QString> folderPaths; // by the cache's folder index
};

// The current theme, as Qt's theme loader sees it: its folders in the order of the search paths, and the size folders of the first
// index found.
class IconTheme {
public:
    IconTheme() : name(QIcon::themeName()), searchPaths(QIcon::themeSearchPaths())
    {
        if (name.isEmpty())
            return;
        QString index;
        for (const QString& searchPath : searchPaths) {
            const QString folder = QDir(searchPath).path() + u'/' + name;
            if (const QFileInfo info(folder); info.isDir())
                places.push_back({.folder = folder, .folderTime = info.lastModified()});
            if (index.isEmpty() && QFileInfo::exists(folder + QLatin1String("/index.theme")))
                index = folder + QLatin1String("/index.theme");
        }
        if (index.isEmpty())
            places.clear();
        else
            ReadIndex(index);
    }

    bool IsCurrent() const { return name == QIcon::themeName() && searchPaths == QIcon::themeSearchPaths(); }

    // The SVG files of an icon in the first place that holds any, in the order in which Qt's loader lists them, the cache's;
    // nothing where that loader must look for itself, or would find a PNG picture.
    std::optional<std::vector<ThemeFile>> Find(const QString& iconName)
    {
        for (ThemePlace& place : places) {
            const IconThemeCache* cache = Cache(place);
            if (!cache)
                return std::nullopt;
            const std::optional<QList<IconThemeCache::Image>> images = cache->Lookup(iconName);
            if (!images)
                return std::nullopt;
            std::vector<ThemeFile> files;
            for (const IconThemeCache::Image& image : *images) {
                const QString& folderName = cache->Folders().at(image.folder);
                const auto folder = folders.constFind(folderName);
                if (folder == folders.cend())
                    continue;
                if (!IsFresh(place, image.folder) || (image.kinds & IconThemeCache::Png))
                    return std::nullopt;
                if (image.kinds & IconThemeCache::Svg)
                    files.push_back({.folder = *folder, .folderPath = FolderPath(place, image.folder)});
            }
            if (!files.empty())
                return files;
        }
        return std::nullopt;
    }

private:
    // Only folders with a size count, as in Qt's loader; a type that is neither fixed nor scalable is a threshold. A key that a folder
    // lacks takes the loader's default.
    void ReadIndex(const QString& path)
    {
        const IconThemeIndexKeys keys = ReadIconThemeIndex(path);
        struct FolderKeys {
            const QVariant* size = nullptr;
            const QVariant* type = nullptr;
            const QVariant* scale = nullptr;
            const QVariant* minSize = nullptr;
            const QVariant* maxSize = nullptr;
            const QVariant* threshold = nullptr;
        };
        QHash<QStringView, FolderKeys> byFolder;
        for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
            const qsizetype slash = key.key().lastIndexOf(u'/');
            if (slash < 0)
                continue;
            FolderKeys& folder = byFolder[QStringView(key.key()).first(slash)];
            const QStringView name = QStringView(key.key()).sliced(slash + 1);
            for (auto [keyName, value] : {std::pair{u"Size", &folder.size},
                                          {u"Type", &folder.type},
                                          {u"Scale", &folder.scale},
                                          {u"MinSize", &folder.minSize},
                                          {u"MaxSize", &folder.maxSize},
                                          {u"Threshold", &folder.threshold}})
                if (name == keyName)
                    *value = &key.value();
        }
        for (auto folder = byFolder.cbegin(); folder != byFolder.cend(); ++folder) {
            const FolderKeys& found = folder.value();
            const int size = found.size ? found.size->toInt() : 0;
            if (size == 0)
                continue;
            const QString type = found.type ? found.type->toString() : QString();
            const auto valueOr = [](const QVariant* value, int otherwise) { return value ? value->toInt() : otherwise; };
            folders.insert(folder.key().toString(), {.type = type == QLatin1String("Fixed")      ? ThemeFolder::Type::Fixed
                                                             : type == QLatin1String("Scalable") ? ThemeFolder::Type::Scalable
                                                                                                 : ThemeFolder::Type::Threshold,
                                                     .size = size,
                                                     .scale = valueOr(found.scale, 1),
                                                     .minSize = valueOr(found.minSize, size),
                                                     .maxSize = valueOr(found.maxSize, size),
                                                     .threshold = valueOr(found.threshold, defaultThreshold)});
        }
    }

    static const IconThemeCache* Cache(ThemePlace& place)
    {
        if (!place.cacheRead) {
            place.cacheRead = true;
            const QFileInfo info(place.folder + QLatin1String("/icon-theme.cache"));
            if (info.exists() && !(info.lastModified() < place.folderTime)) {
                place.cacheTime = info.lastModified();
                if (auto cache = IconThemeCache::FromFile(info.filePath()); cache->IsValid())
                    place.cache = std::move(cache);
            }
        }
        return place.cache.get();
    }

    static const QString& FolderPath(ThemePlace& place, int folder)
    {
        QString& path = place.folderPaths[folder];
        if (path.isEmpty())
            path = place.folder + u'/' + place.cache->Folders().at(folder);
        return path;
    }

    // A folder changed after the cache was written may hold files that the cache does not know of.
    static bool IsFresh(ThemePlace& place, int folder)
    {
        const auto known = place.fresh.constFind(folder);
        if (known != place.fresh.cend())
            return *known;
        const bool fresh = !(place.cacheTime < QFileInfo(FolderPath(place, folder)).lastModified());
        place.fresh.insert(folder, fresh);
        return fresh;
    }

    QString name;
    QStringList searchPaths;
    std::vector<ThemePlace> places;
    QHash<QString, ThemeFolder> folders;
};

struct ThemeIcons {
    std::unique_ptr<IconTheme> theme;
    QHash<QString, QIcon> icons;
    QSet<QString> own; // the names whose icons are drawn here
};

ThemeIcons& Registry()
{
    static ThemeIcons registry;
    return registry;
}

} // namespace

QIcon ThemeIcon(const QString& name)
{
    ThemeIcons& registry = Registry();
    if (!registry.theme || !registry.theme->IsCurrent()) {
        registry.theme = std::make_unique<IconTheme>();
        registry.icons.clear();
        registry.own.clear();
    }
    if (const auto made = registry.icons.constFind(name); made != registry.icons.cend())
        return *made;
    std::optional<std::vector<ThemeFile>> files = registry.theme->Find(name);
    const QIcon icon =
        files ? QIcon(new ThemeIconEngine(std::make_shared<ThemeIconData>(ThemeIconData{.name = name, .files = std::move(*files)})))
              : QIcon::fromTheme(name);
    registry.icons.insert(name, icon);
    if (files)
        registry.own.insert(name);
    return icon;
}

QIcon SvgIcon(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QIcon(path);
    return QIcon(new SvgFileIconEngine(std::make_shared<SvgFileData>(SvgFileData{.path = path})));
}

bool IsOwnThemeIcon(const QString& name)
{
    ThemeIcon(name);
    return Registry().own.contains(name);
}
