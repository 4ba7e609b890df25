/*
 * Tests the interface through which another program asks for the version, lists closings and
 * orders exports: a line with a method name, a tab and an XML request gives one XML reply. Most
 * tests call CAutomationApplication directly on the data of the Automation fixture, while
 * AutomationProcess starts the real program and talks to it over its standard input and output.
 * The fixture points TMPDIR at a folder of its own, under which the exports land in numbered
 * folders. Replies are largely compared as whole strings, so spacing, attribute order and escapes
 * are part of what is checked.
 */
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "blocks/forms/realestate/RealEstateForms.h"
#include "closing/model/CompanyFile.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/automation/AutomationApplication.h"
#include "exchange/backup/ExchangeServerDriver.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>

#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The expected replies open with this text and leave the root element open; okInfo reports success
// and closes it. A call with nothing else to return therefore answers head + okInfo. The program
// version is part of the comparison, so a new version has to be entered here too.
const QString head = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><QELTVallkorCOM Program=\"Kelvo Vallkor\" Version='2026.1  2026-01-15'>");
const QString okInfo = QStringLiteral("<Info Status='OK' ErrorText=''></Info></QELTVallkorCOM>");

// The attributes go in as they are, without escaping, which lets a test send character references
// such as &#0; or choose its own quotes.
QString Request(const QString& attributes)
{
    return "<QELTVallkorCOM><Info " + attributes + "/></QELTVallkorCOM>";
}

// The example's closing, saved and closed, in a data folder of its own; the automation folder lies in a temporary folder of the test.
class Automation : public testing::Test {
protected:
    Automation()
    {
        // The variable must be set before anything asks for the automation folder, and it can only
        // be set here in the body, once the temporary folder exists.
        qputenv("TMPDIR", QFile::encodeName(temporary.Path()));
        example.ResetData();
    }
    // The environment belongs to the whole process, so the variable would otherwise still name
    // this test's folder when later tests run.
    ~Automation() override { qunsetenv("TMPDIR"); }

    // The full listing of the example when the years are asked for. The two spaces after Vallkor
    // belong to the reply.
    QString InfoReply(const QString& path) const
    {
        return head + "<Companies Path='" + path +
               "'><Company Directory='559999-0016' Name='Björkängens Cykel AB'><Vallkor  Directory='2025'"
               " RakenskapsArStart='2025-01-01' RakenskapsArSlut='2025-12-31' DelarsSlutDatum='2025-12-31'/></Company></Companies>" +
               okInfo;
    }

    TempFolder temporary;
    ExampleClosing example;
    CBokfData data;
};

TEST_F(Automation, AnswersTheVersionAndListsTheClosingsWithTheirDates)
{
    CAutomationApplication server(data);
    EXPECT_EQ(server.Call("GetVallkorVersion"), head + okInfo);
    const QString folder = example.dataFolder.Path();
    // The dates are given only when RakenskapsAr asks for them; the same request without it, next,
    // lists the bare folder name.
    EXPECT_EQ(server.Call("GetVallkorInfo\t" + Request("Path=\"" + folder + "\" RakenskapsAr=\"ja\"")), InfoReply(folder));
    EXPECT_EQ(server.Call("GetVallkorInfo\t" + Request("Path=\"" + folder + "\"")),
              head + "<Companies Path='" + folder +
                  "'><Company Directory='559999-0016' Name='Björkängens Cykel AB'><Vallkor  Directory='2025'/>"
                  "</Company></Companies>" +
                  okInfo);
    // A filter that matches nothing is no error: the list is empty and the status is still OK.
    EXPECT_EQ(server.Call("GetVallkorInfo\t" + Request("Path=\"" + folder + "\" OrgNr=\"5566778899\"")),
              head + "<Companies Path='" + folder + "'></Companies>" + okInfo)
        << "another company";
    EXPECT_FALSE(data.books.closing.isOpen) << "each closing is closed again";
    // What goes wrong belongs in the reply. A message box would leave the calling program waiting
    // for a user who may not be there.
    EXPECT_TRUE(User().boxes.empty());
}

