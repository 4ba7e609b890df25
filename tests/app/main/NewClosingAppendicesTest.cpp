// A new closing's appendices, with the program's own forms, as the guide makes them from the example's SIE file or from last year's
// closing.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/Paths.h"
#include "app/main/Registration.h"
#include "app/main/fixtures/GuideClosing.h"
#include "app/main/fixtures/NextYear.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2Multi.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/standardlist/StandardListObject.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/model/ProgramFolders.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/BokfData.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Qt::StringLiterals;

std::map<QString, QByteArray> Contents(const QString& folder)
{
    std::map<QString, QByteArray> contents;
    for (const QString& file : ListFiles(folder))
        contents[GetFileNameOfPath(file)] = ReadTestFile(file);
    return contents;
}

QStringList FindingTexts(CBokfData& data)
{
    ClosingCheck check(data);
    check.RunChecks();
    QStringList texts;
    for (const CCheck* finding : check.Visible(CheckFilter::All, true, true))
        texts << finding->detailText;
    return texts;
}

} // namespace

// The completion binds the main appendices to the account rows that the templates' loading built from the chart: a rebuild of the rows
// from the finished closing's chart, and the appendices bound to it anew, save the same.
TEST(NewClosingAppendices, StandOnTheAccountRowsOfTheClosingsChart)
{
    RegisterBlockKinds();
    ScriptedUser user;
    const QString dataFolder = TestHome() + "Vallkor/";
    SetDataFilesFolder(dataFolder);
    CBokfData data;
    const std::optional<NewClosingCompany> company =
        CloseCalendarYearFromSie(data, dataFolder, "Björkängens Cykel AB", ExampleSiePath(), 2025);
    ASSERT_TRUE(company);
    const QString bin = company->folder + "2025/bin";
    const std::map<QString, QByteArray> saved = Contents(bin);
    ASSERT_TRUE(saved.contains("BlkData.bin"));

    data.appendixTree.RefreshAllAppendices();
    data.books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    EXPECT_EQ(Contents(bin), saved);
}

namespace {

// The six month headings of a page of the VAT reconciliation by period, joined by '|'.
QString MonthHeadings(const CBlkData2Multi& form, int page)
{
    return ShownOnPage(form, page, {1010, 1020, 1030, 1040, 1050, 1060});
}

} // namespace

// The monthly VAT reconciliation by period of a year longer or shorter than the next: next year's closing, made from it, has a page for
// each six months of the new year, headed by the new year's months, and none of last year's amounts.
TEST(NewClosingAppendices, GiveTheMonthlyVatFormTheNewYearsMonths)
{
    RegisterBlockKinds();
    const struct {
        const char* years;
        CPDate start;     // of the year that ends on 2025-12-31
        int pages;        // for that year
        CPDate nextEnd;   // of the year that starts on 2026-01-01
        QStringList next; // the headings of each page
    } cases[] = {
        {"16 months, then 12",
         CPDate(2024, 9, 1),
         3,
         CPDate(2026, 12, 31),
         {u"Jan 2026|Feb |Mar |Apr |Maj |Jun "_s, u"Jul |Aug |Sep |Okt |Nov |Dec "_s}},
        {"12 months, then 6", CPDate(2025, 1, 1), 2, CPDate(2026, 6, 30), {u"Jan 2026|Feb |Mar |Apr |Maj |Jun "_s}},
    };
    for (const auto& [years, start, pages, nextEnd, next] : cases) {
        ExampleClosing closing;
        // As the fiscal year is entered in the closing's settings.
        closing.books.closing.ThisYear().start = start;
        FiscalYear& last = closing.books.closing.PreviousYear();
        last.start = CPDate(start.GetYear() - 1, start.GetMonth(), 1);
        last.periodEnd = last.end = start - 1;
        auto& form = dynamic_cast<CBlkData2Multi&>(closing.AddAppendix(BlockKind::Blk111_2, 2650, u"Moms"_s));
        ASSERT_EQ(form.GetPageCount(), pages) << years;
        for (int page = 0; page < pages; ++page)
            EnterCell(form, ToPageCellId(page, 1510), u"1000"_s);
        ASSERT_TRUE(closing.SaveChanges());

        ScriptedUser user;
        NewClosing run(closing, {.folder = closing.CompanyFolder(), .orgNumber = "559999-0016", .type = CompanyType::LimitedCompany});
        ASSERT_TRUE(run.Begin());
        ASSERT_TRUE(run.CarryOver("2025"));
        BasicData basics{.name = "2026"};
        basics.years[0] = {CPDate(2026, 1, 1), CPDate::Unset(), nextEnd};
        basics.years[1] = {start, CPDate::Unset(), CPDate(2025, 12, 31)};
        run.StoreBasicDataPeriods(basics);
        ASSERT_TRUE(run.Finish(basics)) << years;

        const auto* carried = dynamic_cast<const CBlkData2Multi*>(closing.blocks.GetBlock(BlockKind::Blk111_2));
        ASSERT_TRUE(carried) << years;
        QStringList headings;
        for (int page = 0; page < carried->GetPageCount(); ++page) {
            headings << MonthHeadings(*carried, page);
            EXPECT_EQ(ShownOnPage(*carried, page, {1510, 1570}), u"|0"_s) << years << ", page " << page + 1;
        }
        EXPECT_EQ(headings, next) << years;
    }
}

