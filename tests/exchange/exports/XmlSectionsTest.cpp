/*
 * Checks the functions that turn line-based files, with keywords such as #KONTO and #SEKTION, into
 * sections of the XML document. Each test writes a small file in a temporary folder, passes its
 * path to one function and compares the complete element that comes back. A file that cannot be
 * read gives a message and an empty element, so the document keeps its form.
 */
#include "exchange/exports/XmlSections.h"
#include "Util/Platform/CodePage.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

// The fixture is itself the books, so tests add accounts directly and pass *this where the books
// are wanted.
class XmlSections : public testing::Test, public TestBooks {
protected:
    // Writes the text with each | turned into a line end, in the character set given, and returns
    // the path. The text cannot hold a | of its own.
    QString File(QStringView name, QStringView text, CodePage page = CodePage::Windows1252)
    {
        return folder.Write(name, EncodeText(text.toString().replace(u'|', QStringLiteral("\r\n")), page));
    }

    TempFolder folder;
};

TEST_F(XmlSections, SieSectionCarriesAccountsAndBothYears)
{
    company.Signatur = u"AB";
    CKonto& tax = AddAccount(2510);
    tax.BASKONTOKR = 2511;
    // A zero base account is treated differently by account: 8999 is sent with base account 0 and
    // no baseAccountIdK, while 9100 and 950 are sent with their own number in both. Account 4000
    // is in the file but not in the books, and gets 0 as 8999 does.
    AddAccount(8999).BASKONTO = 0;
    AddAccount(9100).BASKONTO = 0;
    AddAccount(950).BASKONTO = 0;
    // The SIE file is in code page 437, so the Ö and Å in the result show that it was decoded as
    // such. This year's #RAR stands first here, yet the previous year comes first in the section.
    // #RES and #UB both become closing balances, and the one for year -2 lands in the previous
    // year's element together with that for -1.
    const QString path = File(u"a.se",
                              u"#PROGRAM \"Kelvo Vallkor\" 2026.1|#GEN 20260302|#FNAMN \"Ö & Co\"|#ORGNR 559999-0016|"
                              u"#RAR 0 20250101 20251231|#RAR -1 20240101 20241231|"
                              u"#KONTO 2510 \"Skatt\"|#SRU 2510 7368|#KONTO 8999 \"Å\"|#SRU 8999 0|#KONTO 9100 X|#SRU 9100 0|"
                              u"#KONTO 950 Y|#SRU 950 0|#KONTO 4000 Z|#SRU 4000 7500|"
                              u"#IB 0 2510 -5.00|#UB 0 2510 -7.00|#RES -1 8999 3|#UB -2 9100 1|",
                              CodePage::Oem437);
    EXPECT_EQ(WriteSieSection(*this, path),
              "<SIE xmlns:xsi=\"http://www.w3.org/2000/10/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"XMLSIE_09.xsd\" SIEType='1'>"
              "<FileInfo createdBy='AB' softwareProduct='Kelvo Vallkor' softwareVersion='2026.1' createdDate='2026-03-02'/>"
              "<Company id='' name='Ö &amp; Co' organizationalnumber='559999-0016'/><Accounting><Accounts chartOfAccountsType='BAS95'>"
              "<Account accountId='2510' accountName='Skatt' sru1='7368' baseAccountId='2510' baseAccountIdK='2511'/>"
              "<Account accountId='8999' accountName='Å' sru1='0' baseAccountId='0'/>"
              "<Account accountId='9100' accountName='X' sru1='0' baseAccountId='9100' baseAccountIdK='9100'/>"
              "<Account accountId='950' accountName='Y' sru1='0' baseAccountId='950' baseAccountIdK='950'/>"
              "<Account accountId='4000' accountName='Z' sru1='7500' baseAccountId='0'/></Accounts><FinancialYears>"
              "<FinancialYear start='2024-01-01' end='2024-12-31'><ClosingBalances><ClosingBalance accountId='8999' amount='3'/>"
              "<ClosingBalance accountId='9100' amount='1'/></ClosingBalances></FinancialYear>"
              "<FinancialYear start='2025-01-01' end='2025-12-31'><OpeningBalances><OpeningBalance accountId='2510' amount='-5.00'/>"
              "</OpeningBalances><ClosingBalances><ClosingBalance accountId='2510' amount='-7.00'/></ClosingBalances></FinancialYear>"
              "</FinancialYears></Accounting></SIE>");
}

