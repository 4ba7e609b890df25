// The automation server asked to export from closings with damaged files, and sent malformed requests. An export of a closing that
// did not read whole never answers OK, a malformed request gets its error, and nothing that a request names is read as XML from
// outside (an entity of a DOCTYPE).

#include "files/AttackRun.h"
#include "files/Damages.h"

#include "Util/Platform/Folders.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/automation/AutomationApplication.h"
#include "exchange/backup/ExchangeServerDriver.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sends request lines to the automation server and judges its replies as text. Request puts
// attributes into the XML of a request, and StatusOf takes the status out of a reply. The first
// test writes one damaged file at a time over the sound one in the example closing, exports, and
// puts the sound bytes back before the next export; the second leaves the closing as it is and
// varies the line. Both gather findings in a list that must end empty, so that one run tells all
// failures instead of stopping at the first.
QString Request(const QString& attributes)
{
    // The attributes go in unescaped: the caller writes the quotes, and can put in character
    // references such as the line break and the NUL of the malformed requests.
    return u"<QELTVallkorCOM><Info "_s + attributes + u"/></QELTVallkorCOM>"_s;
}

// The reply has its status in single quotes, where the requests use double ones, and [^>]* keeps
// the search inside the Info tag. A reply without such a status gives a text that equals no
// status, so it is counted but not taken for OK.
QString StatusOf(const QString& reply)
{
    const QRegularExpressionMatch match = QRegularExpression(u"<Info [^>]*Status='([A-Z]*)'"_s).match(reply);
    return match.hasMatch() ? match.captured(1) : u"(no status)"_s;
}

// The members are made in the order declared and destroyed in reverse, after the destructor's
// body. So the temporary folder exists before TMPDIR names it, and it outlives the data and the
// library.
class AutomationRequests : public testing::Test {
protected:
    AutomationRequests()
    {
        qputenv("TMPDIR", QFile::encodeName(temporary.Path()));
        example.ResetData();
        InstallExchangeServer(&library);
    }
    ~AutomationRequests() override
    {
        // The server was installed by a pointer to the member library. It is taken back here,
        // while that member still lives; otherwise the pointer would outlive its object.
        InstallExchangeServer(nullptr);
        qunsetenv("TMPDIR");
    }

    TempFolder temporary;
    ExampleClosing example;
    CBokfData data;
    CExchangeServerDriver library;
};

const QStringList exportKinds{u"XML"_s, u"SIE"_s, u"TransSIE"_s, u"KTR"_s, u"BrRrMall"_s, u"ArsRedoText"_s, u"ArsRedoData"_s};

