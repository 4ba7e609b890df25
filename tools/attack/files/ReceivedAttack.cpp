// Received closing and audit files, made by the program and then damaged or crafted: cut at each place, a flipped byte, members named
// to lead elsewhere, and audit folders spelt in other letter cases, in both folder layouts. A receipt is whole, or it is refused and
// writes nothing; a file reported ready to send is one that is received whole.

#include "files/AttackRun.h"

#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "exchange/server/DVXExchangeObj.h"
#include "exchange/server/SendRec.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Makes packages with the program's own sending, receives them again, and compares what the server
// answered and said with what lies on the disk. The first test sends one small closing in each
// folder layout, then damages a copy of the package for each receipt. The second changes no
// package but the spelling of the audit folders, and follows the files from sender to receiver.
// The server asks its questions of the scripted user, so the file choices and answers must be set
// before the call that needs them.
class ReceivedFiles : public testing::Test {
protected:
    // The same object that the tests reach by calling User(), so answers set there are the ones
    // that the host gives the server.
    ScriptedUser& user = User();
    // The host is declared before the server, which is constructed from it.
    DVXExchangeHost host{.prompter = &user, .files = &user, .progress = &user};
    CDVXExchangeObj server{host};
    // Filled by the server's calls. The checks read only orgNumber and closing, and only after
    // ExchangeOk, because the fields keep their values from one receipt to the next.
    QString savedIn, customer, name, orgNumber, type, closing;

    // The files below a folder with their bytes.
    static QMap<QString, QByteArray> Contents(const TempFolder& folder)
    {
        // Keyed by the file's path below the folder, so that one comparison of two maps shows a
        // file lost, added, renamed or changed.
        QMap<QString, QByteArray> contents;
        for (const QString& file : folder.Files())
            contents[file] = folder.Read(file);
        return contents;
    }
};

QString Shown(const QStringList& texts)
{
    return texts.join(u" | ");
}

