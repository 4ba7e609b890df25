// A received closing file and an audit file: its header read as the receiving dialogs read it, and unpacked into an empty data folder
// of each layout, with a user who answers yes to every question. A file received as a whole writes only the closing that it names.

#include "support/Fuzz.h"

#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "exchange/server/DVXExchangeObj.h"
#include "support/ScriptedUser.h"

#include <QDir>
#include <QDirIterator>

namespace {

// The exchange server as the program drives it, answered by the input's user.
struct Exchange {
    DVXExchangeHost host{.prompter = &User(), .files = &User(), .progress = &User()};
    CDVXExchangeObj server{host};
};

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    for (QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); found.hasNext();)
        files.append(QDir(folder).relativeFilePath(found.next()));
    return files;
}

} // namespace

std::vector<QByteArray> Seeds()
{
    const ScriptedUser user;
    Exchange exchange;
    CDVXExchangeObj& server = exchange.server;
    std::vector<QByteArray> seeds;
    const QString from = InputFolder() + "seed/";
    for (const bool companyVersion : {false, true}) {
        const QString closing = from + (companyVersion ? "2014/" : "Vallkor/2014/");
        QDir().mkpath(closing + "bin");
        WriteFileSafely(closing + "bin/BlkData.bin", QByteArray("QVD").repeated(300));
        WriteFileSafely(closing + "a.txt", "Verifikation 17");
        const QString file = InputFolder() + "seed.KTB";
        User().Pick(file);
        QString savedIn;
        if (server.SendVallkor(from, "4711", "Bolaget AB", "556677-8899", "1", "2014", false, {}, &savedIn, companyVersion) == ExchangeOk)
            seeds.push_back(ReadSeedFile(file));
        DeleteFolderWithContents(from);
    }
    QDir().mkpath(from + "SIE-Lager/LinkedDoc");
    WriteFileSafely(from + "SIE-Lager/Vkr2Rev2025.xse", "basis");
    WriteFileSafely(from + "SIE-Lager/LinkedDoc/avtal.pdf", "pdf");
    QString packedIn;
    if (server.SendRevisionUtanDVX("4711", "Bolaget AB", "556677-8899", "20250101-20251231", from, false, {}, &packedIn, false, false) ==
        ExchangeOk)
        seeds.push_back(ReadSeedFile(from + "SIE-Lager/4711_1.KTR"));
    DeleteFolderWithContents(from);
    return seeds;
}

void Read(const QByteArray& bytes)
{
    Exchange exchange;
    CDVXExchangeObj& server = exchange.server;
    const QString file = WriteInput(u"4711_2014.KTB", bytes);
    const QString target = InputFolder() + "target/";
    User().AlwaysAnswer(u"Vill du", u"Ja").AlwaysAnswer(u"En eller flera", u"Ja");
    for (const bool companyVersion : {false, true}) {
        DeleteFolderWithContents(target);
        QDir().mkpath(target);
        User().Pick(file);
        QString customer, name, orgNumber, type, closing, savedIn;
        const qint32 answer = server.ReceiveVallkor(target, &customer, &name, &orgNumber, &type, &closing, {}, &savedIn,
                                                    companyVersion ? QString() : QStringLiteral("556677-8899"), "4711", companyVersion);
        // Whatever the file holds, what it writes lies in the closing that it names.
        const QString folder = (companyVersion ? orgNumber + u'/' : QStringLiteral("Vallkor/")) + closing + u'/';
        for (const QString& written : FilesBelow(target)) {
            if (answer != ExchangeOk || !written.startsWith(folder, Qt::CaseInsensitive))
                abort();
        }
    }
    QString orgNumber, customer, name, year;
    if (server.GetRevisionInfo(file, &orgNumber, &customer, &name, &year) == ExchangeOk) {
        DeleteFolderWithContents(target);
        QDir().mkpath(target);
        server.ReceiveRevision(file, target);
    }
    User().boxes.clear();
}