// The appendix list offers the employer contributions of a year that starts in 2024 and ends in 2025 a second time, for the calendar
// year of its start, as "Avstämning arbetsgivaravgifter 2024". Next year's closing, made from it, reconciles 2026 on that form and
// titles it so, in its header and in the appendix tree; the form of the end year and a form that the user titled keep their titles.
TEST(NewClosingAppendices, TitleTheEmployerContributionsOfTheStartYearByTheNewYear)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    closing.books.closing.ThisYear().start = CPDate(2024, 7, 1);
    FiscalYear& last = closing.books.closing.PreviousYear();
    last.start = CPDate(2023, 7, 1);
    last.periodEnd = last.end = CPDate(2024, 6, 30);
    const StandardAppendixList offered = ReadStandardAppendixList(closing.books);
    const auto startYear = std::ranges::find(offered, u"070_2019.startDatum"_s, &CStandardListObject::code);
    ASSERT_NE(startYear, offered.end());
    ASSERT_EQ(startYear->name, u"Avstämning arbetsgivaravgifter 2024"_s);
    const CBilageNodeInfo* parent = closing.appendixTree.FindAppendixNodeForTemplateLine(closing.statements.FindRowForAccount(2941)->id);
    ASSERT_TRUE(parent);
    const struct {
        QString title, code, next;
    } forms[] = {{startYear->name, startYear->code, u"Avstämning arbetsgivaravgifter 2026"_s},
                 {u"Avstämning arbetsgivaravgifter"_s, u"070_2019"_s, u"Avstämning arbetsgivaravgifter"_s},
                 {u"Arbetsgivaravgifter hösten"_s, startYear->code, u"Arbetsgivaravgifter hösten"_s}};
    for (const auto& [title, code, next] : forms)
        closing.appendixTree.AddSubAppendix(*parent, title, BlockKind::Blk070_2019, code);
    closing.appendixTree.RenumberAppendices();
    closing.books.closing.SetModified();
    ASSERT_EQ(ShownOnPage(dynamic_cast<const CBlkData2Multi&>(*closing.blocks.GetBlock(BlockKind::Blk070_2019)), 0, {1000}), u"2024 Jan"_s);
    ASSERT_TRUE(closing.SaveChanges());

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2024, 7, 1)));

    const std::vector<CBlkData2*> carried = closing.blocks.BlocksOfKind(BlockKind::Blk070_2019);
    ASSERT_EQ(carried.size(), std::size(forms));
    for (size_t form = 0; form < carried.size(); ++form) {
        const auto& [title, code, next] = forms[form];
        const auto& sheet = dynamic_cast<const CBlkData2Multi&>(*carried[form]);
        EXPECT_EQ(ShownOnPage(sheet, 0, {HeaderCell::Title, 1000}), next + u"|2026 Jan"_s) << title;
        EXPECT_EQ(sheet.GetName(), next) << title;
        EXPECT_EQ(closing.appendixTree.FindNode(sheet)->text, next) << title;
    }
}

