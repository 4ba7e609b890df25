/*
 * Feeds asset registers in XML to CXMLReader, from fixture files, from strings built here and from
 * one text saved in five encodings, and checks what it hands out. Init loads the source,
 * CheckFiscalYear holds the document's years against the closing's, and the asset and tax report
 * nodes for a year are then passed on to CImportValues and CSkatteAvskrivning, which turn them
 * into fields. Where a document is refused, a ScriptedUser declared before the reader collects the
 * messages, so that the test can check the wording as well as the result.
 */
#include "exchange/assets/XMLReader.h"
#include "closing/model/ClosingSettings.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

FiscalYear Year(QStringView start, QStringView end, QStringView balanceDate)
{
    FiscalYear year;
    year.start = CPDate(start.toString());
    year.end = CPDate(end.toString());
    year.periodEnd = CPDate(balanceDate.toString());
    return year;
}

// In both years the balance date is the last day of the year, so a document with a value date
// inside the year, such as 2021-06-30, differs from it.
const FiscalYear year2021 = Year(u"2021-01-01", u"2021-12-31", u"2021-12-31");
const FiscalYear year2025 = Year(u"2025-01-01", u"2025-12-31", u"2025-12-31");

QString Fixture()
{
    return SourceFolder() + "/tests/exchange/assets/fixtures/Register2021.zra";
}

// The arguments stand in the order of use, not of the placeholders: the attributes fill %1 and the
// year elements %2. Both go into one arg call, so a percent sign in the first text is not taken
// for a placeholder.
QString Document(QStringView yearElements, QStringView companyAttributes = u"")
{
    return QStringLiteral("<ROOT><RETURTYP>TILLGÅNGSDATA</RETURTYP><FÖRETAG %1>%2</FÖRETAG></ROOT>").arg(companyAttributes, yearElements);
}

} // namespace

TEST(AssetRegisterFile, ReadsTheAssetsOfTheClosingsYearWithTheirAccounts)
{
    CXMLReader reader;
    ASSERT_TRUE(reader.Init(Fixture()));
    EXPECT_EQ(reader.GetMarkerText(), "TILLGÅNGSDATA");
    EXPECT_TRUE(reader.CheckFiscalYear(year2021));

    const XmlNode first = reader.GetFirstAsset(year2021);
    const CImportValues lathe(first);
    EXPECT_EQ(lathe.assetNumber, "101");
    EXPECT_EQ(lathe.depreciationType, "Rak"); // the older attribute when the newer is empty
    EXPECT_EQ(lathe.acquisitionPrice, "120000.00");
    EXPECT_EQ(lathe.appendixCode, "022.D");
    // The later account of a role wins, whatever its case; a long number keeps its first four digits; no digits give 0.
    EXPECT_EQ(lathe.accounts[CImportValues::Asset], 1220);
    EXPECT_EQ(lathe.accounts[CImportValues::AccumulatedDepreciation], 1219);
    EXPECT_EQ(lathe.accounts[CImportValues::DepreciationCost], 0);
    EXPECT_EQ(lathe.accounts[CImportValues::CapitalGain], 0); // "-5" is dropped

    // GetNextAsset starts from the node it is given and keeps no position in the reader, so the
    // node of the lathe has to be kept. Two steps from it lead past the car, the last asset of the
    // year, to a null node.
    const CImportValues car(CXMLReader::GetNextAsset(first));
    EXPECT_EQ(car.status, "AVYTTRAD");
    EXPECT_EQ(car.salesPrice, "80000.00");
    EXPECT_FALSE(CXMLReader::GetNextAsset(CXMLReader::GetNextAsset(first)));

    CSkatteAvskrivning patents(CSkatteAvskrivning::Type::Patents);
    patents.Read(reader.GetFirstTaxReport(year2021));
    EXPECT_TRUE(patents.IsPresent());
    EXPECT_EQ(patents.GetDisplayName(), "'Skattemässiga avskrivningar patent'");
    EXPECT_EQ(patents.summedResidualValue, ""); // no main rule
    EXPECT_TRUE(patents.years[0].present);
    // A slot that is not present says nothing about the later ones: slot 1 is absent here while
    // slot 3 has a percentage.
    EXPECT_EQ(patents.years[0].residualValue, "4000");
    EXPECT_FALSE(patents.years[1].present);
    EXPECT_EQ(patents.years[3].percent, "20");
}

