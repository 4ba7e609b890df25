// Thousands of files around every buffer edge of the archive and the copy code, with long and odd names and deep folders, in one
// closing: backed up, restored into an empty data folder and into the closing itself, and compared byte by byte and name by name.
// Names that a restore cannot give back as they are must be refused before a backup is reported ready.

#include "Attack.h"

#include "closing/store/BokfData.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSet>

#include <cstdio>

namespace {

// The pieces that the code handles: the codec's dictionary (2 048), longest match (518), input and output pieces (4 096, 16 384),
// its 32 KiB window, the restore's copy piece (32 KiB), and the mebibyte of the safe copy and the write cache.
constexpr qint64 edges[] = {517, 518, 519, 1024, 2048, 4096, 16384, 20480, 32768, 36864, 65536, 1 << 20};

std::vector<qint64> EdgeSizes()
{
    std::vector<qint64> sizes{0, 1, 2, 3};
    for (const qint64 edge : edges)
        for (const qint64 beside : {-1, 0, 1})
            sizes.push_back(edge + beside);
    return sizes;
}

enum class Content { Random, OneByte, Text, LongMatches, EveryByte, count };

QByteArray Bytes(Content content, qint64 size, QRandomGenerator& random)
{
    QByteArray bytes;
    bytes.reserve(size + 600);
    switch (content) {
    case Content::Random:
        bytes.resize(size);
        for (qint64 at = 0; at < size; ++at)
            bytes[at] = char(random.bounded(256));
        break;
    case Content::OneByte: bytes.fill(char(random.bounded(256)), size); break;
    case Content::Text:
        while (bytes.size() < size)
            bytes.append(QStringLiteral("#TRANS %1 {} %2,00 \"Årsbokslut för Åkerö Fastigheter AB\"\r\n")
                             .arg(1000 + random.bounded(9000))
                             .arg(random.bounded(100000))
                             .toLatin1());
        break;
    case Content::LongMatches: {
        // Runs as long as the longest match and one byte more, at the farthest distance the dictionary reaches and beyond it.
        const qint64 period = QList<qint64>{518, 519, 2047, 2048, 2049}[random.bounded(5)];
        QByteArray unit(period, '\0');
        for (char& byte : unit)
            byte = char(random.bounded(256));
        while (bytes.size() < size)
            bytes.append(unit);
        break;
    }
    case Content::EveryByte:
        while (bytes.size() < size)
            bytes.append(char(bytes.size() % 256));
        break;
    case Content::count: break;
    }
    bytes.truncate(size);
    return bytes;
}

// Long and odd names: Swedish letters, spaces, marks, leading dots and blanks, names of 250 and 255 bytes.
QString OddName(QRandomGenerator& random, int number)
{
    static const QStringList pieces = {
        u"Årsbokslut"_qs,  u"kvitto åäö ÅÄÖ"_qs, u"fil med mellanslag"_qs, u"é ü ß ø æ"_qs, u"#%&()[]{}+,;=@'!~$^"_qs,
        u"a.b.c"_qs,       u".dold"_qs,          u"VERSALER"_qs,           u"-ledande"_qs,  u" blank först"_qs,
        u"blank sist "_qs, u"punkt sist."_qs,    u"Underlag"_qs,           u"x"_qs};
    QString name = pieces[random.bounded(int(pieces.size()))] + u' ' + QString::number(number);
    const int kind = int(random.bounded(20));
    if (kind == 0)
        name = (QString::number(number) + u' ').leftJustified(250, u'a');
    else if (kind == 1)
        name = (QString::number(number) + u' ').leftJustified(255, u'z');
    else if (kind == 2)
        name = (QString::number(number) + u' ').leftJustified(127, u'ö'); // 254 bytes on the disk
    else if (kind < 8)
        name += QStringLiteral(".bin");
    return name;
}

struct Tree {
    FolderFiles files;
    qint64 bytes = 0;
};

Tree MakeTree(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    Tree tree;
    QSet<QString> taken; // case-folded, as a restore finds names
    const auto add = [&](const QString& folder, const QString& name, const QByteArray& bytes) {
        const QString path = folder.isEmpty() ? name : folder + u'/' + name;
        if (taken.contains(path.toCaseFolded()))
            return false;
        taken.insert(path.toCaseFolded());
        tree.files[path] = bytes;
        tree.bytes += bytes.size();
        return true;
    };
    // Every edge size with every content.
    int number = 0;
    for (const qint64 size : EdgeSizes())
        for (int content = 0; content < int(Content::count); ++content)
            add(QStringLiteral("Underlag/kanter"), QStringLiteral("storlek %1 sort %2.dat").arg(size).arg(content),
                Bytes(Content(content), size, random));
    // A folder 40 deep.
    QString deep = QStringLiteral("Underlag");
    for (int level = 1; level <= 40; ++level)
        deep += QStringLiteral("/nivå %1").arg(level);
    add(deep, QStringLiteral("längst ner.txt"), Bytes(Content::Text, 3000, random));
    // The rest: odd names in folders up to three deep, sizes mostly small, some beside an edge, a few large.
    static const QStringList folders = {u"Underlag"_qs, u"Underlag/Kvitton 2025"_qs, u"Underlag/Åäö mapp/djupare"_qs, u"Underlag/x/y/z"_qs,
                                        u"Bilagor med blanksteg"_qs};
    while (int(tree.files.size()) < count) {
        const QString folder = folders[random.bounded(int(folders.size()))];
        const int pick = int(random.bounded(100));
        qint64 size = random.bounded(40000);
        if (pick < 15)
            size = EdgeSizes()[random.bounded(int(EdgeSizes().size()))];
        else if (pick < 17)
            size = random.bounded(3 << 20);
        else if (pick < 25)
            size = random.bounded(8);
        add(folder, OddName(random, ++number), Bytes(Content(random.bounded(int(Content::count))), size, random));
    }
    return tree;
}

int faults = 0;

void Fault(const QString& text)
{
    ++faults;
    std::printf("FEL: %s\n", qPrintable(text));
}

// Each file of the tree is in the folder with its bytes; answers how many others the folder has.
int Compare(const QString& what, const FolderFiles& expected, const FolderFiles& found)
{
    int missing = 0, changed = 0;
    for (const auto& [name, bytes] : expected) {
        const auto file = found.find(name);
        if (file == found.end()) {
            if (++missing <= 5)
                Fault(QStringLiteral("%1: '%2' saknas").arg(what, name));
        } else if (file->second != bytes) {
            if (++changed <= 5)
                Fault(QStringLiteral("%1: '%2' har %3 byte, väntat %4").arg(what, name).arg(file->second.size()).arg(bytes.size()));
        }
    }
    if (missing + changed > 0)
        Fault(QStringLiteral("%1: %2 saknas, %3 ändrade av %4").arg(what).arg(missing).arg(changed).arg(expected.size()));
    int others = 0;
    for (const auto& [name, bytes] : found)
        others += expected.contains(name) ? 0 : 1;
    return others;
}

FolderFiles Below(const FolderFiles& files, const QString& prefix)
{
    FolderFiles below;
    for (const auto& [name, bytes] : files)
        if (name.startsWith(prefix))
            below[name.mid(prefix.size())] = bytes;
    return below;
}

// A closing with files whose names a restore would not give back: refused with a message, and no archive.
void ExpectRefused(CBokfData& data, const QString& root, const QString& what, const FolderFiles& files, const QString& message)
{
    const AttackPlace place(root);
    QDir(place.root).removeRecursively();
    if (!ImportNewClosing(data, place, QStringLiteral("2025"))) {
        Fault(what + QStringLiteral(": vallkoret kunde inte skapas"));
        return;
    }
    for (const auto& [name, bytes] : files)
        WriteWholeFile(place.Closing(QStringLiteral("2025")) + name, bytes);
    ClearBoxTexts();
    const QString archive = place.root + QStringLiteral("arkiv/Arkiv.PBU");
    QDir().mkpath(place.root + QStringLiteral("arkiv"));
    const bool written = BackUpAll(data, place, archive);
    const bool told = !BoxTexts().filter(message).isEmpty();
    if (written || !told || QFile::exists(archive))
        Fault(QStringLiteral("%1: säkerhetskopian %2, meddelandet %3: %4")
                  .arg(what, written ? u"rapporterades klar"_qs : u"misslyckades"_qs, told ? u"gavs"_qs : u"saknas"_qs,
                       BoxTexts().join(u" | ")));
    else
        std::printf("%s: vägrades med \"%s\"\n", qPrintable(what), qPrintable(BoxTexts().filter(message).first()));
}

} // namespace

