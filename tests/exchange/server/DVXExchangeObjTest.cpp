#include "exchange/server/DVXExchangeObj.h"
#include "Util/PUtil/archive/PBackup.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"
#include "exchange/server/SendRec.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class ExchangeServer : public testing::Test {
protected:
    void Write(QStringView relative, const QByteArray& bytes = "innehåll")
    {
        QDir().mkpath(GetFolderOfPath(from.Path(relative)));
        ASSERT_TRUE(WriteFileSafely(from.Path(relative), bytes));
    }
    qint32 SendClosing(const QString& folder, const QString& customer, const QString& orgNumber, bool companyVersion)
    {
        return server.SendVallkor(folder, customer, "Bolaget AB", orgNumber, "1", "2014", false, outbox.Path(), &savedIn, companyVersion);
    }
    qint32 ReceiveClosing(const QString& path, const QString& expectedOrgNumber, bool companyVersion)
    {
        User().Pick(path);
        return server.ReceiveVallkor(to.Path(), &customer, &name, &orgNumber, &type, &closing, outbox.Path(), &savedIn, expectedOrgNumber,
                                     "4711", companyVersion);
    }

    ScriptedUser& user = User();
    DVXExchangeHost host{.prompter = &user, .files = &user, .progress = &user};
    CDVXExchangeObj server{host};
    TempFolder from, to, outbox;
    QString savedIn, customer, name, orgNumber, type, closing = "oförändrad";
};

TEST_F(ExchangeServer, AClosingGoesFromOneLayoutToTheOther)
{
    // Under the bureau product the closing lies in "Vallkor"; the file is named by the customer number.
    Write(u"Vallkor/2014/a.txt", "a");
    Write(u"Vallkor/2014/bin/b.bin", "b");
    Write(u"Vallkor/2013/gammal.txt");
    User().Pick(outbox.Path(u"4711_2014.KTB"));
    ASSERT_EQ(SendClosing(from.Path(), "4711", "556677-8899", false), ExchangeOk) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(User().fileRequests.at(0).fileName, "4711_2014");
    ASSERT_TRUE(QFile::exists(outbox.Path(u"4711_2014.KTB")));

    User().Answer(u"Ja");
    ASSERT_EQ(ReceiveClosing(outbox.Path(u"4711_2014.KTB"), {}, true), ExchangeOk) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(to.Read(u"556677-8899/2014/a.txt"), "a") << "the company version unpacks into the folder of the number";
    EXPECT_EQ(to.Read(u"556677-8899/2014/bin/b.bin"), "b");
    EXPECT_FALSE(QFile::exists(to.Path(u"556677-8899/2013/gammal.txt")));
    EXPECT_EQ(std::tuple(name, orgNumber, type, closing, customer),
              std::tuple(u"Bolaget AB"_s, u"556677-8899"_s, u"1"_s, u"2014"_s, QString()));

    // And back: the company version's file lands under "Vallkor" of a bureau's data folder.
    User().Pick(outbox.Path(u"556677-8899_2014.KTB"));
    ASSERT_EQ(SendClosing(to.Path(u"556677-8899/"), {}, "556677-8899", true), ExchangeOk);
    User().Answer(u"Ja");
    ASSERT_EQ(ReceiveClosing(outbox.Path(u"556677-8899_2014.KTB"), "556677-8899", false), ExchangeOk);
    EXPECT_EQ(to.Read(u"Vallkor/2014/a.txt"), "a");
}