// A bureau keeps each customer's closings in a folder "vallkor" below the customer's number; an organisation number that is no valid one
// is matched with the folder names as written.
TEST_F(Automation, ListsABureausCustomerAndMatchesAnInvalidOrganisationNumberByName)
{
    TempFolder bureau;
    // A folder counts as a closing by its BIN/BlkData.bin, so "tom", which has the BIN folder
    // alone, must be missing from the list. One byte of content is enough, since the listing
    // without dates does not need to read the closing.
    for (const QString& closing : {u"123/vallkor/2024"_s, u"123/vallkor/tom"_s, u"Kund-7/2025"_s}) {
        ASSERT_TRUE(QDir().mkpath(bureau.Path(closing + "/BIN")));
        if (!closing.endsWith(u"tom"))
            WriteTestFile(bureau.Path(closing + "/BIN/BlkData.bin"), "x");
    }
    // The company file supplies the Name attribute. Customer 123 has none, and its entry in the
    // reply below therefore has no Name at all.
    ASSERT_TRUE(WriteCompanyFile(bureau.Path(u"Kund-7"), {.name = u"Kunden"_s}));
    CAutomationApplication server(data);
    // With KundNr the reply's path is the customer's "vallkor" folder with a slash at the end,
    // while Directory holds the customer number and not the name of the folder that the closings
    // lie in.
    const QString customerPath = AppendPathWithSlash(AppendPathWithSlash(AppendPathWithSlash(bureau.Path(), u"123"), u"vallkor"));
    EXPECT_EQ(server.Call("GetVallkorInfo\t" + Request("Path=\"" + bureau.Path() + "\" KundNr=\"123\"")),
              head + "<Companies Path='" + customerPath + "'><Company Directory='123'><Vallkor  Directory='2024'/></Company></Companies>" +
                  okInfo);
    // The number is sent in lower case and still finds the folder Kund-7.
    const QString listed = server.Call("GetVallkorInfo\t" + Request("Path=\"" + bureau.Path() + "\" OrgNr=\"kund-7\""));
    EXPECT_TRUE(listed.contains(u"<Company Directory='Kund-7' Name='Kunden'><Vallkor  Directory='2025'/>"_s)) << listed.toStdString();
    EXPECT_FALSE(listed.contains(u"Directory='123'"_s)) << listed.toStdString();
}

TEST_F(Automation, RefusesABadRequestAndAnUnknownMethod)
{
    CAutomationApplication server(data);
    const QString bad = head + "<Info Status='FEL' ErrorText='Felaktiga inparametrar.'></Info></QELTVallkorCOM>";
    // One reply covers them all: no XML, no path for a listing, broken XML, no path for an export,
    // an unknown kind of export, and a method name with one letter too many, which shows that
    // names are matched whole.
    const struct {
        QString line;
    } cases[] = {{"GetVallkorInfo\t"},
                 {"GetVallkorInfo\t" + Request("KundNr=\"123\"")},
                 {"GetVallkorInfo\t<inte xml"},
                 {"DoVallkorExport\t" + Request("Export=\"SIE\"")},
                 {"DoVallkorExport\t" + Request("Path=\"" + example.ClosingFolder() + "\" Export=\"PDF\"")},
                 {"GetVallkorVersions"}};
    for (const auto& [line] : cases)
        EXPECT_EQ(server.Call(line), bad) << line.toStdString();

    // A NUL in a field would end it there, and another path than the one sent would be used: the field is named.
    const QString closing = example.ClosingFolder();
    // The references are written in decimal and hexadecimal, with one and two zeros. In the third
    // case the text before the NUL is a valid kind, so cutting the field there would have run the
    // export.
    const struct {
        QString line;
        QString field;
    } withNul[] = {
        {"DoVallkorExport\t" + Request("Path=\"" + closing + "&#0;/../annat\" Export=\"SIE\""), "Path"},
        {"DoVallkorExport\t" + Request("Export='SIE' Path='" + closing + "&#x00;'"), "Path"},
        {"DoVallkorExport\t" + Request("Path=\"" + closing + "\" Export=\"SIE&#0;x\""), "Export"},
        {"GetVallkorInfo\t" + Request("Path=\"" + example.dataFolder.Path() + "&#00;/x\""), "Path"},
    };
    for (const auto& [line, field] : withNul) {
        EXPECT_EQ(server.Call(line), head + "<Info Status='FEL' ErrorText='Felaktiga inparametrar. Fältet &#x27;" + field +
                                         "&#x27; innehåller ett nolltecken.'></Info></QELTVallkorCOM>")
            << line.toStdString();
    }
    // The first export of a server goes to number 0, so a missing folder 0 shows that no refused
    // call got as far as making one.
    EXPECT_FALSE(QFileInfo::exists(GetAutomationFolder() + "QELTVallkorComTemp0")) << "nothing is exported";
}