// The appendix list offers the employer contributions of the calendar years in which a fiscal year starts and ends; one of three
// calendar years has no form for the year between them, and the closing check names that year, as the first form's warning, once. The
// list's Fora form of a broken year settles the first and the last calendar year and names the one between. A broken year of two
// calendar years has a form and a page for each, and a closing without the forms is told nothing.
TEST(NewClosingAppendices, NameTheCalendarYearThatNoFormOfCalendarYearsReconciles)
{
    RegisterBlockKinds();
    const QString contributions = u"17.1 Avstämning arbetsgivaravgifter 2025: Räkenskapsåret går över kalenderåren 2025-2027, och ingen "
                                  u"bilaga Avstämning arbetsgivaravgifter stämmer av 2026."_s;
    const QString fora = u"17.1 Upplupna avtalade soc avgifter (Fora), brutet räkenskapsår: Räkenskapsåret går över kalenderåren "
                         u"2025-2027, och bilagan har ingen sida för avräkningen av 2026."_s;
    const struct {
        CPDate start, end;
        QString codes;
        QStringList found;
    } cases[] = {
        {CPDate(2025, 11, 15), CPDate(2027, 2, 28), u"070_2019"_s, {contributions}},
        {CPDate(2025, 12, 1), CPDate(2027, 5, 31), u"070_2019"_s, {contributions}},
        {CPDate(2025, 12, 1), CPDate(2027, 5, 31), u"125"_s, {fora}},
        {CPDate(2025, 12, 1), CPDate(2027, 5, 31), u"none"_s, {}},
        {CPDate(2025, 7, 1), CPDate(2026, 6, 30), u"070_2019"_s, {}},
        {CPDate(2025, 7, 1), CPDate(2026, 6, 30), u"125"_s, {}},
        {CPDate(2026, 1, 1), CPDate(2027, 6, 30), u"070_2019"_s, {}},
    };
    for (const auto& [start, end, codes, found] : cases) {
        const QString when = start.ToString() + u" - "_s + end.ToString() + u" "_s + codes;
        ExampleClosing closing;
        FiscalYear& year = closing.books.closing.ThisYear();
        year.start = start;
        year.periodEnd = year.end = end;
        for (const CStandardListObject& offered : ReadStandardAppendixList(closing.books)) {
            if (!offered.code.startsWith(codes))
                continue;
            const int account = offered.ranges.front().from;
            const CBilageNodeInfo* parent =
                closing.appendixTree.FindAppendixNodeForTemplateLine(closing.statements.FindRowForAccount(account)->id);
            ASSERT_TRUE(parent) << when;
            closing.appendixTree.AddSubAppendix(*parent, offered.name, FindBlockKindByCode(offered.code), offered.code);
        }
        closing.appendixTree.RenumberAppendices();
        EXPECT_EQ(FindingTexts(closing).filter(u"Räkenskapsåret går över"_s), found) << when;
    }
}