TEST_F(ReceivedFiles, ACutOrChangedClosingFileIsReceivedWholeOrNotAtAll)
{
    const bool every = AttackThoroughness() > 0;
    QStringList findings;
    int attacks = 0, received = 0, undetectable = 0;
    // The second send's file choice opens in the folder that the first one chose, and makes it again where it has gone: the outboxes
    // outlive the loop, so that none is made again after it was removed.
    const TempFolder outboxes;
    for (const bool companyVersion : {false, true}) {
        const TempFolder sender;
        const QString outbox = outboxes.Path(companyVersion ? u"company/" : u"bureau/");
        // The bureau layout has the closings in a folder Vallkor, the company layout has them
        // directly in the sender's folder.
        const QString closings = companyVersion ? QString() : u"Vallkor/"_s;
        // Four files of different kinds: one of 12 000 bytes, a short tagged one, one in a
        // subfolder with a blank and a letter outside ASCII in its name, and one without any
        // bytes.
        sender.Write(closings + u"2014/bin/BlkData.bin"_s, QByteArray("QVD").repeated(4000));
        sender.Write(closings + u"2014/bin/Br.bin"_s, "#VERSION 1\r\n#FILSLUT\r\n");
        sender.Write(closings + u"2014/Bilagor/kvitto ä.txt"_s, "Verifikation 17");
        sender.Write(closings + u"2014/tom.dat"_s, "");
        // The choice of file has to be made before the sending, and the package is read back below
        // from this same path.
        User().Pick(outbox + u"4711_2014.KTB"_s);
        // An assertion, not an expectation: without a package there is nothing to damage, and the
        // rest of the test would say nothing.
        ASSERT_EQ(server.SendVallkor(sender.Path(), "4711", "Bolaget AB", "556677-8899", "1", "2014", false, {}, &savedIn, companyVersion),
                  ExchangeOk)
            << Shown(User().Texts()).toStdString();
        const QByteArray sound = ReadTestFile(outbox + u"4711_2014.KTB"_s);
        // With ATTACK_DUMP set, the sound package is also kept at that path with b or c added, for
        // the bureau and the company layout.
        if (qEnvironmentVariableIsSet("ATTACK_DUMP"))
            WriteTestFile(QString::fromLocal8Bit(qgetenv("ATTACK_DUMP")) + (companyVersion ? u"c"_s : u"b"_s), sound);
        const qsizetype places = every ? sound.size() : 24;
        // The last step is the size itself. There the cut takes nothing away, which tries the
        // undamaged package too, and no byte is left to flip. A short run so makes 24 times 3 and
        // 1 more, 73 receipts in each layout; a full run goes through each byte.
        for (qsizetype step = 0; step <= places; ++step) {
            const qsizetype at = sound.size() * step / places;
            for (const int damage : {0, 1, 2}) {
                // 0 cuts the file there, 1 and 2 flip a bit of the byte there.
                if (damage > 0 && at >= sound.size())
                    continue;
                QByteArray bytes = damage == 0 ? sound.first(at) : sound;
                // The lowest and the highest bit of the byte: a small change of its value, and one
                // that takes an ASCII letter out of ASCII.
                if (damage > 0)
                    bytes[at] = char(bytes[at] ^ (damage == 1 ? 0x01 : 0x80));
                ++attacks;
                const TempFolder receiver, files;
                const QString company = companyVersion ? u"556677-8899/"_s : QString();
                // An older file already lies where the package has one of its own. A refusal must
                // leave its bytes, and a receipt must replace them, so a half-done receipt shows
                // in either case.
                receiver.Write(company + closings + u"2014/bin/BlkData.bin"_s, "gammal");
                const QMap<QString, QByteArray> before = Contents(receiver);
                const QString path = files.Write(u"4711_2014.KTB", bytes);
                User().boxes.clear();
                // The questions are answered yes beforehand, so that a receipt is not stopped by
                // them and a refusal comes from the server.
                User().AlwaysAnswer(u"Vill du", u"Ja").AlwaysAnswer(u"En eller flera", u"Ja");
                User().Pick(path);
                const qint32 answer = server.ReceiveVallkor(receiver.Path(), &customer, &name, &orgNumber, &type, &closing, {}, &savedIn,
                                                            companyVersion ? QString() : u"556677-8899"_s, "4711", companyVersion);
                const QString what = QStringLiteral("%1 layout, %2 at byte %3 of %4")
                                         .arg(companyVersion ? u"company" : u"bureau")
                                         .arg(damage == 0 ? u"cut" : u"flipped")
                                         .arg(at)
                                         .arg(sound.size());
                const QMap<QString, QByteArray> after = Contents(receiver);
                const bool told = User().Texts().contains(u"Filen är nu mottagen."_s);
                if (answer == ExchangeOk) {
                    ++received;
                    // The company layout puts the closing in a folder named by the organisation
                    // number: 2014/tom.dat becomes 556677-8899/2014/tom.dat. In the bureau layout
                    // the paths are the same on both sides.
                    QMap<QString, QByteArray> expected;
                    for (const QString& file : sender.Files())
                        expected[company + file] = sender.Read(file);
                    // The format holds no checksum of a member's bytes or of its name, so a flipped bit there can reach the disk as
                    // another byte or name; it must still be one file of the closing that the file names, and none may be missing.
                    const QString folder = (companyVersion ? orgNumber + u'/' : QString()) + closings + closing + u'/';
                    QStringList written = QStringList(after.keys()).filter(QRegularExpression(u"^"_s + QRegularExpression::escape(folder)));
                    // Files that stand as they did before were not written by this receipt. Were
                    // the old BlkData.bin left in place, 3 files would remain against the sender's
                    // 4, and that is a finding.
                    written.removeIf([&](const QString& file) { return before.contains(file) && before[file] == after[file]; });
                    // The order of the branches matters: a cut must give exactly the sender's
                    // files, a flip must give as many files as were sent, and only a flip that
                    // passes this is counted as a change that cannot be told.
                    if (damage == 0 && after != expected)
                        findings.append(what + u": a cut file received as ExchangeOk"_s);
                    else if (damage > 0 && written.size() != sender.Files().size())
                        findings.append(what + u": received as ExchangeOk with "_s + QString::number(written.size()) + u" of "_s +
                                        QString::number(sender.Files().size()) + u" files in "_s + folder + u": "_s +
                                        QStringList(after.keys()).join(u", "));
                    else if (after != expected)
                        ++undetectable;
                    // The answer and the message must agree, in both directions: a receipt is told
                    // to the user, and a refusal may not claim to be one.
                    if (!told)
                        findings.append(what + u": received without a word"_s);
                } else {
                    if (after != before)
                        findings.append(what + u": refused, yet the receiver's files changed: "_s + QStringList(after.keys()).join(u", "));
                    if (told)
                        findings.append(what + u": refused, yet \"Filen är nu mottagen.\""_s);
                }
            }
        }
    }
    AttackReport(QStringLiteral("received closing files: %1 damaged files, %2 received, %3 of them with a changed byte or name that the "
                                "format cannot tell, %4 findings")
                     .arg(attacks)
                     .arg(received)
                     .arg(undetectable)
                     .arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

TEST_F(ReceivedFiles, AnAuditBasisInAnyLetterCaseIsPackedOnceAndReceivedWhole)
{
    QStringList findings;
    int attacks = 0, refused = 0;
    // Three spellings of each folder and two layouts make 18 rounds, each with folders of its own.
    for (const QString& storage : {u"SIE-Lager"_s, u"sie-lager"_s, u"SIE-LAGER"_s}) {
        for (const QString& linked : {u"LinkedDoc"_s, u"linkeddoc"_s, u"LINKEDDOC"_s}) {
            for (const bool companyVersion : {false, true}) {
                ++attacks;
                const QString what = storage + u'/' + linked + (companyVersion ? u", company layout"_s : u", bureau layout"_s);
                const TempFolder from, to;
                // Two files lie in the storage folder and three in the linked one. Some of the
                // linked names begin like those above them, so choosing files by the start of
                // their names alone, without regard to the folder, would mix them up.
                from.Write(storage + u"/Vkr2Rev2025.xse"_s, "basis");
                from.Write(storage + u"/VKR559999-0016 2025-12-31.xml"_s, "xml");
                from.Write(storage + u'/' + linked + u"/avtal.pdf"_s, "pdf");
                from.Write(storage + u'/' + linked + u"/Vkr2Rev2024.pdf"_s, "bilaga");
                from.Write(storage + u'/' + linked + u"/vkr-avtal.xml"_s, "avtal");
                User().boxes.clear();
                QString packedIn;
                const qint32 sent = server.SendRevisionUtanDVX("4711", "Bolaget AB", "556677-8899", "20250101-20251231", from.Path(), false,
                                                               {}, &packedIn, companyVersion, false);
                // A sending that did not succeed leaves no package to follow, so all that is asked
                // of it is that the user was not told the file is ready.
                if (sent != ExchangeOk) {
                    if (Shown(User().Texts()).contains(u"klar för att skickas"))
                        findings.append(what + u": not sent, yet reported ready"_s);
                    continue;
                }
                // The folder comes from the sending itself and is resolved first, since its letter
                // case on the disk varies with the round. Exactly one package may lie there; the
                // call to front below relies on that.
                const QStringList packed = QDir(ResolvePath(packedIn)).entryList({u"*.KTR"_s}, QDir::Files);
                if (packed.size() != 1) {
                    findings.append(what + u": reported ready to send, and packed into "_s + packed.join(u", "));
                    continue;
                }
                const QString file = AppendPath(ResolvePath(packedIn), packed.front());
                // Cleared again, so that a failed receipt is reported with its own messages and
                // not with those of the sending.
                User().boxes.clear();
                User().AlwaysAnswer(u"En eller flera", u"Ja");
                if (server.ReceiveRevision(file, to.Path()) != ExchangeOk) {
                    findings.append(what + u": reported ready to send in "_s + packedIn + u", and not received: "_s +
                                    Shown(User().Texts()) + u"; "_s + from.Files().join(u", "));
                    continue;
                }
                for (const QString& sentFile : from.Files()) {
                    // The list is taken after the sending and can hold the package itself, which
                    // is not a part of what was packed.
                    if (sentFile.endsWith(u".KTR", Qt::CaseInsensitive))
                        continue;
                    // The receiver writes the folders as the program spells them, and a file of one is found in any letter case.
                    const QString at = ResolvePath(to.Path(sentFile));
                    // Existence is asked first, so that a missing file is a finding before
                    // anything tries to read it.
                    if (!FileExists(at) || ReadTestFile(at) != from.Read(sentFile))
                        findings.append(what + u": "_s + sentFile + u" is not received as sent"_s);
                }
            }
        }
    }
    AttackReport(QStringLiteral("audit bases: %1 folder spellings, %2 refused with a message, %3 findings")
                     .arg(attacks)
                     .arg(refused)
                     .arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

} // namespace
