/*
 * Checks the XML document that gathers the tax file, the SIE file and the group export files.
 * Those files come first: the tests run ExportTaxProgramFile and WriteGroupExportFiles, and only
 * then BuildXmlExport, which returns the text, or WriteXmlExport, which saves it. A test that
 * changes balances must therefore export again before it builds. The last test compares a whole
 * written file with a stored one, byte for byte.
 */
#include "exchange/exports/XmlExport.h"
#include "Util/PUtil/files/Base64.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/exports/ExportCommands.h"
#include "exchange/exports/ExportFiles.h"
#include "exchange/exports/GroupExport.h"
#include "exchange/exports/TaxProgramExport.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class XmlExport : public testing::Test {
protected:
    XmlExport()
    {
        // A fixed clock gives a known creation date, the Skapad='2026-03-02' expected below.
        Clock::Fix(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        data.books.company.KundTyp = CompanyType::LimitedCompany;
        // EXPECT and not ASSERT, since a fatal assertion returns from its function with a value
        // and cannot be used in a constructor.
        EXPECT_TRUE(ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, TaxSieFile::Balances));
        EXPECT_TRUE(WriteGroupExportFiles(data));
    }

    ExampleClosing data;
};

TEST_F(XmlExport, EnvelopeHoldsTheSectionsInOrder)
{
    // Set after the files were written, and still seen in the document as Enhet="kkr".
    data.books.closing.amountUnit = AmountUnit::Kkr;
    const QString xml = BuildXmlExport(data, XmlExportVariant::OtherPrograms);
    const QString version = GetProgramVersionString(u"FileVersion");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Export Program=\"Kelvo Vallkor\" Version='" + version +
                               "' Skapad='2026-03-02' TaxAr='2026' BeskAr='2025' ArTyp=''><CompanyType>AB</CompanyType>\r\n<SIE "))
        << xml.left(300);
    QStringList order;
    for (const char* element : {"<SIE ", "<Skatt>", "<BalansR>", "<ResultatR>", "<ResultatRFunk>",
                                "<ArsRedovisningKopplingsRefNot Enhet=\"kkr\" XBRL=\"Nej\">", "<Files>", "</Export>"}) {
        EXPECT_EQ(xml.count(QString::fromLatin1(element)), 1) << element;
        // Positions are compared as texts, so they are padded with zeros to nine digits: 000000950
        // sorts before 000001200, while 950 would sort after 1200.
        order << QString::number(xml.indexOf(QString::fromLatin1(element))).rightJustified(9, u'0');
    }
    EXPECT_TRUE(std::ranges::is_sorted(order)) << order.join(' ').toStdString();
    EXPECT_TRUE(xml.endsWith("</Files></Export>"));
    EXPECT_EQ(xml.count("\n"), 1) << "only after CompanyType";
    // A file that could not be read would have given the user a message, so this also shows that
    // each part found its file.
    EXPECT_TRUE(User().Texts().isEmpty()) << User().Texts().join('\n').toStdString();
}

// The example's tax accounts (the shipped chart's 2.49) hold 126 010 of computed tax and 32 605 of payroll tax on pensions against the
// F-tax paid: with 170 000 paid they are together a receivable of 11 385, which the tax return reports among the other receivables
// (2.21) as the balance sheet does; with the 120 000 paid they stay a liability.
TEST_F(XmlExport, SendsANetTaxReceivableAmongTheReceivables)
{
    // Takes the code from the account's element: what follows sru1=' up to the next quotation
    // mark. An account that is not in the document gives an empty text, which matches no expected
    // code.
    const auto sruOf = [](const QString& xml, int account) {
        const qsizetype at = xml.indexOf(QString("<Account accountId='%1'").arg(account));
        return at < 0 ? QString() : xml.mid(at).section(u"sru1='"_s, 1).section(u'\'', 0, 0);
    };
    // The computed and payroll tax are 158 615 together. With 120 000 paid, 38 615 is still owed
    // and the code is 7368; with 170 000 paid, 11 385 is to be had back and the code is 7261.
    for (const auto& [paid, code] : {std::pair(120'000, "7368"), {170'000, "7261"}}) {
        data.books.accounts.FindAccount(2518)->BOKSALDO = CNum2(paid);
        data.books.accounts.InvalidateResults();
        // The codes in the document come from the SIE file, so it must be written again after the
        // balance changes.
        ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, TaxSieFile::Balances));
        const QString xml = BuildXmlExport(data, XmlExportVariant::OtherPrograms);
        // All three accounts change code together: their net decides, not the balance of each one.
        EXPECT_EQ(sruOf(xml, 2512), code) << paid;
        EXPECT_EQ(sruOf(xml, 2514), code) << paid;
        EXPECT_EQ(sruOf(xml, 2518), code) << paid;
        EXPECT_EQ(sruOf(xml, 2440), "7365") << "other liabilities stay";
    }
}

