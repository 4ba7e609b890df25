#include "Util/PUtil/controls/ThemeIcon.h"
#include "Util/PUtil/controls/IconThemeCache.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace {

// Every way in which the program's widgets ask an icon for a picture gives the same as Qt's own icon of that name: the pixmaps of
// each size at scale 1 and 2, in every mode and state, the sizes that it reports and what it paints.
void ExpectSame(const QIcon& ours, const QIcon& qts, const QString& name)
{
    ASSERT_EQ(ours.isNull(), qts.isNull()) << name;
    EXPECT_EQ(ours.name(), qts.name()) << name;
    EXPECT_EQ(ours.availableSizes(), qts.availableSizes()) << name;
    const QList<QSize> sizes{{8, 8},   {12, 12}, {16, 16}, {17, 17}, {18, 18}, {20, 20}, {22, 22}, {24, 24}, {28, 28},
                             {30, 30}, {32, 32}, {40, 40}, {48, 48}, {64, 64}, {16, 22}, {22, 16}, {96, 96}};
    for (const QSize size : sizes)
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                const QString what =
                    QString("%1 %2x%3 mode %4 state %5").arg(name).arg(size.width()).arg(size.height()).arg(mode).arg(state);
                EXPECT_EQ(ours.actualSize(size, mode, state), qts.actualSize(size, mode, state)) << qPrintable(what);
                for (const qreal scale : {1.0, 2.0}) {
                    const QPixmap expected = qts.pixmap(size, scale, mode, state);
                    const QPixmap pixmap = ours.pixmap(size, scale, mode, state);
                    EXPECT_EQ(pixmap.devicePixelRatio(), expected.devicePixelRatio()) << qPrintable(what) << " scale " << scale;
                    EXPECT_EQ(pixmap.toImage(), expected.toImage()) << qPrintable(what) << " scale " << scale;
                    QImage painted(size * scale + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
                    painted.setDevicePixelRatio(scale);
                    QImage paintedByQt = painted;
                    painted.fill(Qt::transparent);
                    paintedByQt.fill(Qt::transparent);
                    for (auto [icon, image] : {std::pair{&ours, &painted}, std::pair{&qts, &paintedByQt}}) {
                        QPainter painter(image);
                        icon->paint(&painter, QRect({2, 2}, size), Qt::AlignCenter, mode, state);
                    }
                    EXPECT_EQ(painted, paintedByQt) << qPrintable(what) << " painted at scale " << scale;
                }
            }
}

void ExpectSameAsQts(const QString& name, const QIcon& ours)
{
    ExpectSame(ours, QIcon::fromTheme(name), name);
}

} // namespace

// The program's pictures from the installed theme are drawn by the program's own icon engine, and are Qt's to the pixel.
TEST(ThemeIcon, DrawsThePicturesOfTheProgramAsQtDoes)
{
    ASSERT_TRUE(QIcon::hasThemeIcon("document-open")) << "the icon theme that the program needs is installed";
    int own = 0;
    for (const QString& picture : PictureNames()) {
        const QIcon icon = PictureIcon(picture);
        if (icon.name().isEmpty())
            continue; // one of the program's own files
        own += IsOwnThemeIcon(icon.name());
        ExpectSameAsQts(icon.name(), icon);
    }
    EXPECT_GT(own, 40);
}

// The program's own pictures, which are SVG files, the same as Qt's icons of those files.
TEST(ThemeIcon, DrawsTheProgramsOwnFilesAsQtDoes)
{
    const QStringList files = ListFiles(ShippedDataPath(u"pictures"), u"*.svg");
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files)
        ExpectSame(SvgIcon(file), QIcon(file), file);
    EXPECT_TRUE(SvgIcon(ShippedDataPath(u"pictures/missing.svg")).isNull());
}

namespace {

struct CacheIcon {
    QByteArray name;
    QList<IconThemeCache::Image> images;
};

// A cache file as the desktop's tools write it, with every name in one chain of the hash table (so that no hash is needed here),
// the last name first; and where its parts lie, for the tests that damage them.
struct HandMadeCache {
    QByteArray bytes;
    QList<quint32> nodes; // of the names, in their order
    quint32 folderList = 0;