// A calendar-year closing has one form of the employer contributions, for its year. Next year's closing, made from it for a changeover
// year of 2026-01-01 to 2027-02-28, brings that form along for the year of its end, 2027, and no form reconciles the twelve months of
// 2026: the closing check names 2026 until the form that the appendix list offers for it is added.
TEST(NewClosingAppendices, NameTheStartYearThatACarriedOverClosingHasNoEmployerContributionFormFor)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    const CBilageNodeInfo* parent = closing.appendixTree.FindAppendixNodeForTemplateLine(closing.statements.FindRowForAccount(2941)->id);
    ASSERT_TRUE(parent);
    for (const CStandardListObject& offered : ReadStandardAppendixList(closing.books))
        if (offered.code.startsWith(u"070_2019"))
            closing.appendixTree.AddSubAppendix(*parent, offered.name, BlockKind::Blk070_2019, offered.code);
    closing.appendixTree.RenumberAppendices();
    ASSERT_EQ(closing.blocks.BlocksOfKind(BlockKind::Blk070_2019).size(), 1U);
    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());

    ScriptedUser user;
    NewClosing run(closing, {.folder = closing.CompanyFolder(), .orgNumber = "559999-0016", .type = CompanyType::LimitedCompany});
    ASSERT_TRUE(run.Begin());
    ASSERT_TRUE(run.CarryOver("2025"));
    BasicData basics{.name = "2027"};
    basics.years[0] = {CPDate(2026, 1, 1), CPDate::Unset(), CPDate(2027, 2, 28)};
    basics.years[1] = {CPDate(2025, 1, 1), CPDate::Unset(), CPDate(2025, 12, 31)};
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.Finish(basics));

    const std::vector<CBlkData2*> carried = closing.blocks.BlocksOfKind(BlockKind::Blk070_2019);
    ASSERT_EQ(carried.size(), 1U);
    EXPECT_EQ(FindingTexts(closing).filter(u"Räkenskapsåret går över"_s),
              QStringList{DescribeAppendix(*carried.front()) + u": Räkenskapsåret går över kalenderåren 2026-2027, och ingen bilaga "
                                                               u"Avstämning arbetsgivaravgifter stämmer av 2026."_s});

    const StandardAppendixList offered = ReadStandardAppendixList(closing.books);
    const auto startYear = std::ranges::find(offered, u"070_2019.startDatum"_s, &CStandardListObject::code);
    ASSERT_NE(startYear, offered.end());
    EXPECT_EQ(startYear->name, u"Avstämning arbetsgivaravgifter 2026"_s);
    const CBilageNodeInfo* liabilities =
        closing.appendixTree.FindAppendixNodeForTemplateLine(closing.statements.FindRowForAccount(2941)->id);
    ASSERT_TRUE(liabilities);
    closing.appendixTree.AddSubAppendix(*liabilities, startYear->name, BlockKind::Blk070_2019, startYear->code);
    closing.appendixTree.RenumberAppendices();
    EXPECT_EQ(FindingTexts(closing).filter(u"Räkenskapsåret går över"_s), QStringList{});
}

// The appendix list's "Avstämning personalskatt" has a row for each of twelve months from the fiscal year's first. A longer first or
// changeover year has months after the twelfth that no row holds, and the closing check names them; a year of twelve months or fewer
// is told nothing.
TEST(NewClosingAppendices, NameTheMonthsThatTheEmployeeTaxFormHasNoRowFor)
{
    RegisterBlockKinds();
    const struct {
        CPDate start, end;
        QStringList found;
    } cases[] = {
        {CPDate(2025, 11, 15),
         CPDate(2027, 2, 28),
         {u"Räkenskapsåret har 16 månader, och blanketten har rader för de tolv första. Skatteavdrag och inbetald skatt för Nov 2026, "
          u"Dec 2026, Jan 2027 och Feb 2027 stäms inte av på den."_s}},
        {CPDate(2026, 1, 1),
         CPDate(2027, 1, 31),
         {u"Räkenskapsåret har 13 månader, och blanketten har rader för de tolv första. Skatteavdrag och inbetald skatt för Jan 2027 "
          u"stäms inte av på den."_s}},
        {CPDate(2025, 7, 1), CPDate(2026, 6, 30), {}},
        {CPDate(2026, 3, 1), CPDate(2026, 12, 31), {}},
    };
    for (const auto& [start, end, found] : cases) {
        const QString when = start.ToString() + u" - "_s + end.ToString();
        ExampleClosing closing;
        FiscalYear& year = closing.books.closing.ThisYear();
        year.start = start;
        year.periodEnd = year.end = end;
        const StandardAppendixList offered = ReadStandardAppendixList(closing.books);
        const auto employeeTax = std::ranges::find(offered, u"066"_s, &CStandardListObject::code);
        ASSERT_NE(employeeTax, offered.end()) << when;
        const CBilageNodeInfo* parent = closing.appendixTree.FindAppendixNodeForTemplateLine(
            closing.statements.FindRowForAccount(employeeTax->ranges.front().from)->id);
        ASSERT_TRUE(parent) << when;
        closing.appendixTree.AddSubAppendix(*parent, employeeTax->name, BlockKind::Blk066, employeeTax->code);
        closing.appendixTree.RenumberAppendices();
        QStringList named;
        for (const QString& text : FindingTexts(closing).filter(u"Avstämning personalskatt: "_s))
            named << text.section(u": "_s, 1);
        EXPECT_EQ(named, found) << when;
    }
}