// The example's only trade payable, 2440 (the shipped chart's 2.45), paid 3 200 beyond what is owed is a receivable, which the
// tax return reports among the other receivables (2.21) as the balance sheet does; the tax accounts, still a liability, stay.
TEST_F(XmlExport, SendsASupplierPaidTooMuchAmongTheReceivables)
{
    const auto sruOf = [](const QString& xml, int account) {
        const qsizetype at = xml.indexOf(QString("<Account accountId='%1'").arg(account));
        return at < 0 ? QString() : xml.mid(at).section(u"sru1='"_s, 1).section(u'\'', 0, 0);
    };
    // A positive balance is a debit, so on this liability account it means that 3 200 is to be had
    // back.
    data.books.accounts.FindAccount(2440)->BOKSALDO = CNum2(3'200);
    data.books.accounts.InvalidateResults();
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, TaxSieFile::Balances));
    const QString xml = BuildXmlExport(data, XmlExportVariant::OtherPrograms);
    EXPECT_EQ(sruOf(xml, 2440), "7261");
    // Trade payables and tax accounts are judged apart; the receivable on 2440 does not move the
    // tax accounts.
    EXPECT_EQ(sruOf(xml, 2518), "7368");
}

TEST_F(XmlExport, SoleTraderHasNoTaxSectionOutsideTheAuditVariant)
{
    data.books.company.KundTyp = CompanyType::SoleTrader;
    // The fixture wrote the tax file for a limited company and it is not written again, so it is
    // the building of the document that leaves the section out.
    EXPECT_FALSE(BuildXmlExport(data, XmlExportVariant::OtherPrograms).contains("<Skatt>"));
    EXPECT_TRUE(BuildXmlExport(data, XmlExportVariant::Audit).contains("<Skatt>"));
    // A company without a type gets no element for it, not an empty one.
    data.books.company.KundTyp = CompanyType::None;
    EXPECT_FALSE(BuildXmlExport(data, XmlExportVariant::Audit).contains("<CompanyType>"));
}

TEST_F(XmlExport, FilesCarryTheSieFileWhenThereAreVouchers)
{
    const QString xml = BuildXmlExport(data, XmlExportVariant::Audit);
    ASSERT_TRUE(data.books.closing.HasImportedVouchers());
    const QByteArray sie = ReadTestFile(GetTaxExportSieFilePath(data));
    // The bytes of the file go in as they are on disk, in Base64, so its character set needs no
    // conversion to that of the document.
    EXPECT_TRUE(xml.endsWith("<Files><SieFile Content='" + QString::fromLatin1(Base64Encode(sie)) + "'/></Files></Export>"));
    data.books.importedVouchers.RemoveAll();
    // The SIE file is still on disk; without imported vouchers it is left out all the same.
    EXPECT_TRUE(BuildXmlExport(data, XmlExportVariant::Audit).endsWith("<Files></Files></Export>"));
}

TEST_F(XmlExport, WrittenOnlyWhereTheUserChose)
{
    const QString proposed = GetXmlExportFileName(data, XmlExportVariant::OtherPrograms);
    EXPECT_TRUE(proposed.endsWith("/SIE/VKR559999-0016 2025-12-31.xml")) << proposed;
    // No answer has been prepared for the file dialog, which counts as the user cancelling, and
    // nothing is written under the proposed name.
    EXPECT_EQ(WriteXmlExport(data, XmlExportVariant::OtherPrograms), XmlExportResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(proposed));

    const QString chosen = data.dataFolder.Path(u"ut.xml");
    User().Pick(chosen);
    QString written;
    ASSERT_EQ(WriteXmlExport(data, XmlExportVariant::OtherPrograms, {}, &written), XmlExportResult::Written);
    EXPECT_EQ(written, chosen);
    // Building the document again gives the same text only because the clock stands still.
    EXPECT_EQ(DecodeText(ReadTestFile(chosen)), BuildXmlExport(data, XmlExportVariant::OtherPrograms));
    EXPECT_TRUE(User().Texts().isEmpty()) << "no message when the program runs by itself";
}