// A group closing lies in "Koncern" under the bureau product, and straight in the company's folder in the company version; it is
// asked for as a group closing, and lands beside the company's closings without touching one of the same name.
TEST_F(ExchangeServer, AGroupClosingGoesFromOneLayoutToTheOther)
{
    Write(u"Koncern/2014/bin/KonData.bin", "koncern");
    Write(u"Vallkor/2014/a.txt", "moderbolagets vallkor");
    User().Pick(outbox.Path(u"4711_2014.KTK"));
    ASSERT_EQ(server.SendKoncern(from.Path(), "4711", "Moder AB", "556677-8899", "1", "2014", false, outbox.Path(), &savedIn, false),
              ExchangeOk)
        << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(User().LastText(), "Filen '4711_2014.KTK' innehållande koncernvallkoret '2014' är nu klar för att skickas iväg.");

    const TempFolder bureau;
    QDir().mkpath(bureau.Path(u"Vallkor/2014"));
    ASSERT_TRUE(WriteFileSafely(bureau.Path(u"Vallkor/2014/a.txt"), "mottagarens vallkor"));
    User().boxes.clear();
    User().Answer(u"Ja");
    User().Pick(outbox.Path(u"4711_2014.KTK"));
    ASSERT_EQ(
        server.ReceiveKoncern(bureau.Path(), &customer, &name, &orgNumber, &type, &closing, {}, &savedIn, "556677-8899", "4711", false),
        ExchangeOk)
        << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(User().Texts(),
              (QStringList{u"Vill du ta emot koncernvallkoret '2014' för Moder AB (556677-8899)?"_s, u"Filen är nu mottagen."_s}));
    EXPECT_EQ(bureau.Read(u"Koncern/2014/bin/KonData.bin"), "koncern");
    EXPECT_EQ(bureau.Read(u"Vallkor/2014/a.txt"), "mottagarens vallkor") << "a closing of the same name is no part of the group's";
    EXPECT_EQ(std::tuple(name, orgNumber, closing, customer), std::tuple(u"Moder AB"_s, u"556677-8899"_s, u"2014"_s, u"4711"_s));

    // The company version packs the group closing from its own folder and unpacks it into the folder of the number.
    User().Pick(outbox.Path(u"556677-8899_2014.KTK"));
    ASSERT_EQ(
        server.SendKoncern(bureau.Path(u"Koncern/"), {}, "Moder AB", "556677-8899", "1", "2014", false, outbox.Path(), &savedIn, true),
        ExchangeOk);
    User().Answer(u"Ja");
    User().Pick(outbox.Path(u"556677-8899_2014.KTK"));
    ASSERT_EQ(server.ReceiveKoncern(to.Path(), &customer, &name, &orgNumber, &type, &closing, {}, &savedIn, {}, "4711", true), ExchangeOk)
        << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(to.Read(u"556677-8899/2014/bin/KonData.bin"), "koncern");
    EXPECT_EQ(customer, QString()) << "the company version has no customer number";

    // A closing's file is no group closing.
    Write(u"Vallkor/2015/a.txt");
    User().Pick(outbox.Path(u"4711_2015.KTB"));
    ASSERT_EQ(server.SendVallkor(from.Path(), "4711", "Moder AB", "556677-8899", "1", "2015", false, outbox.Path(), &savedIn, false),
              ExchangeOk);
    ASSERT_TRUE(QFile::copy(outbox.Path(u"4711_2015.KTB"), outbox.Path(u"4711_2015.KTK")));
    User().boxes.clear();
    User().Pick(outbox.Path(u"4711_2015.KTK"));
    EXPECT_EQ(
        server.ReceiveKoncern(bureau.Path(), &customer, &name, &orgNumber, &type, &closing, {}, &savedIn, "556677-8899", "4711", false),
        ExchangeAbort);
    EXPECT_EQ(User().Texts(), QStringList{u"Filen är av fel typ och kan ej användas för att ta emot uppgifter."_s});
    EXPECT_FALSE(QFile::exists(bureau.Path(u"Koncern/2015")));
}

