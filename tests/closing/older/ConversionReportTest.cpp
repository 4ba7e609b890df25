/*
 * Tests what the user is told, and what is changed, when a closing or an annual report of an
 * earlier format version is converted. One fixture adds appendices to an example closing, passes a
 * file version to the listing functions and compares the returned lines word for word. It swaps
 * classes in the block registry for as long as a test runs, so its constructor and destructor
 * belong together. The other fixture parses a small report with four notes, runs
 * UpdateReportFromVersion on it and reads headings, widths and cells back. The version numbers are
 * mostly chosen on either side of a limit, so that a limit moved by one shows.
 */
#include "closing/older/ConversionReport.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/Paths.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/CheckList.h"
#include "closing/older/OleConversion.h"
#include "closing/older/ReportVersionUpdates.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"

namespace {

using enum BlockKind;

// Adds nothing to CBlkData2 but its constructors. Registered for the kinds under test, it lets
// them be created without the form classes that normally belong to them.
class AnyForm : public CBlkData2 {
public:
    using CBlkData2::CBlkData2;
};

class ConversionReport : public testing::Test {
protected:
    // The members are initialized before this body runs, so data is constructed while the former
    // classes are still registered. Appendices that a test adds come after the swap.
    ConversionReport()
    {
        // The former factory must be read before RegisterBlockClass replaces it. The kinds have to
        // be in the registry already, since the result of FindBlockKind is used directly.
        for (const BlockKind kind : kinds) {
            former.push_back(FindBlockKind(kind)->blockClass);
            RegisterBlockClass<AnyForm>(kind);
        }
    }
    // Puts the former factories back, so that tests run later in the same process do not get
    // AnyForm for these kinds.
    ~ConversionReport() override
    {
        for (std::size_t index = 0; index < std::size(kinds); ++index)
            SetBlockKind(kinds[index], former[index]);
    }
    // The line of an appendix in the report.
    static QString Line(const CBlkData2& block)
    {
        // Has to match the wording of the report to the letter: the number, a blank and the title,
        // with single quotes around both.
        return "'" + block.GetAppendixNumberText() + " " + block.Text(HeaderCell::Title).GetText() + "'";
    }
    // Starts from an empty list at each call, so versions can be compared within one test. The
    // function has to return true even when it lists nothing, as for version 51.
    QStringList NewLayouts(int version) const
    {
        QStringList report;
        EXPECT_TRUE(ListAppendicesWithNewLayout(report, data, version));
        return report;
    }
    QStringList MinorChanges(int version) const
    {
        QStringList report;
        EXPECT_TRUE(ListAppendicesWithMinorChanges(report, data, version));
        return report;
    }

    // former holds the factories in this same order, which is what lets the destructor pair them
    // by index.
    static constexpr BlockKind kinds[] = {Blk021, Blk022, Blk060, OleAppendix};
    std::vector<BlockFactory> former;
    ExampleClosing data;
};

// Stands as the first line of a report that lists something. When no appendix qualifies the
// heading is left out too, and the report is empty.
const QString newLayoutHeading = "Följande bilagor finns att skapa med ny layout. Läs mer under Hjälpen till bilagan, F1:";
const QString minorChangesHeading =
    "Följande bilagor bör kontrolleras eftersom vissa mindre förändringar har genomförts. Läs mer under F1:";

} // namespace

// Two limits are pinned down here. The plain 022 is listed for version 40 but not for 41, while
// the 021 is still listed for 41 and gone at 51. The lines follow the order in which the
// appendices were added.
TEST_F(ConversionReport, ListsTheAppendicesWhoseFormsChangedSinceTheFilesVersion)
{
    const CBlkData2& machines = data.AddAppendix(Blk021, 1220, "Maskiner");
    CBlkData2& lettered = data.AddAppendix(Blk022, 1220, "Byggnader");
    // Makes this 022 differ from the plain one by its number text alone; kind, account and way of
    // creation are the same.
    lettered.Text(HeaderCell::AppendixNumber) = QStringLiteral("022.A");
    const CBlkData2& plain = data.AddAppendix(Blk022, 1220, "Mark");

    EXPECT_EQ(NewLayouts(40), QStringList({newLayoutHeading, Line(machines), Line(plain)})) << "only the 022 without a letter";
    EXPECT_EQ(NewLayouts(41), QStringList({newLayoutHeading, Line(machines)}));
    EXPECT_EQ(NewLayouts(51), QStringList());
    EXPECT_EQ(MinorChanges(43), QStringList({minorChangesHeading, Line(machines)})) << "an appendix may stand in both lists";
    EXPECT_EQ(MinorChanges(currentFormatVersion), QStringList());
}

