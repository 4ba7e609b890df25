/*
 * Counts, exports and prints the references that link rows of the report's notes to a
 * consolidation program. The first two tests read a small report from text and go through its
 * tables, where each document sets whether a reference belongs to the row or to the cell. Both can
 * take a table that is being edited into account before it is saved. The last test leaves the
 * report out and gives the check dialog its XML directly.
 */
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/CodePage.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/control/LinkReferenceExport.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/KopplingRefKontrollDlg.h"
#include "report/editor/RepVisitorKopplingRef.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// A document with references on row level holds one on cell level; a third table has no year columns.
constexpr auto body =
    uR"(\RUB1 "Rader" \KOPPLINGRADNIVA "Ja" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \ARINFO "A" \KOLUMN \BELOPP "" \ARINFO "F"
\RAD \KOPPLINGSREF "R1" "Kassa" "1" "2"
\RUB2 "Celler" \KOPPLINGRADNIVA "Nej" \ALT "b" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \ARINFO "A" \KOLUMN \BELOPP "" \ARINFO "F"
\RAD "Bank" "3" \KOPPLINGSRADREF "C1" "4" \KOPPLINGSRADREF "C1"
\RUB1 "Utan år" \KOPPLINGRADNIVA "Ja" \ALT "c" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP ""
\RAD \KOPPLINGSREF "R2" "Lager" "5"
)";

// The report of the body, read as the closing's own.
bool ReadBody(TestFrame& frame)
{
    const QString path = frame.example.dataFolder.Path(u"refs.bin");
    // The body has no header of its own, so the format version and the \DATAFIL line are put in
    // front before the text is encoded and written as a data file.
    WriteTestFile(path, EncodeText("\\FORMATVERSION \"1\" \\DATAFIL \"17\" \"2025\"\n" + QString::fromUtf16(body)));
    return frame.Data().GetReport().ReadData(path);
}

} // namespace

TEST(LinkReferences, AreCountedForEachYearByTheirOwnLevel)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(ReadBody(frame));
    CRepVisitorKopplingRef::Counts current, previous;
    CountLinkReferences(report, frame.Data().statements, current, previous);
    // "C1" stands on two cells of one row, but these belong to different year columns, so each
    // year counts it once. "R1" is on the row and counts for both years. "R2" is missing because
    // its table has no year column.
    EXPECT_EQ(current, (CRepVisitorKopplingRef::Counts{{"R1", 1}, {"C1", 1}}));
    EXPECT_EQ(previous, (CRepVisitorKopplingRef::Counts{{"R1", 1}, {"C1", 1}}));

    // The table being edited follows the dialog's choice of level.
    const CRepTabell* cells = report.GetDataDoc()->GetRubricAt(0)->GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    ASSERT_TRUE(cells);
    // The last argument puts this table on row level although its document says "Nej". The row
    // "Bank" has references on its cells and none on the row itself, so "C1" drops out and "R1" is
    // left.
    CountLinkReferences(report, frame.Data().statements, current, previous, cells, true);
    EXPECT_EQ(current, (CRepVisitorKopplingRef::Counts{{"R1", 1}}));
}

