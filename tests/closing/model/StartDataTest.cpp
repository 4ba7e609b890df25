/*
 * Covers a start from another product, which passes a switch on the command line and leaves a
 * start file in the client's folder. The switch is cut from the line, its token is compared with
 * the one in the file, and the file's keys fill a CKHAppData record. The fixture keeps the folder,
 * the command line and the record for a whole test, so repeated starts build on what the record
 * already holds. A successful start consumes the file, which must then be written again or
 * restored before the next one.
 */
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "closing/model/KHAppData.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

class StartData : public testing::Test {
protected:
    StartResult Start(const QString& moreKeys, StartRead occasion = StartRead::AtStartUp, const QString& token = "T1")
    {
        // The file's token is fixed at T1, so a test gets a mismatch by passing another token. The
        // extra keys belong to the Klient section until they open one of their own.
        folder.Write(u"Mina klienter/@Param.ini", EncodeText("[Klient]\r\nStartParam=T1\r\nKlientExe=k.exe\r\nKundNr=17\r\n" + moreKeys));
        return StartWith(token, occasion);
    }
    StartResult StartWith(const QString& token, StartRead occasion = StartRead::AtStartUp)
    {
        // The folder name holds a blank and must be quoted. The two blanks before the switch check
        // that none is left at the end of the remaining line.
        commandLine = "bokslut  -k " + token + " \"" + folder.Path(u"Mina klienter/") + '"';
        return record.ReadStartData(commandLine, occasion);
    }

    TempFolder folder;
    QString commandLine;
    CKHAppData record;
};

} // namespace

TEST(StartSwitch, IsAWholeArgumentOutsideQuotes)
{
    // The switch counts only as a word of its own outside quotes, in either letter case, and takes
    // the rest of the line with it. The -k inside "anna-karin" is thus left alone both before and
    // after a real switch.
    const struct {
        QString line, rest, switchPart;
    } cases[] = {{"-k t d", "", "-k t d"},
                 {"a -K t d", "a", "-K t d"},
                 {"/data/anna-karin", "/data/anna-karin", ""},
                 {"\"a -k b\"", "\"a -k b\"", ""},
                 {"anna-karin -k t /anna-karin/", "anna-karin", "-k t /anna-karin/"}};
    for (const auto& expected : cases) {
        QString line = expected.line;
        QString switchPart;
        EXPECT_EQ(SplitStartSwitch(line, switchPart), !expected.switchPart.isEmpty()) << expected.line;
        EXPECT_EQ(line, expected.rest);
        EXPECT_EQ(switchPart, expected.switchPart);
    }
}

TEST_F(StartData, WithoutASwitchTheProgramIsStandalone)
{
    EXPECT_EQ(record.ReadStartData(commandLine), StartResult::Started);
    EXPECT_TRUE(record.IsStandalone());
    EXPECT_TRUE(IsExistingFolder(record.DataFolder));
    // No start file has been consumed, so there is none to put back.
    EXPECT_FALSE(record.RestoreStartFile());

    // These name a folder without a start file, no folder, no token and a missing folder. Each is
    // a copy, because ReadStartData cuts the switch out of the string that it is given.
    for (QString faulty : {"-K t /d/", "-k t", "-k  /d/", "-k t /missing/"})
        EXPECT_EQ(record.ReadStartData(faulty), StartResult::NoStartData);
}

TEST_F(StartData, IsReadConsumedAndPutBack)
{
    // The file has no key for this field, so the value must survive the read.
    record.KvinnorFg = u"7";
    ASSERT_EQ(Start("Namn=Åkeriet\r\nKundTyp=h\r\nLasSkriv=v\r\nNominelltA=12.5\r\nKlient=BrantelConnect\r\nAdress=" + QString(250, u'x') +
                    "\r\n[Byra]\r\nGUID=g\r\n"),
              StartResult::Started);
    EXPECT_EQ(commandLine, "bokslut");
    EXPECT_EQ((QStringList{record.PrintedName, record.Produktnamn, record.NominelltA, record.KvinnorFg, record.GUID}).join('|'),
              "Åkeriet|Qelt Ostrom|12,5|7|g");
    EXPECT_EQ(std::tie(record.KundTyp, record.startMode, record.LasSkriv),
              std::tuple(CompanyType::Partnership, StartMode::ConnectedBureau, true));
    // The address of 250 characters is cut to 199.
    EXPECT_EQ(record.Adress.size(), 199);
    EXPECT_TRUE(folder.Files().isEmpty());

    ASSERT_TRUE(record.RestoreStartFile());
    // The record keeps the switch that was cut from the command line, so the restored file can
    // start a second record.
    commandLine = record.StartSwitch;
    CKHAppData again;
    EXPECT_EQ(again.ReadStartData(commandLine), StartResult::Started);
    EXPECT_EQ(again.FtgNamn, "Åkeriet");
}