// The cases cross two version limits with the end of the year. Version 106 lists the appendix even
// for 2012, version 107 drops 2012 but keeps a year ending 2013-01-31, and version 130 no longer
// lists it for 2014, which 129 still does.
TEST_F(ConversionReport, ListsTheTaxLossAppendixOfTheYearsFromFebruary2013)
{
    const CBlkData2& loss = data.AddAppendix(Blk060, 1220, "Underskott");
    const struct {
        int version;
        QString yearEnd;
        bool listed;
    } cases[] = {{106, "2012-12-31", true},
                 {107, "2012-12-31", false},
                 {107, "2013-01-31", true},
                 {129, "2014-12-31", true},
                 {130, "2014-12-31", false}};
    for (const auto& [version, yearEnd, listed] : cases) {
        // The same appendix and closing serve all the cases, so the date must be set anew before
        // each call.
        data.books.closing.ThisYear().end.SetText(yearEnd);
        EXPECT_EQ(MinorChanges(version), listed ? QStringList({minorChangesHeading, Line(loss)}) : QStringList()) << version << yearEnd;
    }
}

TEST_F(ConversionReport, NamesTheEmbeddedAppendicesThatStayAsTheyWere)
{
    // Has to exist before the conversion runs, since the dialogs are read from it instead of being
    // shown.
    const FakePrintHost host;
    ConvertOleBilagor(data);
    EXPECT_TRUE(host.textDialogs.empty()) << "nothing to tell";
    // The folder is expected even though there was no appendix to convert.
    EXPECT_EQ(GetPathStatus(data.BinPath(u"LinkedDoc")), PathStatus::Folder);

    const CBlkData2& embedded = data.AddAppendix(OleAppendix, 1220, "Hyresavtal");
    // Noted before the conversion, so that the lookup at the end proves both that the number is
    // unchanged and that the block is still the same object, not a copy.
    const int number = embedded.GetAppendixNumber();
    ConvertOleBilagor(data);
    ASSERT_EQ(host.textDialogs.size(), 1u);
    EXPECT_EQ(host.textDialogs[0].printTitle, "Konvertering av bilagor@n");
    EXPECT_TRUE(host.textDialogs[0].text.contains(embedded.GetBlockCode() + " Hyresavtal"));
    EXPECT_EQ(data.blocks.FindBlockByNumber(OleAppendix, number), &embedded);
}

// The log names an embedded appendix by its title as written, in the window and on paper: an at sign, as in an e-mail address, was
// read as a code of the print engine, where "@f" set the rest in bold without its "f" and "@p" ended the page.
TEST_F(ConversionReport, NamesTheEmbeddedAppendicesAsTheirTitlesAreWritten)
{
    const FakePrintHost host;
    std::vector<const CBlkData2*> embedded;
    // Three ways for an at sign to stand in a title: inside a word and followed by a letter, as a
    // free-standing "@p", and doubled.
    for (const QString& title :
         {QStringLiteral("Avtal med kund@foretag.se"), QStringLiteral("Lån @p Storbanken"), QStringLiteral("Aktier @@ nominellt")})
        embedded.push_back(&data.AddAppendix(OleAppendix, 1220, title));
    ConvertOleBilagor(data);
    ASSERT_EQ(host.textDialogs.size(), 1u);
    const QStringList printed = PrintedLogLines(host.textDialogs[0].text);
    for (const CBlkData2* block : embedded) {
        const QString line = block->GetBlockCode() + u' ' + block->Text(HeaderCell::Title).GetText();
        // QStringList::contains compares whole lines, so a title that lost a character or was cut
        // short fails, as does one with text added.
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << "\n" << printed.join(u'\n').toStdString();
    }
}