TEST_F(XmlExport, FileThatCannotBeWrittenIsToldOf)
{
    // In this mode the export goes to the proposed name without asking, so no file is picked in
    // this test.
    data.books.company.startMode = StartMode::Bureau;
    // Both exports are run again, as the fixture made its files before the mode was changed.
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::OtherPrograms, TaxSieFile::Balances));
    ASSERT_TRUE(WriteGroupExportFiles(data));
    const QString target = GetXmlExportFileName(data, XmlExportVariant::Audit);
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    EXPECT_EQ(WriteXmlExport(data, XmlExportVariant::Audit), XmlExportResult::Failed);
    EXPECT_EQ(User().Texts(),
              QStringList{"Exporten misslyckades. Fil kunde ej skapas.\n\nDet finns inte tillräckligt med utrymme på disken."});
    EXPECT_FALSE(QFileInfo::exists(target));
    // A file of an earlier export stays as it was.
    SetFileFaultHook({});
    ASSERT_EQ(WriteXmlExport(data, XmlExportVariant::Audit), XmlExportResult::Written);
    const QByteArray earlier = ReadTestFile(target);
    // Changes the content, so that the comparison below can tell the earlier file from a new one.
    data.books.closing.amountUnit = AmountUnit::Kkr;
    // Lets the writing succeed and fails the step that gives the file its final name; the target
    // must still hold the earlier bytes.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Rename; });
    EXPECT_EQ(WriteXmlExport(data, XmlExportVariant::Audit), XmlExportResult::Failed);
    SetFileFaultHook({});
    EXPECT_EQ(ReadTestFile(target), earlier);

    ASSERT_EQ(WriteXmlExport(data, XmlExportVariant::OtherPrograms), XmlExportResult::Written);
    EXPECT_TRUE(User().LastText().startsWith("XML-filen '")) << "the bureau product is told where the file is";
}

// Rows of every kind that the SIE file inside the XML file carries: ordinary, added and removed, with an object list of the file's
// own, with the closing's own objects, and with a date, a text, a quantity and a signature, among the imported vouchers and the
// closing transactions both.
void AddRowsOfEveryKind(Books& books)
{
    // Builds a single row. The kind is ordinary unless given, and details not named in the braces
    // keep their defaults.
    const auto row = [](int account, const CNum2& amount, const RowDetails& details, RowKind kind = RowKind::Ordinary) {
        CTransRad made;
        made.account = account;
        made.kind = kind;
        made.SetAmount(amount);
        made.SetDetails(details);
        return made;
    };
    CTrans& imported = books.importedVouchers.AddTransaction();
    std::tie(imported.series, imported.number, imported.date, imported.text) = std::tuple("B", 7, CPDate(2025, 6, 30), "Inköp \"Ö\"");
    // The rows that count add up to zero, -100 + 80 + 20; the removed row repeats the 20 and
    // stands outside the sum. The object list is written as pairs of a dimension number and a
    // quoted object, while the third row names its cost centre and project instead.
    imported.rows = {row(1930, -100, {.objectList = "1 \"Syd\" 6 \"P 1\"", .date = {2025, 6, 30}, .text = "Räkning"}),
                     row(4010, 80, {.date = {2025, 6, 30}, .text = "Vara", .quantity = 2.5_num, .signature = "ML"}),
                     row(2640, 20, {.costCentre = "Nord", .project = "P2"}, RowKind::Added), row(2640, 20, {}, RowKind::Removed)};
    // Comes after the voucher has its series, number, date and rows, since these were filled in
    // directly.
    books.importedVouchers.BuildSortedIndex();
    CTrans& closing = books.transactions.AddTransaction(books.closing.voucherSeries);
    closing.text = "Bokslut";
    closing.rows = {row(8910, 5, {.costCentre = "Syd", .signature = "ML"}), row(2510, -5, {.date = {2025, 12, 31}, .text = "Skatt"})};
}

// The file as the program wrote it when it built the document as one text, to the byte.
TEST(XmlExportBytes, FileIsTheSameAsBefore)
{
    Clock::Fix(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ExampleClosing data;
    data.books.company.KundTyp = CompanyType::LimitedCompany;
    data.books.company.startMode = StartMode::Bureau;
    AddRowsOfEveryKind(data.books);
    // The only export here that asks for a SIE file with vouchers; with balances alone the added
    // rows would not be in it.
    ASSERT_TRUE(ExportTaxProgramFile(data, TaxExportScope::Audit, TaxSieFile::WithVouchers));
    ASSERT_TRUE(WriteGroupExportFiles(data));
    ASSERT_EQ(WriteXmlExport(data, XmlExportVariant::Audit), XmlExportResult::Written);
    QByteArray written = ReadTestFile(GetXmlExportFileName(data, XmlExportVariant::Audit));
    // The program's version is the one part that moves from build to build.
    written.replace(EncodeText(GetProgramVersionString(u"FileVersion")), "VERSION");
    EXPECT_EQ(written, ReadTestFile(SourceFolder() + "/tests/exchange/exports/fixtures/EveryRow.xml"));
}

} // namespace