TEST_F(StartData, IsRefusedForAWrongTokenOrAPrivatePerson)
{
    // Tokens are compared with regard to case, so t1 does not match T1.
    EXPECT_EQ(Start({}, StartRead::AtStartUp, "t1"), StartResult::NoStartData);
    EXPECT_FALSE(record.LasSkriv);

    User().Answer(1);
    EXPECT_EQ(Start("KundTyp=p\r\nProduktnamn=Navet\r\n"), StartResult::Refused);
    EXPECT_TRUE(User().LastText().startsWith("Du har i Navet valt företagsform; Privatperson."));
    // A refused start leaves the file in place.
    EXPECT_EQ(folder.Files().size(), 1);
}

TEST_F(StartData, KeepsTheUsersMarksWhenTheBoardIsReadAgain)
{
    // The text ends in an open key, so each start below completes it with another role for the
    // last person. Person 1 has no task and person 2 no section, which leaves two of the four
    // announced.
    const QString board = "AntalStyrelse=4\r\n[Styrelse 1]\r\nFornamn=Utan\r\nVD=0\r\n[Styrelse 3]\r\nFornamn=Eva\r\nvVD=1\r\n"
                          "[Styrelse 4]\r\nFornamn=Bo\r\nPersonNr=850312-1231\r\nStyrelseuppdrag=";
    Start(board + "AUKT. REV");
    ASSERT_EQ(record.Board.GetCount(), 2);
    EXPECT_TRUE(record.Board.GetAt(0)->HasFlag(BoardTask::DeputyManagingDirector));
    // These two marks are set as the user would set them; the start file does not hold them.
    record.Board.FindByRole(BoardRole::AuthorisedAuditor)->principalAuditor = 1;
    record.Board.GetAt(1)->certificateSigner = 1;

    // The new role is still an auditor's, so the mark as principal auditor is carried over. A
    // deputy auditor loses it but goes on signing the certificate.
    Start(board + "Godk. rev.", StartRead::Again);
    EXPECT_TRUE(record.Board.FindByFlag(BoardTask::PrincipalAuditor));
    Start(board + "Rev. supp.", StartRead::Again);
    EXPECT_FALSE(record.Board.FindByFlag(BoardTask::PrincipalAuditor));
    EXPECT_TRUE(record.Board.FindCertificateSigner());
    // A read at start-up, unlike a repeated one, begins without the user's marks.
    Start(board + "Rev. supp.");
    EXPECT_FALSE(record.Board.FindCertificateSigner());
}

TEST_F(StartData, TheLineFileFillsTheRecordButPermitsNoStart)
{
    Start("OrgNr=5599990016\r\nFtgNamn=Åkeriet\r\nManFg=4\r\nAntalStyrelse=2\r\nBokforingDir=d\r\n");
    ASSERT_TRUE(record.WriteLegacyStartFile("T2"));
    // In this file a value is known by its line alone, so fields without a value must still take
    // up their empty lines. The organisation number gets its hyphen when written.
    EXPECT_EQ(folder.Read(u"Mina klienter/@Param.Dat"), "T2\r\nk.exe\r\n\r\n17\r\n559999-0016\r\n\r\n\xC5keriet" +
                                                            QByteArray("\r\n").repeated(23) + "4\r\n2" + QByteArray("\r\n").repeated(27) +
                                                            "R\r\n\r\nd\r\n");
    // With an empty record, what is found below can come only from the line file.
    record = {};
    // The values are read and the file is consumed although the result denies the start.
    EXPECT_EQ(StartWith("T2"), StartResult::NoStartData);
    EXPECT_EQ(record.PrintedName + record.OrgNr.ToText() + record.ManFg, "Åkeriet559999-00164");
    EXPECT_TRUE(folder.Files().isEmpty());
}

// The start file does not say who signs: the annual report's signature lines are those of the people whom the program ticks as the
// role and the tasks are chosen, where the board that the bureau product handed over signed nothing.
TEST_F(StartData, TheBoardSignsTheAnnualReportByItsRolesAndTasks)
{
    Start(
        "AntalStyrelse=6\r\n[Styrelse 1]\r\nFornamn=Ordf\r\nStyrelseuppdrag=Styrelseordf.\r\n[Styrelse 2]\r\nFornamn=Supp\r\n"
        "Styrelseuppdrag=Styrelsesuppleant\r\n[Styrelse 3]\r\nFornamn=Vd\r\nVD=1\r\n[Styrelse 4]\r\nFornamn=Rev\r\nStyrelseuppdrag=Godk. rev.\r\n"
        "[Styrelse 5]\r\nFornamn=Konsult\r\nStyrelseuppdrag=Redovisningskonsult\r\n[Styrelse 6]\r\nFornamn=Tecknare\r\nFirmatecknare=1\r\n");
    QStringList signing;
    for (const CStyrelseKontakt& contact : record.Board.All())
        signing << contact.firstName + '=' + QString::number(contact.signsAnnualReport.GetValue());
    // The chairman, the managing director and the approved auditor are ticked; the deputy, the
    // consultant and the person who may sign for the company are not.
    EXPECT_EQ(signing, QStringList({"Ordf=1", "Supp=0", "Vd=1", "Rev=1", "Konsult=0", "Tecknare=0"}));
    QStringList signers;
    for (const SignerLine& line : record.Board.GetBoardSignatoryLines())
        signers << line.firstName;
    // The auditor is ticked too but does not belong among the board's own lines.
    EXPECT_EQ(signers, QStringList({"Ordf", "Vd"}));
}