    HandMadeCache(const QStringList& folders, const QList<CacheIcon>& icons)
    {
        bytes = QByteArray(12, '\0');
        Put16(0, 1);
        Put32(4, quint32(bytes.size()));
        Append32(1);
        const quint32 bucket = quint32(bytes.size());
        Append32(0xFFFFFFFF);
        for (qsizetype i = 0; i < icons.size(); ++i) {
            nodes.append(quint32(bytes.size()));
            Append32(Get32(bucket));
            Put32(bucket, nodes.last());
            Append32(0);
            Append32(0);
        }
        for (qsizetype i = 0; i < icons.size(); ++i) {
            Put32(nodes[i] + 4, quint32(bytes.size()));
            bytes.append(icons[i].name).append('\0');
            Align();
        }
        for (qsizetype i = 0; i < icons.size(); ++i) {
            Put32(nodes[i] + 8, quint32(bytes.size()));
            Append32(quint32(icons[i].images.size()));
            for (const IconThemeCache::Image& image : icons[i].images) {
                Append16(quint16(image.folder));
                Append16(image.kinds);
                Append32(0xFFFFFFFF);
            }
        }
        folderList = quint32(bytes.size());
        Put32(8, folderList);
        Append32(quint32(folders.size()));
        for (qsizetype i = 0; i < folders.size(); ++i)
            Append32(0);
        for (qsizetype i = 0; i < folders.size(); ++i) {
            Put32(folderList + 4 + 4 * quint32(i), quint32(bytes.size()));
            bytes.append(folders[i].toUtf8()).append('\0');
        }
    }

    quint32 Get32(quint32 at) const { return qFromBigEndian<quint32>(bytes.constData() + at); }
    void Put32(quint32 at, quint32 value) { qToBigEndian(value, bytes.data() + at); }
    void Put16(quint32 at, quint16 value) { qToBigEndian(value, bytes.data() + at); }
    void Append32(quint32 value) { bytes.append(4, '\0'), Put32(quint32(bytes.size() - 4), value); }
    void Align() { bytes.append((4 - bytes.size() % 4) % 4, '\0'); }
    void Append16(quint16 value) { bytes.append(2, '\0'), Put16(quint32(bytes.size() - 2), value); }
};

const QStringList cacheFolders{"actions/16", "actions/22", "places/32"};
const QList<CacheIcon> cacheIcons{
    {"go-home", {{0, IconThemeCache::Svg}, {2, IconThemeCache::Svg | IconThemeCache::Png}}},
    {"go-up", {{1, IconThemeCache::Xpm}}},
    {"folder", {{2, IconThemeCache::Svg}, {1, IconThemeCache::Svg}, {0, IconThemeCache::Svg}}},
};

} // namespace

TEST(IconThemeCache, FindsEachNameInAChainWithItsFoldersAndKinds)
{
    const IconThemeCache cache(HandMadeCache(cacheFolders, cacheIcons).bytes);
    ASSERT_TRUE(cache.IsValid());
    EXPECT_EQ(cache.Folders(), cacheFolders);
    for (const CacheIcon& icon : cacheIcons)
        EXPECT_EQ(cache.Lookup(QString::fromUtf8(icon.name)), icon.images) << icon.name.constData();
    EXPECT_EQ(cache.Lookup(u"go-down"), QList<IconThemeCache::Image>());
    EXPECT_EQ(cache.Lookup(u"go"), QList<IconThemeCache::Image>());
    EXPECT_EQ(cache.Lookup(u""), QList<IconThemeCache::Image>());
}

// A file cut anywhere is either refused whole or answers what the whole file answers, or that it is damaged; never something else.
TEST(IconThemeCache, ReadsNoFurtherThanATruncatedFile)
{
    const QByteArray whole = HandMadeCache(cacheFolders, cacheIcons).bytes;
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const IconThemeCache cache(whole.first(size));
        if (!cache.IsValid())
            continue;
        for (const CacheIcon& icon : cacheIcons) {
            const auto images = cache.Lookup(QString::fromUtf8(icon.name));
            EXPECT_TRUE(!images || *images == icon.images) << icon.name.constData() << " in " << size << " bytes";
        }
    }
    EXPECT_FALSE(IconThemeCache(whole.first(whole.size() - 1)).IsValid()) << "the last folder name without its end";
}

