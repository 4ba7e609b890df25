#include "Util/Platform/CodePage.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/RepVisitorKopplingRef.h"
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

} // namespace

TEST(LinkReferences, AreCountedForEachYearByTheirOwnLevel)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    const QString path = frame.example.dataFolder.Path(u"refs.bin");
    WriteTestFile(path, EncodeText("\\FORMATVERSION \"1\" \\DATAFIL \"17\" \"2025\"\n" + QString::fromUtf16(body)));
    ASSERT_TRUE(report.ReadData(path));
    CRepVisitorKopplingRef::Counts current, previous;
    CountLinkReferences(report, frame.Data().statements, current, previous);
    EXPECT_EQ(current, (CRepVisitorKopplingRef::Counts{{"R1", 1}, {"C1", 1}}));
    EXPECT_EQ(previous, (CRepVisitorKopplingRef::Counts{{"R1", 1}, {"C1", 1}}));

    // The table being edited follows the dialog's choice of level.
    const CRepTabell* cells = report.GetDataDoc()->GetRubricAt(0)->GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    ASSERT_TRUE(cells);
    CountLinkReferences(report, frame.Data().statements, current, previous, cells, true);
    EXPECT_EQ(current, (CRepVisitorKopplingRef::Counts{{"R1", 1}}));
}