TEST_F(XmlSections, MissingFilesWarnAndLeaveEmptyElements)
{
    const QString missing = folder.Path(u"saknas.se");
    EXPECT_EQ(WriteSieSection(*this, missing), "<SIE xmlns:xsi=\"http://www.w3.org/2000/10/XMLSchema-instance\" "
                                               "xsi:noNamespaceSchemaLocation=\"XMLSIE_09.xsd\" SIEType='1'><FinancialYears>"
                                               "</FinancialYears></SIE>");
    // Property text handed in by the caller is kept even when the file is missing.
    EXPECT_EQ(WriteTaxSection(missing, "<Fastighet/>"), "<Skatt><Fastighet/></Skatt>");
    EXPECT_EQ(WriteStatementSection(u"BalansR", missing), "<BalansR></BalansR>");
    // One message for each of the three calls, with nothing merged or held back.
    EXPECT_EQ(User().Texts(), QStringList(3, "Kan inte läsa '" + missing + "'."));
}

// The tax program's mark before an appendix's own text is not part of the text.
TEST_F(XmlSections, TaxSectionGroupsAppendicesAndBlocks)
{
    // An amount before the first section lands directly under Skatt, and those inside a section in
    // its Bilaga or SruHBlk. The SIEFIL section leaves no trace, and code 9999, after the bare
    // #SLUT, does not appear.
    const QString path = File(
        u"t.xse",
        u"#PROGRAM \"Kelvo Vallkor\" 2026.1|#SRUSALDO 0 7011 1|"
        u"#SEKTION BILAGA \"Inventarier & maskiner\" 022|#SRUSALDO 0 7215 100|#SLUT X|"
        u"#SEKTION BILAGA \"#EgenBilagaText:Tidigare års outnyttjade underskott\" 015|#SLUT X|#SEKTION SRUHBLK \"Fält\"|#SRUSALDO -1 7650 -3|#SLUT X|"
        u"#SEKTION SIEFIL|#SLUT|#SRUSALDO 0 9999 9|");
    EXPECT_EQ(
        WriteTaxSection(path, {}),
        "<Skatt><SruSaldo Ar='0' SruKod='7011' Belopp='1'/><Bilagor><Bilaga Text='Inventarier &amp; maskiner' BilagaNr='022'>"
        "<SruSaldo Ar='0' SruKod='7215' Belopp='100'/></Bilaga><Bilaga Text='Tidigare års outnyttjade underskott' BilagaNr='015'></Bilaga></Bilagor>"
        "<SruHBlk Text='Fält'><SruSaldo Ar='-1' SruKod='7650' Belopp='-3'/></SruHBlk></Skatt>");
}

TEST_F(XmlSections, AttributeNamesLoseSignsAndSwedishLetters)
{
    // The # goes, the first letter becomes a capital and the rest small, and letters lose their
    // marks: #TILLÄGG gives Tillagg and #ÅÖå gives Aoa. An empty keyword gives an empty name.
    for (const auto& [keyword, name] : {std::pair{"#BELOPP", "Belopp"}, {"#TILLÄGG", "Tillagg"}, {"#ÅÖå", "Aoa"}, {"", ""}})
        EXPECT_EQ(ToXmlAttributeName(QString::fromUtf8(keyword)), QString::fromUtf8(name)) << keyword;
}

TEST_F(XmlSections, StatementRowsTakeTheirValues)
{
    // Only the text before ^^ is sent. Repeated #BELOPP lines are told apart by order: 100 is
    // Belopp, 90 BeloppFG and 80 BeloppFGFG. #TILLÄGG goes by its year instead, so -1 gives
    // TillaggFG although it stands first. The blank row has no #SLUT of its own and is still
    // numbered, and what follows #FILSLUT is not read.
    const QString path = File(u"Vkr2KonBr.bin", u"#VERSION 3|#RUBRIK \"Tillgångar^^Assets\"|#BELOPP 100|#BELOPP 90|#BELOPP 80|"
                                                u"#TILLÄGG -1 500|#TILLÄGG 0 400|#FET|#SLUT|#TOMRAD|#FILSLUT|#RUBRIK efter|");
    EXPECT_EQ(WriteStatementSection(u"BalansR", path),
              "<BalansR><Rad Nr='1' Typ='RUBRIK' Text='Tillgångar' Belopp='100' BeloppFG='90' BeloppFGFG='80' TillaggFG='500' "
              "Tillagg='400' Fet='1' /><Rad Nr='2' Typ='TOMRAD' Text='' /></BalansR>");
}

} // namespace