TEST_F(Automation, ExportsTheSieFileIntoAFreshFolderEachTime)
{
    CAutomationApplication server(data);
    // The kind is sent in lower case here and in capitals elsewhere; both are accepted.
    const QString request = "DoVallkorExport\t" + Request("Path=\"" + example.ClosingFolder() + "\" Export=\"sie\"");
    const QString folder = GetAutomationFolder();
    EXPECT_EQ(server.Call(request), head + "<Info Path='" + folder +
                                        "QELTVallkorComTemp0/VKRCOMSieExport.se' Status='OK' ErrorText=''>"
                                        "</Info></QELTVallkorCOM>");
    EXPECT_EQ(server.Call(request), head + "<Info Path='" + folder +
                                        "QELTVallkorComTemp1/VKRCOMSieExport.se' Status='OK' ErrorText=''>"
                                        "</Info></QELTVallkorCOM>");
    // The file of the first call is opened after the second call has been answered: a later export
    // must leave earlier results in place for the caller to fetch.
    QFile file(folder + "QELTVallkorComTemp0/VKRCOMSieExport.se");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // SIE files are written in code page 437. The file is opened without text mode, so the line
    // ends arrive as written and can be checked as \r\n.
    const QString sie = DecodeText(file.readAll(), CodePage::Oem437);
    EXPECT_TRUE(sie.contains("#SIETYP 1\r\n"));
    EXPECT_TRUE(sie.contains("#ORGNR 559999-0016\r\n"));
    // Year 0 is the closing's own year in SIE, and the space after 1930 keeps a longer account
    // number from matching.
    EXPECT_TRUE(sie.contains("#UB 0 1930 ")) << "the balances";
    EXPECT_FALSE(sie.contains("#VER")) << "no vouchers";
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup), 0)
        << "the folder is the user's alone";
}