TEST_F(ExchangeServer, RefusesAFileOfAnotherCompanyOrKind)
{
    Write(u"2014/a.txt"_s);
    User().Pick(outbox.Path(u"1_2014.KTB"));
    ASSERT_EQ(SendClosing(from.Path(), {}, "556677-8899", true), ExchangeOk);
    EXPECT_EQ(ReceiveClosing(outbox.Path(u"1_2014.KTB"), "559999-0016", false), ExchangeAbort);
    EXPECT_EQ(
        User().LastText(),
        "Detta vallkor med organisationsnummer '556677-8899' tillhör inte detta företag '559999-0016'. Det kan därför inte tas emot.");
    EXPECT_EQ(closing, "oförändrad") << "out texts are written only on success";
    EXPECT_EQ(QDir(to.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // A group closing is no closing, whatever its name says.
    Write(u"2014/b.txt");
    User().Pick(outbox.Path(u"2_2014.KTK"));
    ASSERT_EQ(server.SendKoncern(from.Path(), {}, "Bolaget AB", "556677-8899", "1", "2014", false, outbox.Path(), &savedIn, true),
              ExchangeOk);
    ASSERT_TRUE(QFile::copy(outbox.Path(u"2_2014.KTK"), outbox.Path(u"2_2014.KTB")));
    User().boxes.clear();
    EXPECT_EQ(ReceiveClosing(outbox.Path(u"2_2014.KTB"), {}, true), ExchangeAbort);
    EXPECT_EQ(User().Texts(), QStringList{"Filen är av fel typ och kan ej användas för att ta emot uppgifter."});
}

// The organisation number of the file's description: one is needed; a valid one gets its standard form, and any other text is compared
// and handed back as it stands.
TEST_F(ExchangeServer, TakesTheOrganisationNumberFromTheFileAsItIs)
{
    const struct {
        const char* sent;
        const char* expected; // the receiving company's, under the bureau product
        bool refused;
        const char* received; // the number handed back, or the refusal
    } cases[] = {
        {"", "556677-8899", true, "Filen kan inte tas emot eftersom den saknar organisationsnummer."},
        {"5566778899", "556677-8899", false, "556677-8899"},
        {"Bolag 12", "Bolag 12", false, "Bolag 12"},
        {"Bolag 12", "556677-8899", true,
         "Detta vallkor med organisationsnummer 'Bolag 12' tillhör inte detta företag '556677-8899'. Det kan därför inte tas emot."},
    };
    Write(u"Vallkor/2014/a.txt", "a");
    for (const auto& [sent, expected, refused, received] : cases) {
        SCOPED_TRACE(sent);
        const TempFolder receiver;
        User().Pick(outbox.Path(u"4711_2014.KTB"));
        ASSERT_EQ(SendClosing(from.Path(), "4711", QString::fromUtf8(sent), false), ExchangeOk);
        User().boxes.clear();
        if (!refused)
            User().Answer(u"Ja");
        User().Pick(outbox.Path(u"4711_2014.KTB"));
        orgNumber = u"oförändrat"_s;
        EXPECT_EQ(server.ReceiveVallkor(receiver.Path(), &customer, &name, &orgNumber, &type, &closing, {}, &savedIn,
                                        QString::fromUtf8(expected), "4711", false),
                  refused ? ExchangeAbort : ExchangeOk)
            << User().Texts().join(" | ").toStdString();
        if (refused) {
            EXPECT_EQ(User().Texts(), QStringList{QString::fromUtf8(received)});
            EXPECT_EQ(receiver.Files(), QStringList());
        } else {
            EXPECT_EQ(orgNumber, QString::fromUtf8(received));
            EXPECT_EQ(receiver.Read(u"Vallkor/2014/a.txt"), "a");
        }
    }
}

TEST_F(ExchangeServer, RefusesNamesFromTheFileThatAreNoPlainFolderAndSendsNothingEmpty)
{
    Write(u"2014/a.txt"_s);
    User().Pick(outbox.Path(u"x_2014.KTB"));
    ASSERT_EQ(server.SendVallkor(from.Path(), {}, "Bolaget AB", "..", "1", "2014", false, outbox.Path(), &savedIn, true), ExchangeOk);
    EXPECT_EQ(ReceiveClosing(outbox.Path(u"x_2014.KTB"), {}, true), ExchangeAbort);
    EXPECT_EQ(User().LastText(), "Filen är av fel typ och kan ej användas för att ta emot uppgifter.");
    EXPECT_EQ(QDir(to.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    User().Pick(outbox.Path(u"y_2015.KTB"));
    EXPECT_EQ(server.SendVallkor(from.Path(), {}, "Bolaget AB", "556677-8899", "1", "2015", false, outbox.Path(), &savedIn, true),
              ExchangeAbort);
    EXPECT_TRUE(User().LastText().startsWith("Det finns inga filer att skicka i ")) << User().LastText().toStdString();
    EXPECT_FALSE(QFile::exists(outbox.Path(u"y_2015.KTB")));
}

// A send that the user stops in the progress window tells that it stops, and of no write error, and leaves no file.
TEST_F(ExchangeServer, ASendStoppedByTheUserIsNoWriteError)
{
    Write(u"Vallkor/2014/a.txt", QByteArray(300000, 'a'));
    User().Pick(outbox.Path(u"4711_2014.KTB"));
    User().CancelProgressAfter(1);
    EXPECT_EQ(SendClosing(from.Path(), "4711", "556677-8899", false), ExchangeAbort);
    EXPECT_EQ(User().Texts(), QStringList{u"Säkerhetskopieringen avbryts."_s});
    EXPECT_FALSE(QFile::exists(outbox.Path(u"4711_2014.KTB")));
}

TEST_F(ExchangeServer, ItsWindowsBearTheHeaderItWasGivenEvenAfterTheObjectIsGone)
{
    Write(u"2014/a.txt"_s);
    {
        CDVXExchangeObj first(host);
        EXPECT_EQ(first.SetHeaderText(u"Byrån AB - Vallkor"_s), ExchangeOk);
    }
    User().Pick(outbox.Path(u"1_2014.KTB"));
    ASSERT_EQ(SendClosing(from.Path(), {}, "556677-8899", true), ExchangeOk);
    ASSERT_FALSE(User().progressCaptions.isEmpty());
    EXPECT_EQ(User().progressCaptions.last(), "Byrån AB - Vallkor");

    server.SetHeaderText({});
    EXPECT_EQ(ReceiveClosing(outbox.Path(u"1_2014.KTB"), "559999-0016", false), ExchangeAbort);
    ASSERT_FALSE(User().boxes.empty());
    EXPECT_EQ(User().boxes.back().caption, QString()) << "an empty header gives an empty caption";
    SetWindowCaption({});
    EXPECT_EQ(WindowCaption(), ApplicationTitle());
}

// A closing's exchange file as another program could make it: the closing "2014" of the sender's layout, and beside it `extra`, each
// stored under the name the pair gives; a name that no folder can hold comes in over a placeholder of the same length.
QString CraftedClosingFile(const TempFolder& from, const QString& path, bool companyVersion,
                           const std::vector<std::pair<QString, QByteArray>>& extra, QStringView extraSubmodule)
{
    const QString closing = companyVersion ? u"2014"_s : u"Vallkor/2014"_s;
    from.Write(closing + u"/a.txt"_s, "ny");
    from.Write(closing + u"/link/evil.txt"_s, "fient");
    CSendRec sender(CSendRec::Mode::SendToFolder, u"4711"_s, false, true);
    sender.closingName = u"2014"_s;
    User().Pick(path);
    EXPECT_TRUE(sender.PrepareTarget());
    sender.AddModule(u"Bolaget AB\t556677-8899\t2014", from.Path());
    sender.AddSubmodule(u"VK");
    sender.AddFiles(QString(closing).replace(u'/', u'\\') + u"\\*.*"_s);
    if (!extraSubmodule.isEmpty())
        sender.AddSubmodule(extraSubmodule);
    std::vector<std::pair<QByteArray, QByteArray>> patches;
    for (const auto& [written, stored] : extra) {
        from.Write(written, "fient");
        sender.AddFiles(QString(written).replace(u'/', u'\\'));
        patches.emplace_back(written.toUtf8().replace('/', '\\'), stored);
    }
    EXPECT_TRUE(sender.Run(from.Path()));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    for (const auto& [written, stored] : patches) {
        EXPECT_EQ(written.size(), stored.size());
        bytes.replace(written, stored);
    }
    file.seek(0);
    file.write(bytes);
    return path;
}

TEST_F(ExchangeServer, AReceivedClosingWritesOnlyTheClosingItNamesAllOrNothing)
{
    const struct {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> extra;
        const char* extraSubmodule = "";
    } cases[] = {
        {"another closing, bureau layout", {{"Vallkor/2013/bin/BlkData.bin", "Vallkor\\2013\\bin\\BlkData.bin"}}},
        {"another closing, company layout", {{"2013/bin/BlkData.bin", "2013\\bin\\BlkData.bin"}}},
        {"the company file", {{"BOLAG.BIN", "BOLAG.BIN"}}},
        {"the layout's word with a W, which a comparison of texts takes for a V", {{"Xallkor/2014/evil.txt", "Wallkor\\2014\\evil.txt"}}},
        {"a name that leads out", {{"aaaaaaevil.txt", "..\\..\\evil.txt"}}},
        {"a name that leads out of the closing inside it",
         {{"Xallkor/2014/xxxxxxxxxxxxxxxxevil.txt", "Vallkor\\2014\\..\\..\\BOLAG.BIN\\evil.txt"}}},
        {"another closing in other letters", {{"xallkor/2013/bin/evil.txt", "vallkor\\2013\\bin\\evil.txt"}}},
        {"forward slashes out", {{"2014aaaaaaaaaevil.txt", "2014/../../x/evil.txt"}}},
        {"an absolute name", {{"aaaaaevil.txt", "/tmp/evil.txt"}}},
        {"a drive letter", {{"aaaevil.txt", "C:\\evil.txt"}}},
        {"a link in the closing", {}},
        {"the company file in a second submodule", {{"BOLAG.BIN", "BOLAG.BIN"}}, "XX"},
        {"another closing in a group closing submodule", {{"2013/bin/BlkData.bin", "2013\\bin\\BlkData.bin"}}, "K_"},
    };
    // The crafted files lie in one folder for every case: the dialog that chooses one remembers its folder and makes it again before it
    // opens, as for a user whose folder is gone, so that a folder of each case would come back after the case.
    const TempFolder files;
    for (const bool companyVersion : {false, true}) {
        for (const auto& example : cases) {
            SCOPED_TRACE(std::string(example.what) + (companyVersion ? ", company version" : ", bureau version"));
            const TempFolder sender, receiver, outside;
            const QString company = companyVersion ? u"556677-8899/"_s : QString();
            const QString closings = companyVersion ? company : u"Vallkor/"_s;
            receiver.Write(closings + u"2013/bin/BlkData.bin"_s, "gammal");
            receiver.Write(company + u"BOLAG.BIN"_s, "bolag");
            receiver.Write(closings + u"2014/a.txt"_s, "före");
            // Only where it is the attack: a member through a link would refuse the file whatever else it held.
            if (example.extra.empty())
                QFile::link(outside.Path(), receiver.Path(closings + u"2014/link"_s));
            // Both layouts are sent to both: the receiver's layout is what matters.
            const QString file =
                CraftedClosingFile(sender, files.Path(u"4711_2014.KTB"_s), example.extra.empty() ? companyVersion : !companyVersion,
                                   example.extra, QString::fromLatin1(example.extraSubmodule));
            User().boxes.clear();
            User().Answer(u"Ja"_s).Answer(u"Ja"_s);
            User().Pick(file);
            EXPECT_EQ(server.ReceiveVallkor(receiver.Path(), &customer, &name, &orgNumber, &type, &closing, {}, &savedIn,
                                            companyVersion ? QString() : u"556677-8899"_s, "4711", companyVersion),
                      ExchangeAbort)
                << User().Texts().join(" | ").toStdString();
            EXPECT_FALSE(User().Texts().contains(u"Filen är nu mottagen."_s)) << User().Texts().join(" | ").toStdString();
            EXPECT_EQ(receiver.Read(closings + u"2013/bin/BlkData.bin"_s), "gammal");
            EXPECT_EQ(receiver.Read(company + u"BOLAG.BIN"_s), "bolag");
            EXPECT_EQ(receiver.Read(closings + u"2014/a.txt"_s), "före") << "nothing of the named closing is written either";
            EXPECT_EQ(outside.Files(), QStringList());
            EXPECT_FALSE(QFile::exists(u"/tmp/evil.txt"_s));
            EXPECT_EQ(receiver.Files().filter(u"evil"), QStringList());
            QFile::remove(file);
        }
    }
}

TEST_F(ExchangeServer, PacksDescribesAndUnpacksAuditData)
{
    Write(u"SIE-Lager/Vkr2Rev2025.xse", "basis");
    Write(u"SIE-Lager/VKR559999-0016 2025-12-31.xml", "xml");
    Write(u"SIE-Lager/LinkedDoc/avtal.pdf", "pdf");
    // Found by the masks of the folder above too: packed once.
    Write(u"SIE-Lager/LinkedDoc/Vkr2Rev2024.pdf", "bilaga");
    Write(u"SIE-Lager/annat.txt", "lämnas");
    Write(u"DVXData/Transfer/RAKAR.DBF");
    QString packedIn;
    ASSERT_EQ(server.SendRevisionUtanDVX("4711", "Bolaget AB", "556677-8899", "20250101-20251231", from.Path(), false, {}, &packedIn, false,
                                         false),
              ExchangeOk);
    EXPECT_EQ(packedIn, from.Path(u"SIE-Lager/"));
    const QString file = from.Path(u"SIE-Lager/4711_1.KTR");
    EXPECT_EQ(User().Texts(),
              QStringList{"Filen '4711_1.KTR' innehållande revisionsunderlaget för räkenskapsåret '20250101-20251231' är nu klar för att "
                          "skickas iväg."});
    EXPECT_FALSE(QFile::exists(from.Path(u"DVXData/Transfer"))) << "the transfer folder is removed";

    QString kundNr, rakAr;
    ASSERT_EQ(server.GetRevisionInfo(file, &orgNumber, &kundNr, &name, &rakAr), ExchangeOk);
    EXPECT_EQ(std::tuple(orgNumber, kundNr, name, rakAr), std::tuple(u"556677-8899"_s, u"4711"_s, u"Bolaget AB"_s, u"20250101-20251231"_s));
    ASSERT_TRUE(QFile::copy(file, outbox.Path(u"abc.KTR")));
    EXPECT_EQ(server.GetRevisionInfo(outbox.Path(u"abc.KTR"), &orgNumber, &kundNr, &name, &rakAr), ExchangeAbort);
    EXPECT_TRUE(User().LastText().startsWith("Filen '" + outbox.Path(u"abc.KTR") + "' kan ej användas för att ta emot uppgifter."));

    QDir().mkpath(to.Path(u"DVXData/Transfer"));
    ASSERT_TRUE(WriteFileSafely(to.Path(u"DVXData/Transfer/RAKAR.DBF"), "x"));
    EXPECT_EQ(server.ReceiveRevision(file, to.Path()), ExchangeOk);
    EXPECT_EQ(to.Read(u"SIE-Lager/Vkr2Rev2025.xse"), "basis");
    EXPECT_EQ(to.Read(u"SIE-Lager/LinkedDoc/avtal.pdf"), "pdf");
    EXPECT_EQ(to.Read(u"SIE-Lager/LinkedDoc/Vkr2Rev2024.pdf"), "bilaga");
    EXPECT_EQ(to.Read(u"SIE-Lager/VKR559999-0016 2025-12-31.xml"), "xml");
    EXPECT_FALSE(QFile::exists(to.Path(u"SIE-Lager/annat.txt")));
    EXPECT_EQ(User().LastText(), "Komponenten 'DVXData.Komponent.2' är inte installerad.");
    EXPECT_FALSE(QFile::exists(to.Path(u"DVXData/Transfer")));

    // Received again, "Nej" to replacing: nothing is received, and the caller hears so.
    User().Answer(u"Nej");
    EXPECT_EQ(server.ReceiveRevision(file, to.Path()), ExchangeAbort);
    EXPECT_EQ(to.Read(u"SIE-Lager/Vkr2Rev2025.xse"), "basis");
}

// The folder is reported as it is spelt on the disk, where the files are.
TEST_F(ExchangeServer, ReportsTheAuditFolderAsItIsOnTheDisk)
{
    Write(u"sie-lager/Vkr2Rev2025.xse", "basis");
    QString packedIn;
    ASSERT_EQ(server.SendRevisionUtanDVX("4711", "Bolaget AB", "556677-8899", "20250101-20251231", from.Path(), false, {}, &packedIn, false,
                                         false),
              ExchangeOk);
    EXPECT_EQ(packedIn, from.Path(u"sie-lager/"));
    EXPECT_TRUE(QFile::exists(packedIn + "4711_1.KTR"));
}

// An empty or cut audit file, whose folder holds no volume that reads: it is refused once, not looked through again without end.
TEST_F(ExchangeServer, ADamagedAuditFileIsRefusedAtOnce)
{
    Write(u"SIE-Lager/Vkr2Rev2025.xse", "basis");
    QString packedIn;
    ASSERT_EQ(server.SendRevisionUtanDVX("4711", "Bolaget AB", "556677-8899", "20250101-20251231", from.Path(), false, {}, &packedIn, false,
                                         false),
              ExchangeOk);
    const QByteArray sound = from.Read(u"SIE-Lager/4711_1.KTR");
    for (const qsizetype length : {qsizetype(0), qsizetype(8), sound.size() / 2}) {
        SCOPED_TRACE(length);
        const QString file = outbox.Write(u"4711_1.KTR", sound.first(length));
        User().boxes.clear();
        QString kundNr, rakAr;
        EXPECT_EQ(server.GetRevisionInfo(file, &orgNumber, &kundNr, &name, &rakAr), ExchangeAbort);
        EXPECT_LE(User().boxes.size(), 3u) << User().Texts().join(" | ").toStdString();
        User().boxes.clear();
        EXPECT_EQ(server.ReceiveRevision(file, to.Path()), ExchangeAbort);
        EXPECT_LE(User().boxes.size(), 3u) << User().Texts().join(" | ").toStdString();
        EXPECT_EQ(to.Files(), QStringList());
    }
}

TEST_F(ExchangeServer, EmbeddedAuditDataGoesWhereTheCallerSaysWithoutAWord)
{
    Write(u"SIE-Lager/Vkr2Rev2025.bin", "sidor");
    QString packedIn;
    ASSERT_EQ(server.SendRevisionUtanDVX({}, "Bolaget AB", "556677-8899", "20250101-20251231", from.Path(), false, outbox.Path(), &packedIn,
                                         true, true),
              ExchangeOk);
    EXPECT_EQ(packedIn, outbox.Path());
    EXPECT_TRUE(QFile::exists(outbox.Path(u"556677-8899_1.KTR")));
    EXPECT_TRUE(User().boxes.empty());
}

} // namespace

// A closing received over one of the same name is the sender's: a data file of the closing that the file lacked, such as the annual
// report of an earlier state, goes; the user's documents stay.
TEST_F(ExchangeServer, AClosingReceivedOverAnotherKeepsNoneOfItsDataFiles)
{
    Write(u"Vallkor/2014/bin/BlkData.bin", "ny");
    User().Pick(outbox.Path(u"4711_2014.KTB"));
    ASSERT_EQ(SendClosing(from.Path(), "4711", "556677-8899", false), ExchangeOk);
    QDir().mkpath(to.Path(u"Vallkor/2014/bin"));
    ASSERT_TRUE(WriteFileSafely(to.Path(u"Vallkor/2014/bin/BlkData.bin"), "gammal"));
    ASSERT_TRUE(WriteFileSafely(to.Path(u"Vallkor/2014/bin/ArDok.bin"), "en äldre årsredovisning"));
    ASSERT_TRUE(WriteFileSafely(to.Path(u"Vallkor/2014/Brev.txt"), "kundens brev"));
    User().Answer(u"Ja").Answer(u"Ja");
    ASSERT_EQ(ReceiveClosing(outbox.Path(u"4711_2014.KTB"), "556677-8899", false), ExchangeOk) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(to.Read(u"Vallkor/2014/bin/BlkData.bin"), "ny");
    EXPECT_FALSE(QFile::exists(to.Path(u"Vallkor/2014/bin/ArDok.bin")));
    EXPECT_EQ(to.Read(u"Vallkor/2014/Brev.txt"), "kundens brev");
}

// A closing that a program holds open, here or at another desk, would be written over by that program's next save: it is received
// only once it is closed, and stays as it was meanwhile.
TEST_F(ExchangeServer, AClosingOpenElsewhereIsNotReceivedOverIt)
{
    Write(u"2014/bin/BlkData.bin", "avsändarens");
    Write(u"2014/VkLock.dat", "avsändarens lås");
    User().Pick(outbox.Path(u"1_2014.KTB"));
    ASSERT_EQ(SendClosing(from.Path(), {}, "556677-8899", true), ExchangeOk);
    QDir().mkpath(to.Path(u"556677-8899/2014/bin"));
    ASSERT_TRUE(WriteFileSafely(to.Path(u"556677-8899/2014/bin/BlkData.bin"), "öppet"));
    ASSERT_TRUE(WriteFileSafely(to.Path(u"556677-8899/2014/VkLock.dat"), "mottagarens lås"));
    FileLock open;
    ASSERT_EQ(open.TryLock(to.Path(u"556677-8899/2014/VkLock.dat")), FileLock::Result::Locked);

    User().boxes.clear();
    EXPECT_EQ(ReceiveClosing(outbox.Path(u"1_2014.KTB"), {}, true), ExchangeAbort);
    ASSERT_EQ(User().Texts().size(), 1) << User().Texts().join(" | ").toStdString();
    EXPECT_TRUE(
        User().LastText().startsWith("Vallkoret '2014' för Bolaget AB (556677-8899) kan inte tas emot nu, eftersom det är öppet i "))
        << User().LastText().toStdString();
    EXPECT_EQ(to.Read(u"556677-8899/2014/bin/BlkData.bin"), "öppet");

    open.Unlock();
    User().boxes.clear();
    User().Answer(u"Ja").Answer(u"Ja");
    EXPECT_EQ(ReceiveClosing(outbox.Path(u"1_2014.KTB"), {}, true), ExchangeOk) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(to.Read(u"556677-8899/2014/bin/BlkData.bin"), "avsändarens");
    // The sender's lock file would have taken the place of the one that the receiver's programs lock.
    EXPECT_EQ(to.Read(u"556677-8899/2014/VkLock.dat"), "mottagarens lås");
}

// A closing mailed again finds the copy of its last send, which the mail program was given, in the program's own folder: it is
// replaced without a question about that folder, and a "Nej" could not ask the same again and again.
TEST_F(ExchangeServer, AClosingMailedAgainReplacesItsLastCopyWithoutAQuestion)
{
    Write(u"Vallkor/2014/a.txt", "a");
    const QString mailFolder = AppendPathWithSlash(GetTempFolder(), u"VKTMP2");
    QDir().mkpath(mailFolder);
    ASSERT_TRUE(WriteFileSafely(mailFolder + u"4711_2014.KTB"_s, "the copy of the last send"));
    EXPECT_EQ(server.SendVallkor(from.Path(), "4711", "Bolaget AB", "556677-8899", "1", "2014", true, {}, &savedIn, false), ExchangeOk);
    EXPECT_TRUE(User().Texts().filter(u"finns redan").isEmpty()) << User().Texts().join(" | ").toStdString();
}

namespace {

// A disk with no room, for as long as it lives.
struct FullDisk : DiskSpace {
    FullDisk() : before(InstallDiskSpace(this)) {}
    ~FullDisk() override { InstallDiskSpace(before); }
    Q_DISABLE_COPY_MOVE(FullDisk)
    qint64 FreeSpace(const QString&) override { return 10; }
    DiskSpace* before;
};

} // namespace

// The audit basis goes to the company's "SIE-Lager" without a question; where that disk has no room, the user is asked, as for any
// archive, and "Avbryt" ends the packing, where it tried the same folder for ever.
TEST_F(ExchangeServer, AuditDataOnAFullDiskAsksAndEnds)
{
    Write(u"SIE-Lager/Vkr2Rev2025.xse", "basis");
    const FullDisk disk;
    User().AlwaysAnswer(u"Utrymme saknas", u"Avbryt");
    QString packedIn;
    EXPECT_EQ(server.SendRevisionUtanDVX("4711", "Bolaget AB", "556677-8899", "2025", from.Path(), false, {}, &packedIn, false, false),
              ExchangeAbort);
    EXPECT_EQ(User().Texts().filter(u"Utrymme saknas").size(), 1) << User().Texts().join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(from.Path(u"SIE-Lager/4711_1.KTR")));
}