TEST(ConversionReportLines, TurnFindingsIntoTextWithTabsAsBlanks)
{
    // A tab becomes three blanks wherever it stands and does not fill up to a tab stop: "1930"
    // with its four characters and the empty start of "\t3000-3999" below get three blanks alike.
    EXPECT_EQ(ExpandTabs("a\tb\t"), "a   b   ");
    CCheckList findings;
    findings.AddCheck(CHeaderCheck("Mallen"));
    findings.AddCheck({.text = "\tKonton saknas i mallen ", .detailText = "1930\tFöretagskonto", .groupKey = 7});
    findings.AddCheck({.text = "\tKonton saknas i mallen ", .detailText = "1940\tBank", .groupKey = 7});
    findings.AddCheck({.text = "Överlapp", .detailText = "\t3000-3999", .groupKey = 8});

    QStringList report{"Före"};
    // The lines are added after what the list already holds. The two findings with key 7 share one
    // heading, trimmed of its tab and blank, while the detail texts keep their leading tab as
    // blanks. Neither "Mallen" nor "Överlapp" is expected in the result.
    AppendFindingsAsText(report, findings, true);
    EXPECT_EQ(report, QStringList({"Före", "Konton saknas i mallen", "1930   Företagskonto", "1940   Bank", "   3000-3999"}));
    report.clear();
    // Without group texts the first line is the detail of the first finding.
    AppendFindingsAsText(report, findings, false);
    EXPECT_EQ(report.first(), "1930   Företagskonto");
}

namespace {

struct ReportUpdates : testing::Test, TestReport {
    ReportUpdates()
    {
        EXPECT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        balanceRow = FirstHeading(statements.balanceSheet);
        incomeRow = FirstHeading(statements.incomeStatement);
    }
    // Returns the first heading with a positive id, or -1 if the tree has none. The tests that
    // depend on both kinds of row assert that the ids are positive before they use them.
    static int FirstHeading(const StatementTree& tree)
    {
        for (const CBrRrMallNodeInfo& row : tree.Nodes())
            if (row.IsHeading() && row.GetId() > 0)
                return row.GetId();
        return -1;
    }
    // Throws for an unknown name, since a reference cannot say "not found"; the test then fails
    // with that message.
    CRepTabell& TableOf(QStringView name) const
    {
        for (CReportRub* rubric : Data().GetAllRubrics())
            if (rubric->name == name)
                return *rubric->GetCurrentAlt()->GetTable(0);
        throw std::logic_error("no such rubric");
    }
    QStringList Headings(QStringView rubric) const
    {
        QStringList headings;
        for (const CRepTabellKol& column : TableOf(rubric).Columns())
            headings << column.heading.swedish;
        return headings;
    }
    // The first arg call fills %1 and %2 in one pass, and the second fills both places of %3, the
    // lowest number left. "Egen" has no \NOTDEF and must stay right after "Intäkter", because the
    // test expects it to follow the note before it.
    bool Read(const QString& noteOnBoth)
    {
        // Upper and lower case are mixed and blanks put around one heading on purpose: the update
        // has to recognize " #aktår# " and "#sum#" as well as "#FGÅR#" and "#SUM#".
        const QString table =
            R"(\TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP " #aktår# " \KOLUMN \BELOPP "#FGÅR#" \RAD "Summa" "#sum#" "#SUM#")";
        return ReadData(QString(R"(\RUB1 "Noter" \RUB2 "Båda" \NOTDEF "%1" \ALT "a" %2 \RUB2 "Intäkter" \NOTDEF "%3" \ALT "a" %2
                                   \RUB2 "Egen" \ALT "a" %2 \RUB2 "Två år" \NOTDEF "%3" \ALT "a" \TABELL \KOLUMN \BELOPP "#AKTÅR#"
                                   \KOLUMN \BELOPP "#AKTÅRRR#" \KOLUMN \BELOPP "#FGÅR#" \RAD "#SUM#" "#SUM#" "#SUM#")")
                            .arg(noteOnBoth, table)
                            .arg(incomeRow));
    }