// The caller hears why the closing could not be opened, as a user would: in use, not there, saved under the bureau product, or
// damaged.
TEST_F(Automation, NamesWhyTheClosingDidNotOpen)
{
    // An export that was understood but failed has an empty Path in its reply, whereas a request
    // refused for its parameters has no Path at all.
    const auto failure = [](const QString& text) {
        return head + "<Info Path='' Status='FEL' ErrorText='" + text + "'></Info></QELTVallkorCOM>";
    };
    // Each call gets a server of its own, so nothing that an earlier failure left in a server can
    // affect the next answer.
    const auto exportFrom = [this](const QString& folder) {
        CAutomationApplication server(data);
        return server.Call("DoVallkorExport\t" + Request("Path=\"" + folder + "\" Export=\"SIE\""));
    };
    {
        // The lock lasts to the end of this block. Held any longer, it would make the cases below
        // answer "in use" instead of their own reasons. It is taken in the same process as the
        // server, so a second FileLock must be refused within one process too.
        FileLock elsewhere;
        ASSERT_EQ(elsewhere.TryLock(AppendPath(example.ClosingFolder(), u"VkLock.dat")), FileLock::Result::Locked);
        EXPECT_EQ(exportFrom(example.ClosingFolder()),
                  failure("Kan inte komma åt Vallkorsdata. Eventuellt används filerna redan av en annan användare."));
    }
    // This folder is never made. The reply names the file that was looked for, with the folder
    // "bin" in small letters.
    const QString nothing = example.dataFolder.Path(u"nothing");
    EXPECT_EQ(exportFrom(nothing), failure("Kan inte öppna &#x27;" + nothing + "/bin/BlkData.bin&#x27;."));

    const QString path = example.BinPath(u"BlkData.bin"_s);
    const QByteArray sound = ReadTestFile(path);
    QByteArray bureau = sound;
    // The offset is tied to the file format. Should the layout change, the test stops here instead
    // of altering some other byte and failing with a misleading message.
    ASSERT_EQ(bureau[10], 1) << "the flag after the format version: saved by the program on its own";
    bureau[10] = 0;
    WriteTestFile(path, bureau);
    EXPECT_EQ(exportFrom(example.ClosingFolder()), failure("Kan ej exportera från vallkor som är sparade under Qelt Ostrom"));
    // The two cuts fail at different stages: 6 bytes end before the flag at offset 10, so the file
    // is not recognised, while half the file has a good beginning and breaks off in its contents.
    // The cast gives both pairs the same type, which the list in the loop requires.
    for (const auto& [kept, text] :
         {std::pair{qsizetype(6), "Felaktig datafil."}, std::pair{sound.size() / 2, "Kan inte läsa datafilen."}}) {
        WriteTestFile(path, sound.first(kept));
        EXPECT_EQ(exportFrom(example.ClosingFolder()), failure(QString::fromUtf8(text)));
        EXPECT_EQ(ReadTestFile(path), sound.first(kept)) << "the damaged file stays as it was";
    }
    // With the first bytes back the export works, so the failures came from the file alone and
    // left no lock or other trace behind.
    WriteTestFile(path, sound);
    EXPECT_TRUE(exportFrom(example.ClosingFolder()).contains("Status='OK'"));
}

TEST_F(Automation, AnnualReportDataNeedsAReport)
{
    CAutomationApplication server(data);
    // The kind is known, or the reply would be the one for bad parameters; it fails because the
    // example has no annual report.
    EXPECT_EQ(server.Call("DoVallkorExport\t" + Request("Path=\"" + example.ClosingFolder() + "\" Export=\"ArsRedoData\"")),
              head + "<Info Path='' Status='FEL' ErrorText='Årsredovisningshandlingarna har inte skapats i detta företag ännu.'></Info>"
                     "</QELTVallkorCOM>");
}

// The program itself, started as another program would start it, one line in and one line out.
class AutomationProcess {
public:
    explicit AutomationProcess(const QString& temporary)
    {
        // The child process inherits everything but these two values. TMPDIR makes all processes
        // of a test meet in the same automation folder, and the offscreen platform lets a Qt
        // program start without a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", temporary);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(AppendPath(GetProgramFolder(), u"vallkor"), {"-Automation"});
        // EXPECT, because a fatal ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(process.waitForStarted());
    }
    ~AutomationProcess()
    {
        // Reached with the program still running when an ASSERT ended the test before End was
        // called. The wait lets the killed process finish before its QProcess goes away.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QString Call(const QString& line)
    {
        process.write(line.toUtf8() + '\n');
        // One wait may bring only part of a line, so the loop goes on until a whole one is there.
        // The 60 seconds apply to each wait and not to the sum. A timeout or an ended program
        // gives a text that matches no expected reply, so the test fails instead of hanging.
        while (!process.canReadLine())
            if (!process.waitForReadyRead(60000))
                return "(no reply)";
        // The declared encoding is not acted on: the reply is UTF-8.
        return QString::fromUtf8(process.readLine()).chopped(1);
    }
    // Closing the input is how the caller says that it is done, so no Call can follow. Each Call
    // has taken its own line, and whatever is left on the output would be something that a caller
    // could mistake for a reply.
    int End()
    {
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray()) << "nothing but replies";
        return process.exitCode();
    }

    QProcess process;
};