TEST(IconThemeCache, RefusesOffsetsOutOfRangeAndLoopingChains)
{
    const HandMadeCache made(cacheFolders, cacheIcons);
    const quint32 beyond = quint32(made.bytes.size());
    const quint32 last = made.nodes.last(); // the head of the chain
    const struct {
        const char* what;
        quint32 at;
        quint32 value;
        bool valid; // whether the header, hash table and folder list still read
    } damages[] = {
        {"the hash table beyond the end", 4, beyond, false},
        {"the hash table at the last byte", 4, beyond - 1, false},
        {"no buckets", 12, 0, false},
        {"more buckets than the file holds", 12, 0x40000000, false},
        {"the folder list beyond the end", 8, beyond, false},
        {"more folders than the file holds", made.folderList, 0x3FFFFFFF, false},
        {"a folder name beyond the end", made.folderList + 4, beyond, false},
        {"the chain's head beyond the end", 16, beyond, true},
        {"the chain's head in the header", 16, 4, true},
        {"a node that points to itself", made.nodes[0], made.nodes[0], true},
        {"a chain that loops back to its head", made.nodes[0], last, true},
        {"a node beyond the end", made.nodes[0], beyond - 8, true},
        {"a name beyond the end", made.nodes[1] + 4, beyond, true},
        {"an image list beyond the end", made.nodes[0] + 8, beyond - 2, true},
        {"more images than the file holds", made.Get32(made.nodes[0] + 8), 0x1FFFFFFF, true},
        {"an image list at an odd offset", made.nodes[0] + 8, made.Get32(made.nodes[0] + 8) + 2, true},
        {"the folder list at an odd offset", 8, made.folderList + 2, false},
        {"an image of a folder that the list lacks", made.Get32(made.nodes[0] + 8) + 4, 3 << 16, true},
    };
    for (const auto& damage : damages) {
        HandMadeCache damaged = made;
        damaged.Put32(damage.at, damage.value);
        const IconThemeCache cache(damaged.bytes);
        EXPECT_EQ(cache.IsValid(), damage.valid) << damage.what;
        // The first name in the file is the last in its chain, so every node is passed on the way to it; a name that the cache
        // lacks goes on past that node too.
        const QString name = damage.at == made.nodes[0] ? QString("go-down") : QString::fromUtf8(cacheIcons[0].name);
        EXPECT_EQ(cache.Lookup(name), std::nullopt) << damage.what;
    }

    HandMadeCache otherVersion = made;
    otherVersion.Put16(0, 2);
    EXPECT_FALSE(IconThemeCache(otherVersion.bytes).IsValid());
}