// Forms that closings hold and that compute nothing else add up what is typed in their columns: a closing saved with the rows alone, as
// an older one holds them, shows and prints their totals when it is read again, and its next year carries them with the rows (the
// equity's amounts also into its column of last year).
TEST(NewClosingAppendices, AddUpTheTypedColumnsOfTheFormsThatComputeNothingElse)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2* list = &closing.AddAppendix(BlockKind::Blk903, 1930, u"Lista"_s);
    CBlkData2* wages = &closing.AddAppendix(BlockKind::Blk014445b, 2910, u"Upplupna löner"_s);
    CBlkData2* equity = &closing.AddAppendix(BlockKind::Blk035B, 2081, u"Eget kapital"_s);
    EnterCells(*list, {{1100, "1200"}, {1101, "300,50"}, {1200, "-100"}});
    EnterCells(*wages, {{1200, "25000"}, {1510, "40000"}, {1511, "2500"}});
    EnterCells(*equity, {{1020, "500"}, {1040, "50000"}, {1050, "50000"}, {1800, "120000"}, {1840, "-20000"}, {1900, "35000"}});
    const auto shown = [&] {
        return ShownCells(*list, {1900, 1901}) + u'|' + ShownCells(*wages, {1300, 1610, 1930}) + u'|' +
               ShownCells(*equity, {1180, 1860, 1980, 2000, 2020, 2030});
    };
    const QString figures =
        Kronor(u"1 500,50|-100,00|25 000,00|42 500,00|67 500,00|500,00|100 000,00|50 000,00|135 000,00|185 000,00|50 000,00"_s);
    EXPECT_EQ(shown(), figures);
    for (const CellId id : {1900, 1901})
        list->Num(id).SetEmpty();
    for (const CellId id : {1300, 1610, 1920, 1930})
        wages->Num(id).SetEmpty();
    for (const CellId id : {1180, 1200, 1210, 1860, 1960, 1980, 1990, 2000, 2020, 2030})
        equity->Num(id).SetEmpty();
    const auto find = [&] {
        list = closing.blocks.GetBlock(BlockKind::Blk903);
        wages = closing.blocks.GetBlock(BlockKind::Blk014445b);
        equity = closing.blocks.GetBlock(BlockKind::Blk035B);
        ASSERT_TRUE(list && wages && equity);
    };
    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_EQ(closing.Reopen().status, ReadStatus::Opened);
    ASSERT_NO_FATAL_FAILURE(find());
    EXPECT_EQ(shown(), figures);
    const auto printed = [](CBlkData2& form, const QString& line) {
        const PageLines pages = PrintedLines(form);
        return !pages.empty() && pages.front().contains(line);
    };
    EXPECT_TRUE(printed(*list, u"SUMMA | 1 500,50 | -100,00"_s));
    EXPECT_TRUE(printed(*wages, u"SUMMA UPPLUPNA LÖNER | 67 500,00"_s));
    EXPECT_TRUE(printed(*equity, u"Summa eget kapital | 185 000,00 | 50 000,00"_s));

    // The equity's last year is the year closed: its total of 185 000 moves into last year's column.
    const QString nextYear =
        Kronor(u"1 500,50|-100,00|25 000,00|42 500,00|67 500,00|500,00|100 000,00|50 000,00|135 000,00|185 000,00|185 000,00"_s);
    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2025, 1, 1)));
    ASSERT_NO_FATAL_FAILURE(find());
    EXPECT_EQ(shown(), nextYear);
    ASSERT_EQ(closing.Open(closing.CompanyFolder() + u"2026/"_s, {.companyFolder = closing.CompanyFolder()}).status, ReadStatus::Opened);
    ASSERT_NO_FATAL_FAILURE(find());
    EXPECT_EQ(shown(), nextYear);
}