// A folder of that name that is no folder of the user's own (here a link) cannot be the private one: the reply names it, rather than
// saying that another program holds the program.
TEST_F(Automation, NamesThePrivateFolderThatCannotBeMade)
{
    // The name has to be the one that the server builds, with the effective user's number at the
    // end; otherwise the link would not be in its way.
    const QString folder = temporary.Path() + QStringLiteral("vallkor-automation-%1").arg(geteuid());
    const TempFolder elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.Path(), folder));
    CAutomationApplication server(data);
    // Even the version, which needs no folder, is refused: the private folder is checked before
    // the method is carried out.
    for (const QString& call :
         {u"GetVallkorVersion"_s, "DoVallkorExport\t" + Request("Path=\"" + example.ClosingFolder() + "\" Export=\"SIE\"")})
        EXPECT_EQ(server.Call(call), head + "<Info Status='FEL' ErrorText='Den temporära katalogen &#x27;" + AppendPathWithSlash(folder) +
                                         "&#x27; kan inte skapas, eller tillhör inte användaren. Kelvo Vallkor kan inte anropas.'></Info>"
                                         "</QELTVallkorCOM>");
    // Nothing may have been written through the link into the folder that it points to.
    EXPECT_EQ(QDir(elsewhere.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(Automation, AScriptDrivesTheProgramAndASecondCallerWaits)
{
    AutomationProcess first(temporary.Path());
    // Waiting for this reply before the second program starts settles which of the two comes
    // first.
    EXPECT_EQ(first.Call("GetVallkorVersion"), head + okInfo);

    AutomationProcess second(temporary.Path());
    // The refused program does not end. It stays ready for further lines and tries again on a
    // later call, which the last part of this test relies on.
    EXPECT_EQ(second.Call("GetVallkorVersion"),
              head + "<Info Status='FEL' ErrorText='Kelvo Vallkor kan bara anropas av ett program i taget.'></Info></QELTVallkorCOM>");

    const QString folder = example.dataFolder.Path();
    EXPECT_EQ(first.Call("GetVallkorInfo\t" + Request("Path=\"" + folder + "\" RakenskapsAr=\"JA\"")), InfoReply(folder));
    const QString sie = first.Call("DoVallkorExport\t" + Request("Path=\"" + example.ClosingFolder() + "\" Export=\"SIE\""));
    EXPECT_TRUE(sie.contains("Path='") && sie.contains("/QELTVallkorComTemp0/VKRCOMSieExport.se' Status='OK'")) << sie.toStdString();
    const QString xml = first.Call("DoVallkorExport\t" + Request("Path=\"" + example.ClosingFolder() + "\" Export=\"XML\""));
    ASSERT_TRUE(xml.contains("/QELTVallkorComTemp1/VKRCOMXMLExport.xml' Status='OK'")) << xml.toStdString();
    // Split at the apostrophes, the reply gives the text up to Version= as part 0, the version as
    // 1, the text up to Path= as 2 and the path as 3. The quotes in front of Version are double
    // ones and do not count.
    const QString xmlPath = xml.section(u'\'', 3, 3);
    QFile file(xmlPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << xmlPath.toStdString();
    const QByteArray exported = file.readAll();
    EXPECT_TRUE(exported.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Export Program=\"Kelvo Vallkor\""));
    EXPECT_TRUE(exported.contains("<CompanyType>AB</CompanyType>"));
    EXPECT_TRUE(exported.contains("559999-0016"));
    // The first program must have ended before the second one asks again, since its end is what
    // frees the place.
    EXPECT_EQ(first.End(), 0);

    EXPECT_EQ(second.Call("GetVallkorVersion"), head + okInfo) << "once the first caller has let go";
    EXPECT_EQ(second.End(), 0);
}

} // namespace
namespace {
TEST_F(Automation, ExportsTheXmlFile)
{
    // The same export as in the script above, but within the test's own process, where a message
    // box would be noticed.
    CAutomationApplication server(data);
    const QString reply = server.Call("DoVallkorExport\t" + Request("Path=\"" + example.ClosingFolder() + "\" Export=\"XML\""));
    EXPECT_EQ(reply, head + "<Info Path='" + GetAutomationFolder() +
                         "QELTVallkorComTemp0/VKRCOMXMLExport.xml' Status='OK' ErrorText=''>"
                         "</Info></QELTVallkorCOM>");
    EXPECT_TRUE(User().boxes.empty()) << User().Texts().join(" | ").toStdString();
}

// Where the company's folder cannot take the files that the exports are put together from, as on a share that the user may only
// read, the caller hears which file could not be made, after the export's own words.
TEST_F(Automation, AFailedExportSaysWhy)
{
    CExchangeServerDriver library;
    // The driver is a local object and is installed by its address, so it is taken out again with
    // nullptr before the test ends. The checks in between are EXPECTs, which do not leave the
    // function and skip that step.
    InstallExchangeServer(&library);
    const QString store = AppendPath(GetParentFolder(example.ClosingFolder()), u"SIE-Lager");
    // A plain file under the name of the folder that the exports need makes creating it fail for
    // any user, even for root, whom a read-only folder would not stop.
    WriteTestFile(store, "no folder");
    CAutomationApplication server(data);
    // A line break in the message is written as &#xA;, since an XML parser would turn a bare one
    // inside an attribute into a space. The two together set off the cause from the export's own
    // words.
    for (const auto& [kind, text] : {std::pair{"XML", "Exporten misslyckades. Fil kunde ej skapas.&#xA;&#xA;Kan ej skapa &#x27;"},
                                     std::pair{"KTR", "Exporten till Kelvo Dudera misslyckades.&#xA;&#xA;Exporten misslyckades. Filerna "
                                                      "kunde ej sparas i &#x27;"}}) {
        const QString reply = server.Call("DoVallkorExport\t" +
                                          Request("Path=\"" + example.ClosingFolder() + "\" Export=\"" + QString::fromLatin1(kind) + "\""));
        EXPECT_TRUE(reply.contains("<Info Path='' Status='FEL' ErrorText='" + QString::fromUtf8(text) + AppendPathWithSlash(store)))
            << reply.toStdString();
    }
    EXPECT_EQ(ReadTestFile(store), "no folder");
    InstallExchangeServer(nullptr);
}

// Half a balance sheet, or a control balance cut short, is exported as what could be read: the caller is told which files.
TEST_F(Automation, AnExportOfADamagedClosingIsNoSuccess)
{
    CExchangeServerDriver library;
    InstallExchangeServer(&library);
    // Each kind of export is paired with one file that it reads, and the warning must name exactly
    // that file.
    for (const auto& [file, kind] : {std::pair{"Br.bin", "XML"}, std::pair{"Kb.bin", "KTR"}, std::pair{"Rr.bin", "SIE"}}) {
        const QString path = example.BinPath(QString::fromLatin1(file));
        const QByteArray sound = ReadTestFile(path);
        WriteTestFile(path, sound.first(sound.size() / 2));
        CAutomationApplication server(data);
        const QString reply = server.Call("DoVallkorExport\t" +
                                          Request("Path=\"" + example.ClosingFolder() + "\" Export=\"" + QString::fromLatin1(kind) + "\""));
        EXPECT_TRUE(reply.contains("' Status='VARNING' ErrorText='Filerna " + QString::fromLatin1(file) +
                                   " i vallkoret saknas eller kunde "
                                   "inte läsas hela och kan vara skadade."))
            << reply.toStdString();
        // Unlike a failure, a warning comes with a file: the path is filled in and the caller can
        // decide whether to use it.
        EXPECT_FALSE(reply.contains("Path=''")) << reply.toStdString();
        EXPECT_EQ(ReadTestFile(path), sound.first(sound.size() / 2)) << "the damaged file stays as it was";
        // Put back before the next round, so that only one file is damaged at a time and the list
        // in the warning stays at one name.
        WriteTestFile(path, sound);
    }
    InstallExchangeServer(nullptr);
}

TEST_F(Automation, PacksTheAuditBasisWhereTheReplySaysOrSaysItFailed)
{
    CAutomationApplication server(data);
    const QString request = "DoVallkorExport\t" + Request("Path=\"" + example.ClosingFolder() + "\" Export=\"KTR\"");
    // This is asked before a driver is installed, so the reply must name the missing module. The
    // failed call still uses up folder number 0, which is why the packed file below lies in number
    // 1.
    EXPECT_EQ(server.Call(request), head + "<Info Path='' Status='FEL' ErrorText='Exporten till Kelvo Dudera misslyckades.&#xA;&#xA;"
                                           "Programmets modul för att packa revisionsunderlaget (libdvxexchange2.so) saknas i programmets "
                                           "katalog. Installera om Kelvo Vallkor.'></Info></QELTVallkorCOM>")
        << "without the exchange server";

    CExchangeServerDriver library;
    InstallExchangeServer(&library);
    const QString packed = GetAutomationFolder() + "QELTVallkorComTemp1/VKRCOMREVExport_1.ktr";
    EXPECT_EQ(server.Call(request), head + "<Info Path='" + packed + "' Status='OK' ErrorText=''></Info></QELTVallkorCOM>");
    // Taken out before the first ASSERT, which would leave the function and could skip it.
    InstallExchangeServer(nullptr);
    QFile file(packed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The two bytes are a number with the low byte first: 0x50 + 0x42 * 256 = 80 + 16896 = 16976.
    // The length is given because the bytes are compared as data and not as a text.
    EXPECT_EQ(file.read(2), QByteArray("\x50\x42", 2)) << "an archive of audit data, type 16976";
    // Packing uses the folder SIE-Lager beside the closings as a workplace, and it must be gone
    // once the archive is made.
    EXPECT_EQ(QDir(example.CompanyFolder()).entryList({"SIE-Lager"}, QDir::Dirs), QStringList()) << "nothing is left behind";
}
} // namespace

namespace {

// A closing of 2027 with a real-estate summary finds none of its rates in the shipped file: the file goes out with them empty, and the
// reply warns with what is missing, where it said OK of a file whose rates the tax program would have taken as 0.
TEST_F(Automation, WarnsOfTheRealEstateRatesThatTheRateFileLacks)
{
    RegisterRealEstateForms();
    // The fixture leaves the closing closed, so it has to be opened before its year can be
    // changed.
    ASSERT_EQ(example.Reopen().status, ReadStatus::Opened);
    FiscalYear& year = example.books.closing.ThisYear();
    year.start = CPDate(2027, 1, 1);
    // The end of the year and the balance date move together; a balance date left in 2025 would
    // lie before the start of the year.
    year.end = year.periodEnd = CPDate(2027, 12, 31);
    example.AddAppendix(BlockKind::Blk126, 1930);
    ASSERT_TRUE(example.SaveChanges());
    ASSERT_TRUE(WriteCompanyFile(example.CompanyFolder(), {example.books.company.FtgNamn, CompanyType::LimitedCompany}));
    // The server opens the closing from disk itself, so the example must have saved its changes
    // and let go of it first, as in the fixture's constructor.
    example.ResetData();

    CExchangeServerDriver library;
    InstallExchangeServer(&library);
    CAutomationApplication server(data);
    for (const auto& [kind, file] : {std::pair{"XML", "VKRCOMXMLExport.xml"}, {"KTR", "VKRCOMREVExport_1.ktr"}}) {
        const QString reply = server.Call("DoVallkorExport\t" +
                                          Request("Path=\"" + example.ClosingFolder() + "\" Export=\"" + QString::fromLatin1(kind) + "\""));
        // The name right before the status shows that a file was still delivered. The expected
        // text stops at the first missing rate because the message goes on with others after the
        // semicolon.
        EXPECT_TRUE(reply.contains("/" + QString::fromLatin1(file) +
                                   "' Status='VARNING' ErrorText='Underlaget för fastighetsskatt och fastighetsavgift: Procentfilen "
                                   "saknar Fastighetsavgift småhus, hel för 2027;"))
            << reply.toStdString();
    }
    InstallExchangeServer(nullptr);
    EXPECT_TRUE(User().boxes.empty()) << User().Texts().join(" | ").toStdString();
}

} // namespace