// The export gives each note its referenced rows; a row on cell level comes once for each referenced cell.
TEST(LinkReferences, AreExportedForTheConsolidationProgram)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(ReadBody(frame));
    // "Bank" comes as two rows, one with Saldo 3 and one with SaldoFG 4, because each cell has its
    // own reference. UnikID starts again at 0 in each note. "Lager" is exported for its reference
    // but without amounts, having no year to put them under.
    EXPECT_EQ(
        ExportTableReferences(report, frame.Data().statements, nullptr, nullptr, true),
        "<ArsRedovisningKopplingsRefNot Enhet='kr' XBRL='Nej'>"
        "<Not Namn='Rader'><NotRad UnikID='0' RadNamn='Kassa' KopplingsRef='R1' Saldo='1' SaldoFG='2' IsSumma='0' IsDelSumma='0'/></Not>"
        "<Not Namn='Celler'><NotRad UnikID='0' RadNamn='Bank' KopplingsRef='C1' Saldo='3' IsSumma='0' IsDelSumma='0'/>"
        "<NotRad UnikID='1' RadNamn='Bank' KopplingsRef='C1' SaldoFG='4' IsSumma='0' IsDelSumma='0'/></Not>"
        "<Not Namn='Utan år'><NotRad UnikID='0' RadNamn='Lager' KopplingsRef='R2' IsSumma='0' IsDelSumma='0'/></Not>"
        "</ArsRedovisningKopplingsRefNot>");

    // The table being edited is exported as the dialog holds it.
    CRepTabell& table = *report.GetDataDoc()->GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    // The change is made in a copy, as in a dialog that has not been closed with OK. The export
    // gets both tables: the original tells which one to replace, the copy what to write in its
    // place.
    CRepTabell edited(table);
    edited.GetRow(0)->linkReference = QStringLiteral("R9");
    EXPECT_TRUE(ExportTableReferences(report, frame.Data().statements, &table, &edited, true).contains(u"KopplingsRef='R9'"));
    // Exporting the copy must leave the report's own table as it was.
    EXPECT_EQ(table.GetRow(0)->linkReference, "R1");
    EXPECT_EQ(LinkReferenceUnitText(AmountUnit::Tkr), "Tkr");
    EXPECT_EQ(LinkReferenceUnitText(AmountUnit::ThousandEuro), "T Euro");
}

TEST(LinkReferences, PrintOnlyTheNotesWithAReferenceAndAllTheirRows)
{
    TestFrame frame;
    CKopplingRefKontrollDlg check(frame.GetBooks().closing);
    // The first note has one reference among three rows and must be printed whole. The second has
    // none and must be left out. The amount "x" is no number and is expected as "#".
    check.XmlText = QStringLiteral(
        "<Export><ArsRedovisningKopplingsRefNot Enhet='kr' XBRL='Nej'>"
        "<Not Namn='Not 3  Inventarier'><NotRad RadNamn='Ingående' KopplingsRef='' Saldo='1234567' IsSumma='0' IsDelSumma='0'/>"
        "<NotRad RadNamn='Inköp' KopplingsRef='' Saldo='x' IsSumma='true' IsDelSumma='0'/>"
        "<NotRad RadNamn='Utgående' KopplingsRef='INV1' Saldo='1234567' SaldoFG='' IsSumma='1' IsDelSumma='0'/></Not>"
        "<Not Namn='Not 4  Utan referens'><NotRad RadNamn='Rad' KopplingsRef='' Saldo='5' IsSumma='0' IsDelSumma='0'/></Not>"
        "</ArsRedovisningKopplingsRefNot></Export>");
    QStringList lines;
    for (const QStringList& page : PrintedLines(check, 1))
        lines << page;
    // The pages are joined, so the test does not depend on where they break. Hard spaces become
    // plain ones, which lets "1 234 567" be written with ordinary spaces below.
    const QString printed = lines.join(u'\n').replace(QChar(0xA0), u' ');
    EXPECT_TRUE(printed.contains(u"Kontroll av kopplingsreferenser"));
    EXPECT_TRUE(printed.contains(u"Enhet: kr"));
    EXPECT_TRUE(printed.contains(u"Not 3  Inventarier"));
    EXPECT_TRUE(printed.contains(u"Ingående | 1 234 567")) << "a row without a reference, grouped";
    EXPECT_TRUE(printed.contains(u"Inköp | #"));
    EXPECT_TRUE(printed.contains(u"Utgående | INV1 | 1 234 567"));
    EXPECT_FALSE(printed.contains(u"Utan referens"));

    // The answer is given in advance, since printing from text that is not XML brings up a
    // message.
    User().Answer(1);
    check.XmlText = QStringLiteral("inget XML");
    PrintedLines(check, 1);
    EXPECT_EQ(User().LastText(), "Felaktig Kelvo Vallkors fil");
}
