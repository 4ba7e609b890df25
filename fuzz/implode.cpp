// The archive writer's round trip: the input, compressed with each literal mode and dictionary size in pieces of the size that its
// first bytes give, must expand to itself; and as a member of a written archive it must come back byte for byte.

#include "support/Fuzz.h"

#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/SafeFile.h"

#include <QDir>

namespace {

void CheckCodec(const QByteArray& plain, ImplodeLiterals literals, int dictionary, qint64 piece)
{
    QByteArray packed;
    if (Implode(ReaderOf(plain, piece), WriterTo(packed), literals, dictionary) != ImplodeResult::Ok)
        abort();
    QByteArray unpacked;
    if (Explode(ReaderOf(packed, piece), WriterTo(unpacked)) != ImplodeResult::Ok || unpacked != plain)
        abort();
}

void CheckArchive(const QByteArray& plain)
{
    const QString source = InputFolder() + "member/", disks = InputFolder() + "disks/", target = InputFolder() + "restored/";
    for (const QString& folder : {source, disks, target}) {
        DeleteFolderWithContents(folder);
        QDir().mkpath(folder);
    }
    WriteInput(u"member/BlkData.bin", plain);
    DiskArchive backup(BackupMode::Write, disks);
    backup.AddModule(u"5599990016\tBjörkängens Cykel AB", source);
    backup.AddSubmodule(u"2025");
    backup.AddFiles(u"*.*");
    if (!backup.Run())
        abort();
    DiskArchive restore(BackupMode::Restore, disks);
    if (restore.ReadIndex() != 1)
        abort();
    restore.SetModuleTarget(0, target);
    if (!restore.Run(target) || ReadWholeFile(target + "BlkData.bin") != plain)
        abort();
}

} // namespace

std::vector<QByteArray> Seeds()
{
    QByteArray zeros(43731, '\0');
    for (int i = 0; i < 600; ++i)
        zeros[i] = char(i * 7);
    return {zeros, QByteArray("Konto 1930 Företagskonto; saldo 12 345,67 kr. ").repeated(900)};
}

void Read(const QByteArray& bytes)
{
    const qint64 piece = bytes.isEmpty() ? 1 : 1 + quint8(bytes[0]) * 64;
    for (const auto literals : {ImplodeLiterals::Coded, ImplodeLiterals::Raw})
        for (const int dictionary : {1024, 2048, 4096})
            CheckCodec(bytes, literals, dictionary, piece);
    CheckArchive(bytes);
}