qint64 WriteEdgeFiles(const QString& closingFolder, int count, quint32 seed)
{
    const Tree tree = MakeTree(count, seed);
    for (const auto& [name, bytes] : tree.files)
        WriteWholeFile(closingFolder + name, bytes);
    return tree.bytes;
}

int RunEdgeFiles(const QString& rootFolder, int count, quint32 seed)
{
    QDir(rootFolder).removeRecursively();
    PrepareAttackProcess(rootFolder);
    StartAttackApplication();
    InstallAttackUser(false);
    CBokfData data;

    const AttackPlace source(rootFolder + QStringLiteral("/källa"));
    if (!ImportNewClosing(data, source, QStringLiteral("2025"))) {
        Fault(QStringLiteral("vallkoret kunde inte skapas: ") + BoxTexts().join(u" | "));
        return 1;
    }
    const Tree tree = MakeTree(count, seed);
    for (const auto& [name, bytes] : tree.files)
        if (!WriteWholeFile(source.Closing(QStringLiteral("2025")) + name, bytes))
            Fault(QStringLiteral("kunde inte skriva '%1'").arg(name));
    std::printf("%d filer, %lld byte, i vallkoret 2025\n", int(tree.files.size()), tree.bytes);

    // Backed up, and restored into an empty data folder.
    const QString archive = source.root + QStringLiteral("arkiv/Arkiv.PBU");
    QDir().mkpath(source.root + QStringLiteral("arkiv"));
    ClearBoxTexts();
    if (!BackUpAll(data, source, archive)) {
        Fault(QStringLiteral("säkerhetskopian misslyckades: ") + BoxTexts().join(u" | "));
        return 1;
    }
    std::printf("säkerhetskopia: %lld byte\n", QFileInfo(archive).size());
    const FolderFiles backedUp = FilesBelow(source.Company());
    const AttackPlace elsewhere(rootFolder + QStringLiteral("/annanstans"));
    QDir().mkpath(elsewhere.data);
    ClearBoxTexts();
    if (!RestoreAll(data, elsewhere, archive))
        Fault(QStringLiteral("återställningen till en tom datakatalog misslyckades: ") + BoxTexts().join(u" | "));
    FolderFiles restored = FilesBelow(elsewhere.Company());
    Compare(QStringLiteral("återställd annanstans"), Below(backedUp, QStringLiteral("2025/Underlag")),
            Below(restored, QStringLiteral("2025/Underlag")));
    Compare(QStringLiteral("återställd annanstans"), tree.files, Below(restored, QStringLiteral("2025/")));
    if (OpenClosing(data, elsewhere, QStringLiteral("2025")) != Opening::Whole)
        Fault(QStringLiteral("det återställda vallkoret öppnas inte helt"));

    // Restored into the closing that was backed up, after files were changed, cut, emptied and removed, and others added.
    QRandomGenerator random(seed + 1);
    const QString closing = source.Closing(QStringLiteral("2025"));
    int touched = 0;
    for (const auto& [name, bytes] : tree.files) {
        const int pick = int(random.bounded(10));
        if (pick == 0)
            QFile::remove(closing + name);
        else if (pick == 1)
            WriteWholeFile(closing + name, bytes.left(bytes.size() / 2));
        else if (pick == 2)
            WriteWholeFile(closing + name, bytes + "mer");
        else
            continue;
        ++touched;
    }
    WriteWholeFile(closing + QStringLiteral("Underlag/tillagd efteråt.txt"), "ny");
    ClearBoxTexts();
    if (!RestoreAll(data, source, archive))
        Fault(QStringLiteral("återställningen över vallkoret misslyckades: ") + BoxTexts().join(u" | "));
    restored = FilesBelow(source.Company());
    const int others = Compare(QStringLiteral("återställd över vallkoret"), tree.files, Below(restored, QStringLiteral("2025/")));
    for (const auto& [name, bytes] : restored)
        if (IsLeftover(name) && !name.endsWith(u"VkLock.dat"))
            Fault(QStringLiteral("kvar efter återställningen: '%1'").arg(name));
    if (OpenClosing(data, source, QStringLiteral("2025")) != Opening::Whole)
        Fault(QStringLiteral("vallkoret öppnas inte helt efter återställningen över det"));
    std::printf("återställd över vallkoret: %d filer ändrade eller borttagna före, %d filer utanför säkerhetskopian\n", touched, others);

    // Names that would come back as other names.
    ExpectRefused(data, rootFolder + QStringLiteral("/skiftläge"), QStringLiteral("namn som skiljer bara i skiftläge"),
                  {{QStringLiteral("Underlag/Kvitto.pdf"), "a"}, {QStringLiteral("Underlag/KVITTO.pdf"), "b"}},
                  QStringLiteral("som en och samma fil"));
    ExpectRefused(data, rootFolder + QStringLiteral("/teckentabell"), QStringLiteral("namn utanför teckentabellen"),
                  {{QStringLiteral("Underlag/Łódź ✓.txt"), "a"}}, QStringLiteral("kan inte lagras"));
    ExpectRefused(data, rootFolder + QStringLiteral("/bakstreck"), QStringLiteral("namn med bakstreck"),
                  {{QStringLiteral("Underlag/a\\b.txt"), "a"}}, QStringLiteral("kan inte lagras"));

    std::printf("%s: %d fel\n", faults == 0 ? "klart" : "FEL", faults);
    return faults == 0 ? 0 : 1;
}