namespace {

// A picture that shows which folder it was taken from, in the given proportions.
QByteArray SvgPicture(const char* colour, int width = 16, int height = 16)
{
    return QString(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%2" height="%3" viewBox="0 0 %2 %3">)"
                   R"(<rect x="1" y="2" width="%4" height="%5" fill="%1"/><circle cx="%6" cy="%7" r="3" fill="#204080" opacity="0.6"/>)"
                   R"(</svg>)")
        .arg(colour)
        .arg(width)
        .arg(height)
        .arg(width - 3)
        .arg(height - 5)
        .arg(width / 2)
        .arg(height / 2)
        .toUtf8();
}

struct ThemeFolderSpec {
    const char* path;
    const char* index; // its keys in index.theme
    const char* colour;
};

// Fixed, scaled, scalable and threshold folders, so that each rule of the choice picks a different picture.
const ThemeFolderSpec themeFolders[] = {
    {"16", "Size=16\nType=Fixed", "#c03020"},
    {"16@2x", "Size=16\nScale=2\nType=Fixed", "#20c030"},
    {"22", "Size=22\nType=Fixed", "#3020c0"},
    {"32", "Size=32\nType=Fixed", "#c0c020"},
    {"48", "Size=48\nThreshold=4", "#20c0c0"},
    {"20", "Size=20\nType=Threshold", "#602060"},
    {"scalable", "Size=64\nType=Scalable\nMinSize=40\nMaxSize=256", "#c020c0"},
    {"scalable@2x", "Size=32\nScale=2\nType=Scalable\nMinSize=24\nMaxSize=128", "#808080"},
    {"unindexed", nullptr, "#000000"},
};

// Which folders hold each name, in the cache's order.
const std::map<QByteArray, QList<int>> themeNames{
    {"probe-all", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"probe-reversed", {8, 7, 6, 5, 4, 3, 2, 1, 0}},
    {"probe-small", {0, 2}},
    {"probe-large", {4, 6}},
    {"probe-scaled", {1, 7, 3}},
    {"probe-threshold", {4, 5}},
    {"probe-wide", {3, 0}},
};

// Makes a theme of that name in a folder of its own with the pictures above and, unless told otherwise, the cache written last.
class HandMadeTheme {
public:
    explicit HandMadeTheme(const QString& name, bool withCache = true) : name(name)
    {
        QDir root(folder.path());
        root.mkdir(name);
        QDir theme(root.filePath(name));
        QByteArray index = "[Icon Theme]\nName=" + name.toUtf8() + "\nDirectories=";
        for (const ThemeFolderSpec& spec : themeFolders)
            if (spec.index)
                index += QByteArray(spec.path) + ',';
        index += '\n';
        for (const ThemeFolderSpec& spec : themeFolders) {
            theme.mkpath(spec.path);
            if (spec.index)
                index += "\n[" + QByteArray(spec.path) + "]\n" + spec.index + '\n';
        }
        Write(theme.filePath("index.theme"), index);
        QStringList folders;
        for (const ThemeFolderSpec& spec : themeFolders)
            folders.append(spec.path);
        QList<CacheIcon> icons;
        for (const auto& [icon, where] : themeNames) {
            CacheIcon cached{icon, {}};
            for (const int index : where) {
                const bool wide = icon == "probe-wide";
                Write(theme.filePath(folders[index] + '/' + icon + ".svg"),
                      SvgPicture(themeFolders[index].colour, wide ? 24 : 16, wide ? 12 : 16));
                cached.images.append({index, IconThemeCache::Svg});
            }
            icons.append(cached);
        }
        // A PNG picture in one folder, beside an SVG one in another.
        QImage png(22, 22, QImage::Format_ARGB32);
        png.fill(QColor("#40a040"));
        png.save(theme.filePath("22/probe-png.png"));
        Write(theme.filePath("16/probe-png.svg"), SvgPicture("#a04040"));
        icons.append({"probe-png", {{0, IconThemeCache::Svg}, {2, IconThemeCache::Png}}});
        if (withCache)
            Write(theme.filePath("icon-theme.cache"), HandMadeCache(folders, icons).bytes);
        savedPaths = QIcon::themeSearchPaths();
        savedName = QIcon::themeName();
        QIcon::setThemeSearchPaths({folder.path()});
        QIcon::setThemeName(name);
    }
    ~HandMadeTheme()
    {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedName);
    }

    QString FilePath(const QString& path) const { return QDir(folder.path()).filePath(name + '/' + path); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        file.write(bytes);
    }

private:
    QTemporaryDir folder;
    QString name;
    QStringList savedPaths;
    QString savedName;
};

} // namespace

// Exact sizes, scales, the nearest folder, scalable and threshold folders, a folder the index lacks, a picture of other proportions:
// each chosen and drawn as Qt's loader does, by the icon engine of the program's own. A PNG picture is left to Qt.
TEST(ThemeIcon, ChoosesTheFolderForASizeAsQtDoes)
{
    const HandMadeTheme theme("probe");
    for (const auto& [name, folders] : themeNames) {
        EXPECT_TRUE(IsOwnThemeIcon(QString::fromUtf8(name))) << name.constData();
        ExpectSameAsQts(QString::fromUtf8(name), ThemeIcon(QString::fromUtf8(name)));
    }
    EXPECT_FALSE(IsOwnThemeIcon("probe-png"));
    ExpectSameAsQts("probe-png", ThemeIcon("probe-png"));
    EXPECT_FALSE(IsOwnThemeIcon("probe-unknown"));
    EXPECT_TRUE(ThemeIcon("probe-unknown").isNull());
}