    Statements statements{books};
    int balanceRow = -1;
    int incomeRow = -1;
};

} // namespace

TEST_F(ReportUpdates, TellTheYearColumnsOfANoteByTheStatementItRefersTo)
{
    ASSERT_GT(balanceRow, 0);
    ASSERT_GT(incomeRow, 0);
    // The income statement row comes first, so the balance sheet does not win merely by being
    // named first.
    ASSERT_TRUE(Read(QStringLiteral("%1,%2").arg(incomeRow).arg(balanceRow)));
    UpdateReportFromVersion(ctrl, statements, 22);

    EXPECT_EQ(Headings(u"Båda"), QStringList({"", "#AKTÅRBR#", "#FGÅRBR#"})) << "a note on both statements is one on the balance sheet";
    EXPECT_EQ(Headings(u"Intäkter"), QStringList({"", "#AKTÅRRR#", "#FGÅRRR#"}));
    EXPECT_EQ(Headings(u"Egen"), QStringList({"", "#AKTÅRRR#", "#FGÅRRR#"})) << "without a link of its own, that of the note before";
    const CRepTabell& sums = TableOf(u"Båda");
    // GetCell takes the column before the row: these are the second and third columns of the
    // single sum row.
    EXPECT_TRUE(sums.GetCell(1, 0)->checkAgainstNote);
    EXPECT_TRUE(sums.GetCell(2, 0)->checkPreviousYearAgainstNote);
    EXPECT_FALSE(TableOf(u"Två år").GetCell(0, 0)->checkAgainstNote) << "two current years: no sum row is marked";
}

// Version 36 leaves the headings as they were read, blanks and lower case included. The report is
// read again before the second call, so that each version meets an unconverted report.
TEST_F(ReportUpdates, LeaveTheReportsOfLaterVersionsAlone)
{
    ASSERT_TRUE(Read(QString::number(balanceRow)));
    UpdateReportFromVersion(ctrl, statements, 36);
    EXPECT_EQ(Headings(u"Båda"), QStringList({"", " #aktår# ", "#FGÅR#"}));
    ASSERT_TRUE(Read(QString::number(balanceRow)));
    UpdateReportFromVersion(ctrl, statements, 23);
    EXPECT_FALSE(TableOf(u"Båda").GetCell(1, 0)->checkAgainstNote) << "sums were marked from version 23";
}

// Both year columns go from 15 to 17. In the first table the 4 units come from the text column, 70
// to 66, and the sum stays 100. In the second that column has only 3 and cannot give 4, so it is
// kept and the sum grows from 33 to 37.
TEST_F(ReportUpdates, WidenTheYearColumnsOfTheOldestReportsWithinTheWidth)
{
    ASSERT_TRUE(Read(QString::number(balanceRow)));
    CRepTabell& table = TableOf(u"Båda");
    for (const auto& [column, width] : {std::pair{0, 70}, {1, 15}, {2, 15}})
        table.SetColumnWidth(column, width);
    CRepTabell& narrow = TableOf(u"Intäkter");
    for (const auto& [column, width] : {std::pair{0, 3}, {1, 15}, {2, 15}})
        narrow.SetColumnWidth(column, width);
    UpdateReportFromVersion(ctrl, statements, 45);
    EXPECT_EQ(QList<int>({table.GetColumnWidth(0), table.GetColumnWidth(1), table.GetColumnWidth(2)}), QList<int>({66, 17, 17}));
    EXPECT_EQ(QList<int>({narrow.GetColumnWidth(0), narrow.GetColumnWidth(1), narrow.GetColumnWidth(2)}), QList<int>({3, 17, 17}));
}