TEST_F(AutomationRequests, NoExportOfADamagedClosingAnswersOK)
{
    const bool every = AttackThoroughness() > 0;
    QStringList findings;
    int attacks = 0;
    QMap<QString, int> statuses;
    for (const QString& name : {u"Br.bin"_s, u"Rr.bin"_s, u"fn.bin"_s, u"Kb.bin"_s, u"FgIb.bin"_s, u"BlkData.bin"_s}) {
        const QString path = example.BinPath(name);
        const QByteArray sound = ReadTestFile(path);
        // A file that begins with # is damaged by lines, another by bytes, both with Sample even
        // in a full run, which only stops the skipping. A record file that is not empty gives 39
        // damages: 1 empty, 3 at each of 12 places, 2 more at the end. A short run takes numbers
        // 0, 5 and on to 35, which is 8, and with 7 kinds makes 56 exports. As 5 and 3 share no
        // factor, the steps still meet the cuts and both flips.
        std::vector<DamagedBytes> damages =
            sound.startsWith('#') ? DamagesOfTaggedFile(sound, Thoroughness::Sample) : DamagesOfRecordFile(sound, Thoroughness::Sample);
        // The sampled places, and in a short run one damage in five of them.
        for (size_t index = 0; index < damages.size(); index += every ? 1 : 5) {
            const DamagedBytes& damage = damages[index];
            for (const QString& kind : exportKinds) {
                ++attacks;
                // Written anew for each kind, because the round before ended by putting the sound
                // bytes back.
                WriteTestFile(path, damage.bytes);
                QString reply;
                {
                    // The inner block destroys the server before the file is read back, so that
                    // anything its destructor writes is seen too.
                    CAutomationApplication server(data);
                    reply = server.Call(u"DoVallkorExport\t"_s +
                                        Request(u"Path=\""_s + example.ClosingFolder() + u"\" Export=\""_s + kind + u"\""_s));
                }
                const QString status = StatusOf(reply);
                ++statuses[status];
                const QByteArray left = ReadTestFile(path);
                // An OK is right only where the closing opened whole: the damage left the file as its reader reads it.
                if (status == u"OK" && left == damage.bytes) {
                    // A second reader, apart from the server's data, opens the same closing to
                    // tell whether the OK was earned. That it opens is not enough: a damaged side
                    // file or a read-only closing also counts as not whole.
                    CBokfData check;
                    const ReadResult opened = check.Open(example.ClosingFolder(),
                                                         {.interactive = false, .quiet = true, .companyFolder = example.CompanyFolder()});
                    const bool whole = opened.IsOpened() && check.damagedSideFiles.isEmpty() && !check.books.closing.IsReadOnly();
                    check.ResetData();
                    if (!whole)
                        findings.append(name + u": "_s + damage.what + u", "_s + kind + u": OK from a closing that does not read whole"_s);
                }
                // Held against every status: an export that is refused must leave the damaged
                // bytes alone as well.
                if (left != damage.bytes)
                    findings.append(name + u": "_s + damage.what + u", "_s + kind + u": the damaged file was written over"_s);
                WriteTestFile(path, sound);
            }
        }
    }
    // A reply with another status, or with none, is in the first number only, so the three that
    // follow can add up to less.
    AttackReport(QStringLiteral("automation: %1 exports of damaged closings, %2 OK, %3 VARNING, %4 FEL, %5 findings")
                     .arg(attacks)
                     .arg(statuses.value(u"OK"_s))
                     .arg(statuses.value(u"VARNING"_s))
                     .arg(statuses.value(u"FEL"_s))
                     .arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

TEST_F(AutomationRequests, AMalformedRequestGetsItsErrorAndReadsNothingFromOutside)
{
    const QString closing = example.ClosingFolder();
    const TempFolder outside;
    // The content is in capitals and the file's name in small letters. The search for HEMLIGT
    // below heeds case, so a reply that merely quotes the path is not taken for one that read the
    // file.
    const QString secret = outside.Write(u"hemlig.txt", "HEMLIGT-INNEHALL");
    // Ten times the longest reply allowed below, so an error that quoted the whole value back
    // would be found.
    const QString huge = QString(1'000'000, u'A');
    // The XML reader expands no entity of a DOCTYPE, so that neither one that names a file nor one that grows is read.
    const QString entities = u"<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"_s;
    // Each line goes to the server as it stands: the method, a TAB, the request. In the entities
    // above, a stands for 10 letters, b for 100, c for 1 000 and d for 10 000, so the three in
    // Path would grow to 30 000.
    const struct {
        const char* what;
        QString line;
    } cases[] = {
        {"an empty line", {}},
        {"a method without its request", u"DoVallkorExport"_s},
        {"a TAB alone", u"\t"_s},
        {"an unknown method", u"DoVallkorImport\t"_s + Request(u"Path=\""_s + closing + u"\" Export=\"SIE\""_s)},
        {"the method's name in other letters", u"dovallkorexport\t"_s + Request(u"Path=\""_s + closing + u"\" Export=\"SIE\""_s)},
        {"no XML", u"DoVallkorExport\tPath="_s + closing},
        {"XML cut short", u"DoVallkorExport\t<QELTVallkorCOM><Info Path=\""_s + closing},
        {"another root", u"DoVallkorExport\t<Annat><Info Path=\""_s + closing + u"\" Export=\"SIE\"/></Annat>"_s},
        {"no Info", u"DoVallkorExport\t<QELTVallkorCOM/>"_s},
        {"no Path", u"DoVallkorExport\t"_s + Request(u"Export=\"SIE\""_s)},
        {"no Export", u"DoVallkorExport\t"_s + Request(u"Path=\""_s + closing + u"\""_s)},
        {"an empty Export", u"DoVallkorExport\t"_s + Request(u"Path=\""_s + closing + u"\" Export=\"\""_s)},
        {"an unknown Export", u"DoVallkorExport\t"_s + Request(u"Path=\""_s + closing + u"\" Export=\"EXE\""_s)},
        {"an Export with a line break", u"DoVallkorExport\t"_s + Request(u"Path=\""_s + closing + u"\" Export=\"SIE&#xA;KTR\""_s)},
        {"a second Info",
         u"DoVallkorExport\t<QELTVallkorCOM><Info Export=\"SIE\"/><Info Path=\""_s + closing + u"\" Export=\"SIE\"/></QELTVallkorCOM>"_s},
        {"a huge Export", u"DoVallkorExport\t"_s + Request(u"Path=\""_s + closing + u"\" Export=\""_s + huge + u"\""_s)},
        {"a NUL in Path", u"DoVallkorExport\t"_s + Request(u"Path=\""_s + closing + u"&#0;/../annat\" Export=\"SIE\""_s)},
        {"a Path that is a file", u"DoVallkorExport\t"_s + Request(u"Path=\""_s + secret + u"\" Export=\"SIE\""_s)},
        {"an external entity", u"GetVallkorInfo\t<!DOCTYPE x [<!ENTITY e SYSTEM \"file://"_s + secret +
                                   u"\">]><QELTVallkorCOM><Info Path=\"&e;\"/></QELTVallkorCOM>"_s},
        {"entities that grow", u"GetVallkorInfo\t"_s + entities + u"<QELTVallkorCOM><Info Path=\"&d;&d;&d;\"/></QELTVallkorCOM>"_s},
        {"a KundNr that leads out", u"GetVallkorInfo\t"_s + Request(u"Path=\""_s + example.dataFolder.Path() + u"\" KundNr=\"../..\""_s)},
    };
    QStringList findings;
    for (const auto& [what, line] : cases) {
        CAutomationApplication server(data);
        const QString reply = server.Call(line);
        // A listing is OK with what it found, and finds nothing in a folder that is none.
        if (StatusOf(reply) == u"OK" && !line.startsWith(u"GetVallkorInfo\t"))
            findings.append(QString::fromLatin1(what) + u": OK: "_s + reply.left(300));
        // A reply is one line, also where the request held a line break that an error could quote.
        if (!reply.startsWith(u"<?xml") || reply.contains(u'\n'))
            findings.append(QString::fromLatin1(what) + u": no one-line reply: "_s + reply.left(300));
        if (reply.contains(u"HEMLIGT"))
            findings.append(QString::fromLatin1(what) + u": the reply holds a file from outside"_s);
        if (reply.size() > 100'000)
            findings.append(QString::fromLatin1(what) + u": a reply of "_s + QString::number(reply.size()) + u" characters"_s);
    }
    AttackReport(QStringLiteral("automation: %1 malformed requests, %2 findings").arg(std::size(cases)).arg(findings.size()));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

} // namespace