TEST(AssetRegisterFile, RefusesAnotherFiscalYearOrValueDate)
{
    ScriptedUser user;
    // A null message marks a document that is accepted. In the first case the second year would
    // match, but the first one decides. An empty value date counts as none given, unlike
    // 2021-06-30, which is refused.
    const struct {
        QString document;
        const char* message; // the start of it
    } cases[] = {
        {Document(
             u"<RÄKENSKAPSÅR ÅRETSSTART=\"2020-01-01\" ÅRETSSLUT=\"2020-12-31\"/><RÄKENSKAPSÅR ÅRETSSTART=\"2021-01-01\" ÅRETSSLUT=\"2021-12-31\"/>"),
         "Importen gick inte att genomföra eftersom räkenskapsåren skiljer sig mellan Kelvo Vedivezodovadu (2020-01-01 - 2020-12-31) och Kelvo "
         "Vallkor (2021-01-01 - 2021-12-31)."},
        {Document(u""), "Inläsning av räkenskapsår från Kelvo Vedivezodovadu misslyckades. Importen avbryts."},
        {Document(u"<RÄKENSKAPSÅR ÅRETSSTART=\"2021-01-01\" ÅRETSSLUT=\"2021-12-31\"/>", u"TILLGÅNGSVÄRDETILLOCHMED=\"2021-06-30\""),
         "Filen innehåller vallkorsdata som har ett annat slutdatum (2021-06-30) än det datum/delårs-datum (2021-12-31)"},
        {Document(u"<RÄKENSKAPSÅR ÅRETSSTART=\"2021-01-01\" ÅRETSSLUT=\"2021-12-31\"/>", u"TILLGÅNGSVÄRDETILLOCHMED=\"\""), nullptr},
    };
    for (const auto& [document, message] : cases) {
        // With true, Init takes the XML text itself; without it, Init takes a path.
        CXMLReader reader(true);
        ASSERT_TRUE(reader.Init(document));
        EXPECT_EQ(reader.CheckFiscalYear(year2021), message == nullptr) << document;
        if (message) {
            // The texts pile up over the cases, so only the last one belongs to this document. The
            // list must not be empty when constLast is called.
            ASSERT_FALSE(user.Texts().isEmpty()) << document;
            EXPECT_TRUE(user.Texts().constLast().startsWith(QString::fromUtf8(message))) << user.Texts().constLast();
        }
    }
}

TEST(AssetRegisterFile, StopsAtTheRegistersWarningAndFindsNoCompanyAfterADeclaration)
{
    ScriptedUser user;
    CXMLReader warned(true);
    // The warning element counts by being there, even with its attribute empty: the year does hold
    // an asset, but none is handed out.
    ASSERT_TRUE(warned.Init(Document(u"<VARNINGVALLKORSBILAGA VARNINGVALLKORSBILAGA=\"\"/>"
                                     u"<RÄKENSKAPSÅR ÅRETSSTART=\"2021-01-01\" ÅRETSSLUT=\"2021-12-31\"><TILLGÅNG/></RÄKENSKAPSÅR>")));
    EXPECT_FALSE(warned.GetFirstAsset(year2021));
    EXPECT_EQ(user.Texts(), QStringList{"Fel i importen. Det finns tillgångar i Kelvo Sendra som saknar vallkorsbilaga."});

    CXMLReader declared(true);
    // Init accepts the declaration, so its success does not mean that the company or the marker
    // text can be found.
    ASSERT_TRUE(declared.Init(u"<?xml version=\"1.0\"?>"_s + Document(u"<RÄKENSKAPSÅR/>")));
    EXPECT_FALSE(declared.GetCompanyNode());
    EXPECT_EQ(declared.GetMarkerText(), "");

    CXMLReader broken(true);
    // Here the elements are never closed, and Init itself fails. The message quotes the source it
    // was given, which for text is the document.
    EXPECT_FALSE(broken.Init(u"<ROOT><FÖRETAG>"_s));
    EXPECT_TRUE(user.Texts().constLast().startsWith("Vid läsning av <ROOT><FÖRETAG>. Felkod -4"));
}

// A file saved by another program may be in any encoding that XML allows; a byte-order mark names it.
TEST(AssetRegisterFile, ReadsTheFileInEachEncodingThatItMayBeSavedIn)
{
    ScriptedUser user;
    QFile example(SourceFolder() + "/tests/exchange/assets/fixtures/Bjorkangen2025.zra");
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(example.readAll());
    // The encoder returns a lazy result that is only converted when it becomes a QByteArray, which
    // has to happen while the encoder still exists. Latin1 can stand in for Windows-1252 because
    // the two differ only in the bytes 0x80 to 0x9F, which the Swedish letters do not use.
    const auto encoded = [&](QStringConverter::Encoding encoding, bool mark) {
        QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder(text));
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"UTF-8", encoded(QStringConverter::Utf8, false)},
                 {"UTF-8 with a mark", encoded(QStringConverter::Utf8, true)},
                 {"Windows-1252", encoded(QStringConverter::Latin1, false)},
                 {"UTF-16LE", encoded(QStringConverter::Utf16LE, true)},
                 {"UTF-16BE", encoded(QStringConverter::Utf16BE, true)}};
    const QTemporaryDir folder;
    for (const auto& [name, bytes] : cases) {
        const QString path = folder.filePath(u"Bjorkangen2025.ZRA"_s);
        QFile file(path);
        // Each case writes to the same path, so Truncate must clear the last one: the Windows-1252
        // bytes are fewer than the UTF-8 ones before them. The flush brings a failed write to
        // light here rather than as a puzzling parse error.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush());
        file.close();
        CXMLReader reader;
        ASSERT_TRUE(reader.Init(path)) << name << ": " << user.Texts().join(u'|').toStdString();
        EXPECT_EQ(reader.GetMarkerText(), "TILLGÅNGSDATA") << name;
        EXPECT_TRUE(reader.CheckFiscalYear(year2025)) << name;
        // The name holds a letter outside ASCII, so a wrongly chosen encoding shows here even if
        // the markup was read.
        EXPECT_EQ(CImportValues(reader.GetFirstAsset(year2025)).name, "Verkstadsbänk") << name;
    }
    EXPECT_EQ(user.Texts(), QStringList()) << user.Texts().join(u'|').toStdString();
}