// The specification of the equipment takes the accumulated depreciation and the year's depreciation from its depreciation schedule.
// Next year's closing, made from it, rolls the schedule on (the accumulated depreciation to the closing date becomes that before the
// year, and the new year's depreciation is computed), and the specification shows the new year's figures of the schedule, not zeros.
TEST(NewClosingAppendices, GiveTheEquipmentSpecificationTheRolledOnSchedule)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2& specification = closing.AddAppendix(BlockKind::Blk016, 1220, u"Inventarier specifikation"_s);
    CBilageNodeInfo* specificationNode = closing.appendixTree.FindNode(specification);
    ASSERT_TRUE(specificationNode);
    closing.appendixTree.AddSubAppendix(*specificationNode, u"Avskrivningsschema"_s, BlockKind::Blk022, u"022.D"_s);
    // The list offers the plan's form beside it; left empty, it holds no asset.
    closing.appendixTree.AddSubAppendix(*specificationNode, u"Avskrivningar enligt plan"_s, BlockKind::Blk022Plan, u"022Plan"_s);
    closing.appendixTree.RenumberAppendices();
    CBlkData2* schedule = closing.blocks.GetBlock(BlockKind::Blk022);
    ASSERT_TRUE(schedule);
    ASSERT_EQ(schedule->GetLinkedBlock(), &specification);
    // Two machines at 20 % a year: one held all year, one bought on 1 July 2025 (184 of 365 days).
    EnterCells(*schedule, {{1150, "500000"}, {1280, "20"}, {1350, "100000"}, {1151, "200000"}, {1281, "20"}, {1051, "2025-07-01"}});
    ASSERT_EQ(ShownCells(specification, {1060, 1100}), u"100\u00A0000,00|120\u00A0164,00"_s);
    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2025, 1, 1)));

    CBlkData2* carriedSchedule = closing.blocks.GetBlock(BlockKind::Blk022);
    CBlkData2* carried = closing.blocks.GetBlock(BlockKind::Blk016);
    ASSERT_TRUE(carriedSchedule && carried);
    // 100 000 + 100 000 + 20 164 before the year; 100 000 + 40 000 in it.
    EXPECT_EQ(ShownCells(*carriedSchedule, {1770, 1780}), u"220\u00A0164|140\u00A0000"_s);
    EXPECT_EQ(ShownCells(*carried, {1060, 1100}), u"220\u00A0164,00|140\u00A0000,00"_s);
}

// A specification of the equipment whose accounts are typed, with the depreciation schedule and the plan's form that the appendix list
// offers linked under it and left empty, as where the depreciation is booked from another register. Next year's closing opens it with
// last year's closing balances of both accounts, not with a depreciation before the year of 0 that the empty schedules hand over.
TEST(NewClosingAppendices, OpenTheEquipmentSpecificationAtTheAccountsWhereItsSchedulesAreEmpty)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2& specification = closing.AddAppendix(BlockKind::Blk016, 1220, u"Inventarier specifikation"_s);
    CBilageNodeInfo* specificationNode = closing.appendixTree.FindNode(specification);
    ASSERT_TRUE(specificationNode);
    closing.appendixTree.AddSubAppendix(*specificationNode, u"Avskrivningsschema"_s, BlockKind::Blk022, u"022.D"_s);
    closing.appendixTree.AddSubAppendix(*specificationNode, u"Avskrivningar enligt plan"_s, BlockKind::Blk022Plan, u"022Plan"_s);
    closing.appendixTree.RenumberAppendices();
    EnterCells(specification, {{1000, "1220"}, {1005, "1229"}, {1015, "7832"}, {1100, "61000"}});
    // The example's 2025: 540 000 and 219 000 at the start, 680 000 and 280 000 at the end.
    ASSERT_EQ(ShownCells(specification, {1025, 1060, 1110, 1120}), u"540\u00A0000,00|219\u00A0000,00|280\u00A0000,00|260\u00A0000,00"_s);
    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());

    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2025, 1, 1)));

    CBlkData2* carried = closing.blocks.GetBlock(BlockKind::Blk016);
    ASSERT_TRUE(carried);
    EXPECT_EQ(ShownCells(*carried, {1025, 1060, 1110, 1120}), u"680\u00A0000,00|280\u00A0000,00|280\u00A0000,00|400\u00A0000,00"_s);
}