// A theme without a cache, with a damaged one, or with one older than a folder of a name's pictures: that name is Qt's.
TEST(ThemeIcon, LeavesToQtWhatTheCacheCannotTell)
{
    {
        const HandMadeTheme theme("probe-uncached", false);
        EXPECT_FALSE(IsOwnThemeIcon("probe-all"));
        ExpectSameAsQts("probe-all", ThemeIcon("probe-all"));
    }
    {
        const HandMadeTheme theme("probe-damaged");
        HandMadeTheme::Write(theme.FilePath("icon-theme.cache"), QByteArray(64, '\x01'));
        EXPECT_FALSE(IsOwnThemeIcon("probe-all"));
    }
    {
        const HandMadeTheme theme("probe-changed");
        QFile cache(theme.FilePath("icon-theme.cache"));
        ASSERT_TRUE(cache.open(QIODevice::ReadWrite));
        const QDateTime written = QFileInfo(cache).lastModified();
        ASSERT_TRUE(cache.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
        cache.close();
        // The theme's folder was changed when the cache was written, and is older now: nothing is taken from the cache.
        EXPECT_FALSE(IsOwnThemeIcon("probe-small"));
    }
    {
        const HandMadeTheme theme("probe-folder-changed");
        const QDateTime written = QFileInfo(theme.FilePath("icon-theme.cache")).lastModified();
        // A picture added to one folder after the cache was written, and more files until the folder's time is later than the
        // cache's, however coarse the file system's times.
        HandMadeTheme::Write(theme.FilePath("32/probe-small.svg"), SvgPicture("#ffffff"));
        for (int added = 0; QFileInfo(theme.FilePath("32")).lastModified() <= written && added < 300; ++added) {
            QThread::msleep(10);
            HandMadeTheme::Write(theme.FilePath(QString("32/later-%1.svg").arg(added)), SvgPicture("#ffffff"));
        }
        ASSERT_GT(QFileInfo(theme.FilePath("32")).lastModified(), written);
        EXPECT_FALSE(IsOwnThemeIcon("probe-all")) << "its folders include the changed one";
        ExpectSameAsQts("probe-all", ThemeIcon("probe-all"));
        EXPECT_TRUE(IsOwnThemeIcon("probe-threshold")) << "its only folder is unchanged";
    }
}

namespace {

// What Qt's own theme loader takes from an index: every key that names a folder's size, type, scale or size limits.
IconThemeIndexKeys KeysAsQtReadsThem(const QString& path)
{
    const QSettings index(path, QSettings::IniFormat);
    IconThemeIndexKeys keys;
    for (const QString& key : index.allKeys())
        if (const QString last = key.section(u'/', -1);
            QStringList{"Size", "Type", "Scale", "MinSize", "MaxSize", "Threshold"}.contains(last))
            keys.insert(key, index.value(key));
    return keys;
}

} // namespace

// Every form of line that themes are written with reads as Qt's settings reader reads it, without that reader; what might read
// otherwise there is left to it, and reads the same too.
TEST(ThemeIcon, ReadsAThemesIndexAsQtsSettingsReaderDoes)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool plain; // read without Qt's settings reader
    } cases[] = {
        {"the usual form",
         "[Icon Theme]\nName=T\nDirectories=a/16,a/22\n\n[a/16]\nSize=16\nType=Fixed\n\n[a/22]\nSize=22\nScale=2\n"
         "MinSize=8\nMaxSize=64\nThreshold=4\nContext=Actions\n",
         true},
        {"comments in the theme's form",
         "# a theme\n[a/16]\n########## Actions\n#16x16 - e.g. a tool bar >!!!ONLY!!!<\nSize=16\n"
         "#x = y\n",
         true},
        {"blanks around '=' and the line", "[a/16]\n  Size =  16  \n\tType\t=\tFixed\t\n", true},
        {"keys outside a folder's group", "Size=4\n[Icon Theme]\nSize=5\nInherits=hicolor\n[a/16]\nSize=16\n", true},
        {"a group given twice", "[a/16]\nSize=16\n[b/16]\nSize=16\n[a/16]\nType=Fixed\nSize=17\n", true},
        {"a key given twice", "[a/16]\nSize=16\nSize=18\n", true},
        {"a list with a trailing comma", "[Icon Theme]\nDirectories=a/16,a/22,\n[a/16]\nSize=16\n", true},
        {"no final line break", "[a/16]\nSize=16\nType=Fixed", true},
        {"Windows and old Mac line breaks", "[a/16]\r\nSize=16\r\n[a/22]\rSize=22\r", true},
        {"a translated name in quotes and other letters",
         "[Icon Theme]\nComment[ka]=Breeze \"KDE VDG\"-სგან\n[a/16@2x]\nSize=16\nScale=2\n", true},
        {"a key in another letter case", "[a/16]\nsize=16\nSIZE=22\nSize=32\n", true},
        {"sizes that are not numbers", "[a/16]\nSize=sixteen\n[a/22]\nSize=+22\nScale=x\n", true},
        {"a line without '='", "[a/16]\nSize\nSize=16\n", true},
        {"a value list", "[a/16]\nSize=16,\n[a/22]\nSize=22,32\n", false},
        {"an empty value", "[a/16]\nSize=\n", false},
        {"a value in quotes", "[a/16]\nSize=\"16\"\n", false},
        {"a quote left open", "[Icon Theme]\nComment=a \"b\n[a/16]\nSize=16\n", false},
        {"a comment after a value", "[a/16]\nSize=16 ; sixteen\n; a comment\n", false},
        {"an escape", "[a\\16]\nSize=16\n", false},
        {"an escaped letter", "[a/%31]\nSize=16\n", false},
        {"a key with a folder in it", "[a]\n16/Size=16\n", false},
        {"the general group", "[General]\nSize=16\n[general]\nType=Fixed\n", false},
        {"blanks inside the brackets", "[ a/16 ]\nSize=16\n", false},
        {"text after the brackets", "[a/16] x\nSize=16\n", false},
        {"a type mark", "[a/16]\nSize=@Invalid()\n", false},
        {"a byte order mark", "\xEF\xBB\xBF[a/16]\nSize=16\n", false},
        {"a control character", "[a/16]\nSize=16\f\n", false},
        {"a blank inside a value", "[a/16]\nSize=1 6\n", false},
        {"an empty file", "", true},
    };
    QTemporaryDir folder;
    for (const auto& [what, bytes, plain] : cases) {
        const QString path = folder.filePath(QString("%1.theme").arg(&what - &cases[0].what));
        HandMadeTheme::Write(path, bytes);
        const IconThemeIndexKeys expected = KeysAsQtReadsThem(path);
        EXPECT_EQ(ReadIconThemeIndex(path), expected) << what;
        const std::optional<IconThemeIndexKeys> parsed = ParsePlainIconThemeIndex(bytes);
        EXPECT_EQ(parsed.has_value(), plain) << what;
        if (parsed) {
            EXPECT_EQ(*parsed, expected) << what;
        }
    }
}

// The installed themes read as Qt reads them, the program's own theme without Qt's settings reader.
TEST(ThemeIcon, ReadsTheInstalledThemesIndexesAsQtDoes)
{
    int read = 0;
    for (const QString& searchPath : QIcon::themeSearchPaths())
        for (const QString& theme : QDir(searchPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString path = QDir(searchPath).filePath(theme + "/index.theme");
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            const IconThemeIndexKeys expected = KeysAsQtReadsThem(path);
            EXPECT_EQ(ReadIconThemeIndex(path), expected) << qPrintable(path);
            if (theme == QIcon::themeName()) {
                EXPECT_TRUE(ParsePlainIconThemeIndex(bytes).has_value()) << qPrintable(path);
            }
            ++read;
        }
    EXPECT_GT(read, 0) << "the icon theme that the program needs is installed";
}