// A closing that still holds older forms, saved, read again and carried into the next year, which is read again too: the older tax
// calculation taxes at the year's corporate rate, the older payroll tax form takes the year's payroll tax from the shipped rate file
// and names what the file lacks, and the sub-appendices' amounts add up to the total that is compared with their account.
TEST(NewClosingAppendices, CarryTheOlderFormsWithTheYearsRates)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2* tax = &closing.AddAppendix(BlockKind::Blk065, 2512, u"Skatteberäkning"_s);
    CBlkData2* pension = &closing.AddAppendix(BlockKind::Blk021Gml, 2514, u"Löneskatt"_s);
    CBlkData2* parts = &closing.AddAppendix(BlockKind::Blk039, 2991, u"Underbilagor"_s);
    EnterCell(*pension, 1050, u"100000"_s);
    EnterCell(*parts, 1200, u"700"_s);
    EnterCell(*parts, 1201, u"300,50"_s);
    const auto shown = [&] {
        return ShownCells(*tax, {10234, 10237, 12014}) + u'|' + ShownCells(*pension, {1364, 1390}) + u'|' + ShownCells(*parts, {1300});
    };
    // 590 628,53 before tax, cut to 590 600 and taxed at 20,6 %: 121 663,60, cut to 121 663. 100 000 of pension costs at 24,26 %.
    const QString figures = Kronor(u"590 600|121 663|20,60|24,26|24 260|1 000,50"_s);
    EXPECT_EQ(shown(), figures);
    const auto reopen = [&](const QString& year) {
        ASSERT_EQ(closing.Open(closing.CompanyFolder() + year + u'/', {.companyFolder = closing.CompanyFolder()}).status,
                  ReadStatus::Opened);
        tax = closing.blocks.GetBlock(BlockKind::Blk065);
        pension = closing.blocks.GetBlock(BlockKind::Blk021Gml);
        parts = closing.blocks.GetBlock(BlockKind::Blk039);
        ASSERT_TRUE(tax && pension && parts);
    };
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_NO_FATAL_FAILURE(reopen(u"2025"_s));
    EXPECT_EQ(shown(), figures);
    EXPECT_EQ(FindingTexts(*pension).filter(u"91:"_s).join(u'\n'),
              u"91: 15.2 Löneskatt: Procentfilen saknar ITP sjukpension, avdrag upp till 7,5 pbb (5) för 2025; ITP sjukpension, avdrag "
              u"över 7,5 pbb (6) för 2025; TGL tjänstemän, kr per anställd och månad (7) för 2025."_s);

    // 2026, with no result booked yet, as no file of the new year is read; the pension costs are typed anew.
    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(2025, 1, 1)));
    ASSERT_NO_FATAL_FAILURE(reopen(u"2026"_s));
    EXPECT_EQ(ShownCells(*pension, {1050, 1364}), u"|24,26"_s);
    EnterCell(*pension, 1050, u"100000"_s);
    EXPECT_EQ(shown(), Kronor(u"0||20,60|24,26|24 260|1 000,50"_s));
    EXPECT_EQ(FindingTexts(*pension).filter(u"91:"_s).join(u'\n'),
              u"91: 15.2 Löneskatt: Procentfilen saknar ITP sjukpension, avdrag upp till 7,5 pbb (5) för 2026; ITP sjukpension, avdrag "
              u"över 7,5 pbb (6) för 2026; TGL tjänstemän, kr per anställd och månad (7) för 2026."_s);
}

// The inventory valuation of the stock of goods, with an inventory list created under it, through two turns of the year. The first year
// values the list's counts by the lower rule and names what the ledger differs by; each new year keeps the valuation's account and its
// row for the list, and the list's descriptions without last year's counts, and the counts typed anew reach the valuation.
TEST(NewClosingAppendices, CarryTheInventoryValuationAndItsListIntoEachYear)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2& valuation = closing.AddAppendix(BlockKind::Blk024, 1460, u"Lagervärdering"_s);
    CBilageNodeInfo* valuationNode = closing.appendixTree.FindNode(valuation);
    ASSERT_TRUE(valuationNode);
    CBlkData2* list = closing.appendixTree.AddSubAppendix(*valuationNode, u"Inventeringslista"_s, BlockKind::Blk023).GetBlock();
    ASSERT_TRUE(list);
    closing.appendixTree.RenumberAppendices();
    EnterCell(valuation, HeaderCell::Account, u"1460"_s);
    // 100 bicycles at 5 000 worth 520 000 and 50 spare parts at 4 500 worth 212 600: 725 000 at cost and 712 600 by the lowest value;
    // the alternative rule's 725 000 less 3 %, 703 250, is the lower, 9 350 under the ledger's 712 600.
    const auto count = [](CBlkData2& form, const char* bicycles, const char* bicyclesWorth, const char* parts, const char* partsWorth) {
        EnterCells(form, {{1110, bicycles}, {1310, "5000"}, {1510, bicyclesWorth}, {1111, parts}, {1311, "4500"}, {1511, partsWorth}});
    };
    EnterCells(*list, {{1010, "Cyklar"}, {1011, "Reservdelar"}});
    count(*list, "100", "520000", "50", "212600");
    EXPECT_EQ(ShownCells(valuation, {1010, 1110, 1210, 1350, 1600, 10002, 1620}),
              Kronor(u"Inventeringslista|2.1.1|725 000,00|712 600,00|21 750|Alt.|703 250,00"_s));
    EXPECT_EQ(FindingTexts(valuation).filter(u"21:"_s), QStringList{u"21: 2.1 Lagervärdering. Differens "_s + Kronor(u"9 350,00"_s)});
    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());

    for (const int year : {2026, 2027}) {
        ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(closing, CPDate(year - 1, 1, 1), year));
        CBlkData2* carried = closing.blocks.GetBlock(BlockKind::Blk024);
        CBlkData2* carriedList = closing.blocks.GetBlock(BlockKind::Blk023);
        ASSERT_TRUE(carried && carriedList);
        EXPECT_EQ(ShownCells(*carriedList, {1010, 1011, 1110, 1111, 1510}), u"Cyklar|Reservdelar|||"_s) << year;
        EXPECT_EQ(ShownCells(*carried, {HeaderCell::Account, 1010, 1110}),
                  u"1460|Inventeringslista|"_s + carriedList->GetAppendixNumberText())
            << year;
        // 90 bicycles worth 460 000 and 50 parts worth 250 000: 675 000 at cost and by the lowest value, 654 750 by the alternative rule.
        count(*carriedList, "90", "460000", "50", "250000");
        EXPECT_EQ(ShownCells(*carried, {1210, 1310, 1350, 10002, 1620}), Kronor(u"675 000,00|710 000,00|675 000,00|Alt.|654 750,00"_s))
            << year;
        closing.books.closing.SetModified();
        ASSERT_TRUE(closing.SaveChanges());
    }
}

// A first year of five months reconciled month by month fills one page of the VAT reconciliation by period. Saved and opened again,
// the form still has that one page, and prints it alone, with no empty second page after it.
TEST(NewClosingAppendices, OpenTheVatFormOfAShortYearWithItsOnePage)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    closing.books.closing.ThisYear().start = CPDate(2025, 8, 1);
    FiscalYear& last = closing.books.closing.PreviousYear();
    last.start = CPDate(2024, 8, 1);
    last.periodEnd = last.end = CPDate(2025, 7, 31);
    auto* form = &dynamic_cast<CBlkData2Multi&>(closing.AddAppendix(BlockKind::Blk111_2, 2650, u"Moms"_s));
    EnterCell(*form, 1510, u"25000"_s);
    EnterCell(*form, 3410, u"6000"_s);
    const auto shown = [&] {
        return QString::number(form->GetPageCount()) + u'|' + ShownOnPage(*form, 0, {1050, 1060, 1510, 1570, 3570}) + u'|' +
               QString::number(PrintedLines(*form).size());
    };
    const QString saved = u"1|Dec ||25\u00A0000|25\u00A0000|19\u00A0000|1"_s;
    ASSERT_EQ(shown(), saved);

    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_EQ(closing.Reopen().status, ReadStatus::Opened);
    form = dynamic_cast<CBlkData2Multi*>(closing.blocks.GetBlock(BlockKind::Blk111_2));
    ASSERT_TRUE(form);
    EXPECT_EQ(shown(), saved);
}
