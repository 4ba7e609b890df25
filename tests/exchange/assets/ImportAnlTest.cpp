/*
 * Runs the import of a fixed-asset register's export into an example closing and checks which
 * appendices come out, under which main appendix and with what in their cells. A test hands
 * CImportAnl a file path or, in text mode, an XML document, and may set chooseAppendices to look
 * at the proposal and accept or cancel it. The results are then read back from the appendix tree,
 * mostly through AppendicesUnder, and the messages from the scripted user. The fixture builds a
 * new closing and a new user for every test, so imports build on each other within a test but not
 * between tests.
 */
#include "exchange/assets/ImportAnl.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "blocks/forms/assets/DepreciationSchedule.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A comparison with this as the last message also shows that no text was changed: when the import
// alters names, the same sentence goes on with a full stop and a list of the changes.
constexpr QStringView done = u"Import från Kelvo Vedivezodovadu klar";

QString ExampleRegisterFile()
{
    return SourceFolder() + "/tests/exchange/assets/fixtures/Bjorkangen2025.zra";
}

// The example's year, with the assets and reports given.
QString Document(const QString& body, const QString& valueDate = u"2025-12-31"_s)
{
    // The body lands inside RÄKENSKAPSÅR, so it can hold assets as well as a tax report. An empty
    // body still gives a document that the import recognises.
    return u"<ROOT><RETURTYP>TILLGÅNGSDATA</RETURTYP><FÖRETAG TILLGÅNGSVÄRDETILLOCHMED=\""_s + valueDate +
           u"\"><RÄKENSKAPSÅR ÅRETSSTART=\"2025-01-01\" ÅRETSSLUT=\"2025-12-31\">"_s + body + u"</RÄKENSKAPSÅR></FÖRETAG></ROOT>"_s;
}

QString Asset(QStringView number, QStringView attributes, int account = 1220)
{
    return u"<TILLGÅNG TILLGÅNGSNUMMER=\"%1\" BENÄMNING=\"Sak\" %2><KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"%3\"/></TILLGÅNG>"_s.arg(
        number, attributes, QString::number(account));
}

// The members are built in the order of their declaration and destroyed in the opposite one, so
// the scripted user is there for as long as the closing is.
class AssetImport : public ::testing::Test {
protected:
    AssetImport()
    {
        RegisterSpecificationForms();
        RegisterAssetsForms();
    }

    // Imports with every line of the dialog as it is offered.
    void ImportFile(const QString& path)
    {
        // A new importer for each call, so what carries over to a second import is the closing
        // alone. textMode is not set, as the argument is a path.
        CImportAnl import(data);
        import.chooseAppendices = [](CImportAnl&) { return true; };
        import.Import(path);
    }

    // Goes from the account to its row in the statements, and from the row's id to the node in the
    // tree. If either lookup gives null the exception ends the test, since the ASSERT macros
    // cannot be used in a function that returns a value.
    CBilageNodeInfo& MainAppendixOf(int baseAccount)
    {
        const StatementRow* row = data.statements.FindRowForAccount(baseAccount);
        CBilageNodeInfo* node = row ? data.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
        if (!node)
            throw std::logic_error("no main appendix");
        return *node;
    }

    // The appendices of the kind and of the account directly under the main appendix of the account.
    std::vector<CBlkData2*> AppendicesUnder(int account, BlockKind kind)
    {
        // GetNext also goes down into children, so the parent is checked at every step. The walk
        // ends at the first node with another parent, and so relies on the nodes under the main
        // appendix following each other with no children of their own in between.
        const CBilageNodeInfo& main = MainAppendixOf(account);
        std::vector<CBlkData2*> found;
        for (CBilageNodeInfo* node = data.appendixTree.GetNext(&main); node && data.appendixTree.GetParent(node) == &main;
             node = data.appendixTree.GetNext(node))
            if (node->blockKind == kind && AccountOf(*node->GetBlock()) == account)
                found.push_back(node->GetBlock());
        return found;
    }

    // The header's account of a list, or the acquisition account of a schedule or a list of disposals.
    static int AccountOf(const CBlkData2& block)
    {
        if (block.GetKind() == BlockKind::Blk017)
            return block.GetAccount();
        // The account is a cell of the first page: 1000 in a 018, and 1000 + 25 = 1025 in the
        // schedules and the 022. The cast throws std::bad_cast for a block that is not a
        // CBlkData2Multi.
        return dynamic_cast<const CBlkData2Multi&>(block).GetPage(0).Int(1000 + (block.GetKind() == BlockKind::Blk018 ? 0 : 25)).GetValue();
    }

    ScriptedUser user;
    ExampleClosing data;
}; // namespace

// One expected line of a schedule, in whole kronor. The amounts hang together as book = value -
// before - years: for 101 Verkstadsbänk 120 000 - 30 000 - 6 000 = 84 000.
struct ScheduleRow {
    const char* text;
    qint64 value, before, years, book;
};

// From the register file of the example, by hand: straight-line by months, the purchases of July for half a year.
constexpr ScheduleRow equipment[] = {
    {"105 Verktygssats", 50'000, 50'000, 0, 0},
    {"107 Pelarborr", 40'000, 40'000, 0, 0},
    {"101 Verkstadsbänk", 120'000, 30'000, 6'000, 84'000},
    {"102 Hjulriktare", 60'000, 48'000, 12'000, 0},
    {"103 Kassasystem", 48'000, 15'000, 6'000, 27'000},
    {"104 Butiksinredning", 150'000, 24'000, 12'000, 114'000},
    {"106 Datorer", 72'000, 12'000, 12'000, 48'000},
    {"110 Däckmaskin", 80'000, 0, 8'000, 72'000},
    {"111 Lyftbord", 36'000, 0, 3'000, 33'000},
    {"112 Monteringsstativ", 24'000, 0, 2'000, 22'000},
};

// The integer division cuts the decimals off towards zero, so 7 000.99 becomes 7 000. A comparison
// through this function says nothing about the decimals in a cell.
qint64 Whole(const CNum& number)
{
    return number.Millionths() / 1'000'000;
}

} // namespace

TEST_F(AssetImport, TheExamplesRegisterFileBecomesItsScheduleAndPurchasesUnderTheRightMainAppendices)
{
    ImportFile(ExampleRegisterFile());
    EXPECT_EQ(user.LastText(), done);

    const std::vector<CBlkData2*> purchases = AppendicesUnder(1220, BlockKind::Blk017);
    ASSERT_EQ(purchases.size(), 1U);
    const auto& list = dynamic_cast<CBlkData2Multi&>(*purchases[0]);
    EXPECT_EQ(list.GetAccount(), 1220);
    EXPECT_EQ(list.GetPage(0).Text(1100).GetText(), "110 Däckmaskin");
    EXPECT_EQ(list.GetPage(0).Text(1200).GetText(), "C30");
    EXPECT_EQ(list.GetPage(0).Date(1000).ToString(), "2025-07-01");
    // 80 000 + 36 000 + 24 000 for 110, 111 and 112, the rows of the equipment table with no
    // depreciation before the year. The sum stands on the last page, while the first purchase is
    // read from page 0.
    EXPECT_EQ(Whole(list.GetLastPage().Num(1600)), 140'000); // the year's purchases on 1220
    // The flag marks the appendix as the register's. A later import replaces what is flagged and
    // RemoveFlaggedAppendices deletes it, while a change that the user confirms clears the flag.
    EXPECT_TRUE(list.IsFlaggedForRemoval());

    const std::vector<CBlkData2*> equipmentSchedules = AppendicesUnder(1220, BlockKind::Blk022Plan);
    ASSERT_EQ(equipmentSchedules.size(), 1U);
    auto& schedule = dynamic_cast<DepreciationSchedule&>(*equipmentSchedules[0]);
    EXPECT_EQ(schedule.GetName(), "Avskrivningar enligt plan");
    const CBlkVariabler page = schedule.GetPage(0);
    // A column is a run of cells counted from its base, so the name in row 3 is cell 1903. The
    // order of the table is part of the check: the right assets in another order would fail.
    for (int row = 0; row < int(std::size(equipment)); ++row) {
        const ScheduleRow& expected = equipment[row];
        EXPECT_EQ(page.Text(1900 + row).GetText(), QString::fromUtf8(expected.text)) << row;
        EXPECT_EQ(Whole(page.Num(DepreciationSchedule::Value + row)), expected.value) << expected.text;
        EXPECT_EQ(Whole(page.Num(DepreciationSchedule::Before + row)), expected.before) << expected.text;
        EXPECT_EQ(Whole(page.Num(DepreciationSchedule::YearsDepreciation + row)), expected.years) << expected.text;
        EXPECT_EQ(Whole(page.Num(DepreciationSchedule::ToDate + row)), expected.before + expected.years) << expected.text;
        EXPECT_EQ(Whole(page.Num(DepreciationSchedule::BookValue + row)), expected.book) << expected.text;
        EXPECT_EQ(Whole(page.Num(1950 + row)) > 0, true) << expected.text; // the life in months
    }
    // Row 7, counted from 0, is 110 Däckmaskin. Its 8 000 is half of a full year's 16 000.
    EXPECT_EQ(page.Text(1050 + 7).GetText(), "2025-07-01");
    EXPECT_TRUE(page.Check(DepreciationSchedule::InMonths));
    EXPECT_FALSE(page.Check(DepreciationSchedule::PercentPerYear));
    // The totals are the column sums of the table, in thousands 6 + 12 + 6 + 12 + 12 + 8 + 3 + 2 =
    // 61 for the year. With 219 before it and 400 left they make 680, the sum of the acquisition
    // values.
    EXPECT_EQ(Whole(schedule.GetTotalYearDepreciation()), 61'000);
    EXPECT_EQ(Whole(schedule.GetTotalDepreciationBefore()), 219'000);
    EXPECT_EQ(Whole(schedule.GetTotalBookValue()), 400'000);
    // 1220, 1229 and 7832 agree with the ledger.
    EXPECT_TRUE(schedule.GetLedgerDifference().empty());

    const std::vector<CBlkData2*> carSchedules = AppendicesUnder(1240, BlockKind::Blk022Plan);
    ASSERT_EQ(carSchedules.size(), 1U);
    const auto& cars = dynamic_cast<DepreciationSchedule&>(*carSchedules[0]);
    EXPECT_EQ(Whole(cars.GetTotalYearDepreciation()), 64'000);
    EXPECT_EQ(Whole(cars.GetTotalBookValue()), 128'000);
    EXPECT_TRUE(dynamic_cast<DepreciationSchedule&>(*carSchedules[0]).GetLedgerDifference().empty());

    // The tax report goes into a 020 under the specification of excess depreciation, which hands 040 its lowest value.
    const CBilageNodeInfo& reserves = MainAppendixOf(2150);
    CBilageNodeInfo* specification = data.appendixTree.GetNext(&reserves);
    ASSERT_TRUE(specification && specification->blockKind == BlockKind::Blk040);
    EXPECT_EQ(specification->text, "Över-/Underavskrivningar specifikation");
    const CBilageNodeInfo* lowest = data.appendixTree.GetNext(specification);
    ASSERT_TRUE(lowest && lowest->blockKind == BlockKind::Blk020 && data.appendixTree.GetParent(lowest) == specification);
    EXPECT_EQ(lowest->text, "Skattemässiga avskrivningar maskiner och inventarier");
    // Read from the 040 and not from the 020 below it, so the check covers the step in which the
    // value is handed on.
    EXPECT_EQ(Whole(specification->GetBlock()->Num(5040)), 394'100);
    EXPECT_EQ(user.Texts(), QStringList{done.toString()});
}

// The second import leaves one appendix of each kind, since the flagged ones of the first give
// way. After the user's change the third import leaves the changed car schedule alone and adds its
// own, which makes two for 1240, while 1220 stays at one.
TEST_F(AssetImport, ASecondImportReplacesTheFirstButKeepsAnAppendixThatTheUserHasTakenOver)
{
    ImportFile(ExampleRegisterFile());
    ImportFile(ExampleRegisterFile());
    EXPECT_EQ(AppendicesUnder(1220, BlockKind::Blk017).size(), 1U);
    EXPECT_EQ(AppendicesUnder(1220, BlockKind::Blk022Plan).size(), 1U);
    EXPECT_EQ(AppendicesUnder(1240, BlockKind::Blk022Plan).size(), 1U);

    // The user confirms a change of the car schedule, which is then no longer the register's.
    CBlkData2& cars = *AppendicesUnder(1240, BlockKind::Blk022Plan).front();
    // ConfirmEdit puts its question to the scripted user, so the answer has to be given
    // beforehand.
    user.Answer(u"OK");
    ASSERT_TRUE(cars.ConfirmEdit(1900));
    EXPECT_FALSE(cars.IsFlaggedForRemoval());
    ImportFile(ExampleRegisterFile());
    EXPECT_EQ(AppendicesUnder(1240, BlockKind::Blk022Plan).size(), 2U);
    EXPECT_EQ(AppendicesUnder(1220, BlockKind::Blk022Plan).size(), 1U);
}

// Making the next year's closing removes what the register made; the register's next export brings it back.
TEST_F(AssetImport, TheNextYearLeavesTheRegistersAppendicesToItsNextImport)
{
    ImportFile(ExampleRegisterFile());
    CBlkData2& cars = *AppendicesUnder(1240, BlockKind::Blk022Plan).front();
    user.Answer(u"OK");
    ASSERT_TRUE(cars.ConfirmEdit(1900));

    // The car schedule lost its flag in ConfirmEdit and survives this call, while the list and the
    // schedule of 1220 are still flagged and go.
    data.RemoveFlaggedAppendices();
    EXPECT_TRUE(AppendicesUnder(1220, BlockKind::Blk017).empty());
    EXPECT_TRUE(AppendicesUnder(1220, BlockKind::Blk022Plan).empty());
    EXPECT_EQ(AppendicesUnder(1240, BlockKind::Blk022Plan).size(), 1U);
}

// Ten assets, with the expected place of each named beside it; 2, 3 and 4 end in no list. Asset 2
// shows that a purchase after the closing date is kept out of the plan as well as out of the
// purchases, and asset 7 that the code 022.a is taken as 022.A.
TEST_F(AssetImport, SortsTheAssetsIntoTheListsOfTheirAppendices)
{
    const QString document = Document(
        Asset(u"1", u"AVSKRIVNINGSTYP=\"Maskiner/inventarier\" ANSKAFFNINGSDATUM=\"2025-05-01\"") +        // 017 and 022Plan
        Asset(u"2", u"AVSKRIVNINGSTYP=\"Maskiner/inventarier\" ANSKAFFNINGSDATUM=\"2026-01-10\"") +        // after the closing date
        Asset(u"3", u"VALLKORSBILAGA=\"022.A\" ANSKAFFNINGSDATUM=\"\"") +                                  // no date: nowhere
        Asset(u"4", u"AVSKRIVNINGSTYP=\"Ej avskrivningsbar\" ANSKAFFNINGSDATUM=\"2025-02-01\"") +          // not 017
        Asset(u"5", u"AVSKRIVNINGSTYP=\"Maskiner/inventarier\" ANSKAFFNINGSDATUM=\"2025-03-01\"") +        // before 1 in 017
        Asset(u"6", u"ANSKAFFNINGSDATUM=\"2018-01-01\" AVYTTRINGSDATUM=\"2025-09-30\"", 1240) +            // 018
        Asset(u"7", u"VALLKORSBILAGA=\"022.a\" ANSKAFFNINGSDATUM=\"2010-01-01\"", 1110) +                  // 022.A
        Asset(u"8", u"VALLKORSBILAGA=\"022.B\" ANSKAFFNINGSDATUM=\"2010-01-01\"", 1110) +                  // another 022
        Asset(u"9", u"AVSKRIVNINGSTYP=\"Byggnader\" ANSKAFFNINGSDATUM=\"2001-01-01\"", 1110) +             // 022DPlan
        Asset(u"10", u"AVSKRIVNINGSTYP=\"Maskiner/inventarier\" ANSKAFFNINGSDATUM=\"2020-01-01\"", 1240)); // 022Plan, another account
    CImportAnl import(data);
    import.textMode = true;
    // Set by the chooser and read after Import has returned, so the importer must live on through
    // the checks below. It stays null if the chooser is never called.
    const AssetImportData* seen = nullptr;
    QStringList creators;
    import.chooseAppendices = [&](CImportAnl& shown) {
        seen = &shown.GetAssets();
        for (const auto& creator : shown.GetCreators())
            creators.append(creator->GetDescription(shown.GetAccounts()));
        return false;
    };
    import.Import(document);
    ASSERT_TRUE(seen);

    // Joins the numbers in the order of the list, so that the sorting is checked too: asset 5 of
    // March comes before asset 1 of May, though it stands after it in the document.
    const auto numbers = [&](AssetImportData::List list) {
        QStringList found;
        for (const ImportedAsset& asset : seen->lists[list])
            found.append(asset.assetNumber);
        return found.join(u' ');
    };
    EXPECT_EQ(numbers(AssetImportData::Purchases), "5 1");
    EXPECT_EQ(numbers(AssetImportData::Disposals), "6");
    EXPECT_EQ(numbers(AssetImportData::Special022A), "7");
    EXPECT_EQ(numbers(AssetImportData::Special022B), "8");
    EXPECT_EQ(numbers(AssetImportData::Buildings), "9");
    EXPECT_EQ(numbers(AssetImportData::Planned), "10 5 1");
    // A creator stands for an appendix of one account, not for one asset. The lists hold 2 + 1 + 1
    // + 1 + 1 + 3 = 9 entries, and assets 5 and 1 share a creator both in the purchases and in the
    // plan, which leaves 7. An account that the chart lacks is still offered, with a note in place
    // of its name.
    EXPECT_EQ(creators, (QStringList{"'Årets inköp' Konto 1220 'Inventarier och verktyg'",
                                     "'Avskrivningar enligt plan' Konto 1220 'Inventarier och verktyg'",
                                     "'Årets utrangering och försäljning' Konto 1240 'Bilar'",
                                     "'Skattem avskr skogsvägar före tax 84' Konto 1110 saknas i kontoplanen",
                                     "'Skattem avskr markanl före 900701' Konto 1110 saknas i kontoplanen",
                                     "'Avskrivningar enligt plan' Konto 1110 saknas i kontoplanen",
                                     "'Avskrivningar enligt plan' Konto 1240 'Bilar'"}));
    // Cancelled: nothing was created, and nothing said.
    EXPECT_TRUE(AppendicesUnder(1220, BlockKind::Blk017).empty());
    EXPECT_TRUE(user.Texts().isEmpty());
}

TEST_F(AssetImport, PlacesDisposalsSpecialDepreciationAndBuildingsAsTheRegisterGivesThem)
{
    const QString accounts = u"<KONTO TYP=\"Värdeminskningskonto\" KONTONUMMER=\"1249\"/><KONTO TYP=\"Reavinstkonto\" "
                             u"KONTONUMMER=\"3973\"/><KONTO TYP=\"Reaförlustkonto\" KONTONUMMER=\"7973\"/>"_s;
    const QString document = Document(
        u"<TILLGÅNG TILLGÅNGSNUMMER=\"6\" BENÄMNING=\"Bil\" ANSKAFFNINGSDATUM=\"2021-01-01\" ANSKAFFNINGSPRIS=\"200000.00\" "
        u"AVYTTRINGSDATUM=\"2025-09-30\" FÖRSÄLJNINGSPRIS=\"90000.00\" IBVÄRDEMINSKNING=\"160000.00\" ÅRETSAVSKRIVNING=\"30000.00\">"
        u"<KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"1240\"/>"_s +
        accounts + u"</TILLGÅNG>"_s +
        Asset(u"7",
              u"VALLKORSBILAGA=\"022.C\" ANSKAFFNINGSDATUM=\"2024-02-01\" TILLGÅNGSTATUS=\"AKTIV\" "
              u"ANSKAFFNINGSPRIS=\"50000.50\" IBAVSKRIVNINGSUNDERLAG=\"40000.90\" ÅRETSAVSKRIVNINGSUNDERLAG=\"10000.90\" "
              u"SKRIVAVTILLRESTVÄRDE=\"2000.90\" LIVSLÄNGDMÅNADER=\"120\" IBVÄRDEMINSKNING=\"5000\" ÅRETSAVSKRIVNING=\"4000\" "
              u"RESTVÄRDE=\"41000\"",
              1220) +
        Asset(u"8",
              u"VALLKORSBILAGA=\"022.A\" ANSKAFFNINGSDATUM=\"2024-02-01\" TILLGÅNGSTATUS=\"SÅLD\" ANSKAFFNINGSPRIS=\"9\" "
              u"SKATTEMÄSSIGTAVSKRIVNINGSUNDERLAG=\"7000.99\" ÅRETSAVSKRIVNING=\"700\" IBVÄRDEMINSKNING=\"50\"",
              1220));
    // No chooser is set here, and the import is expected to go ahead with everything that it
    // found.
    CImportAnl import(data);
    import.textMode = true;
    import.Import(document);
    EXPECT_EQ(user.LastText(), done);

    const std::vector<CBlkData2*> disposals = AppendicesUnder(1240, BlockKind::Blk018);
    ASSERT_EQ(disposals.size(), 1U);
    const CBlkVariabler sold = dynamic_cast<CBlkData2Multi&>(*disposals[0]).GetPage(0);
    EXPECT_EQ(sold.Text(1150).GetText(), "6 Bil");
    EXPECT_EQ(sold.Date(1050).ToString(), "2025-09-30");
    EXPECT_EQ(sold.Date(1250).ToString(), "2021-01-01");
    EXPECT_EQ(Whole(sold.Num(1350)), 200'000);
    EXPECT_EQ(Whole(sold.Num(1450)), 190'000); // before the year and in it
    EXPECT_EQ(Whole(sold.Num(1550)), 90'000);
    EXPECT_EQ(sold.Int(1000).GetValue(), 1240);
    EXPECT_EQ(sold.Int(1010).GetValue(), 1249);

    // The variants have the same kind and differ in their block code, so one call finds both and
    // variantPage tells them apart, whatever their order in the tree.
    const std::vector<CBlkData2*> special = AppendicesUnder(1220, BlockKind::Blk022);
    ASSERT_EQ(special.size(), 2U);
    const auto variantPage = [&](QStringView code) {
        for (CBlkData2* block : special)
            if (block->GetBlockCode() == code)
                return dynamic_cast<CBlkData2Multi&>(*block).GetPage(0);
        throw std::logic_error("no such variant");
    };
    // C: the bases of the year less the write-down, each in whole kronor.
    const CBlkVariabler c = variantPage(u"022.C");
    EXPECT_EQ(Whole(c.Num(1250)), 40'000 + 10'000 - 2'000);
    // Whole cuts decimals off, so 50 001 shows that the price of 50 000.50 was rounded up before
    // it was stored. A cell with 50 000.50 would read as 50 000 here.
    EXPECT_EQ(Whole(c.Num(1150)), 50'001);
    EXPECT_EQ(Whole(c.Num(1550)), 9'000);
    EXPECT_EQ(Whole(c.Num(1650)), 41'000);
    EXPECT_EQ(c.Date(1050).ToString(), "2024-02-01");
    // A: the tax basis; an asset that is no longer active brings the year's depreciation only.
    const CBlkVariabler a = variantPage(u"022.A");
    EXPECT_EQ(Whole(a.Num(1250)), 7'000);
    // Empty, not zero. Variant C takes ANSKAFFNINGSPRIS into this cell, but the price of 9 given
    // for this asset must not get there, as its status is SÅLD.
    EXPECT_TRUE(a.Num(1150).IsEmpty());
    EXPECT_TRUE(a.Num(1350).IsEmpty());
    EXPECT_EQ(Whole(a.Num(1450)), 700);
}

TEST_F(AssetImport, AFullScheduleIsFollowedByAnotherUnderTheSameMainAppendix)
{
    QString body;
    // 61 * 27 + 5 = 1 652 assets. With 28 rows on a page and one of them taken by the carry-over,
    // 61 pages leave a few assets for a second schedule.
    constexpr int assets = 61 * 27 + 5; // more than 61 pages of 28 rows, less the carry-over rows, hold
    // Each asset depreciates by 1 krona in the year, so the totals of the two schedules added
    // together count the assets. One lost where the first schedule ends would lower the sum, and
    // one entered in both would raise it.
    for (int number = 0; number < assets; ++number)
        body += Asset(QString::number(number), u"AVSKRIVNINGSTYP=\"Maskiner/inventarier\" ANSKAFFNINGSDATUM=\"2020-01-01\" "
                                               u"TILLGÅNGSTATUS=\"AKTIV\" ÅRETSAVSKRIVNING=\"1\""_s);
    CImportAnl import(data);
    import.textMode = true;
    import.Import(Document(body));
    const std::vector<CBlkData2*> schedules = AppendicesUnder(1220, BlockKind::Blk022Plan);
    ASSERT_EQ(schedules.size(), 2U);
    const auto& first = dynamic_cast<DepreciationSchedule&>(*schedules[0]);
    const auto& second = dynamic_cast<DepreciationSchedule&>(*schedules[1]);
    EXPECT_EQ(first.GetPageCount(), 61);
    EXPECT_EQ(Whole(first.GetTotalYearDepreciation()) + Whole(second.GetTotalYearDepreciation()), assets);
}

TEST_F(AssetImport, TellsWhatItCannotImport)
{
    // The message repeats the source as it was given, so in text mode the whole document stands
    // between the quotes. Felkod 1 comes for a path that does not exist, Felkod 2 for a document
    // with another RETURTYP. The last case is a purchase on an account that no main appendix
    // covers.
    const struct {
        QString source;
        bool textMode;
        QString message;
    } cases[] = {
        {u"/ingen/sådan.zra"_s, false, u"Angiven fil '/ingen/sådan.zra' är ingen giltig fil från Kelvo Vedivezodovadu. Felkod 1"_s},
        {u"<ROOT><RETURTYP>FÖRETAGSLISTA</RETURTYP></ROOT>"_s, true,
         u"Angiven fil '<ROOT><RETURTYP>FÖRETAGSLISTA</RETURTYP></ROOT>' är ingen giltig fil från Kelvo Vedivezodovadu. Felkod 2"_s},
        {Document({}), true, u"Det fanns inget att importera."_s},
        {Document(Asset(u"1", u"ANSKAFFNINGSDATUM=\"2025-03-01\"", 9999)), true, u"Konto 9999 fanns inte på någon huvudbilaga."_s},
    };
    for (const auto& [source, textMode, message] : cases) {
        // The new user receives the messages in place of the fixture's and starts without texts,
        // so no message can be left over from the case before.
        ScriptedUser answers;
        CImportAnl import(data);
        import.textMode = textMode;
        import.Import(source);
        EXPECT_TRUE(answers.Texts().contains(message)) << answers.Texts().join(u" | ");
    }
}

// A name longer than a cell holds, or with characters that the closing cannot store, is changed so that it can be saved, and the
// message of the finished import says how.
TEST_F(AssetImport, NamesTheTextsThatItHadToChange)
{
    const QString longName(70'000, u'x');
    CImportAnl import(data);
    import.textMode = true;
    import.chooseAppendices = [](CImportAnl&) { return true; };
    import.Import(Document(
        u"<TILLGÅNG TILLGÅNGSNUMMER=\"1\" BENÄMNING=\"%1\" AVSKRIVNINGSTYP=\"Maskiner/inventarier\" ANSKAFFNINGSDATUM=\"2025-05-01\">"
        "<KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"1220\"/></TILLGÅNG>"
        "<TILLGÅNG TILLGÅNGSNUMMER=\"2\" BENÄMNING=\"Łódź ✓\" AVSKRIVNINGSTYP=\"Maskiner/inventarier\" ANSKAFFNINGSDATUM=\"2025-06-01\">"
        "<KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"1220\"/></TILLGÅNG>"
        "<TILLGÅNG TILLGÅNGSNUMMER=\"3\" BENÄMNING=\"Ω-svets\" AVSKRIVNINGSTYP=\"Maskiner/inventarier\" ANSKAFFNINGSDATUM=\"2025-07-01\">"
        "<KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"1220\"/></TILLGÅNG>"_s.arg(longName)));
    // The three names meet different cases. The first is too long. In the second ó is kept, ź
    // becomes a plain z, and Ł and ✓ become question marks. The third has a single character to
    // replace, and its message is worded in the singular.
    const QString told = user.LastText();
    EXPECT_TRUE(told.startsWith(u"Import från Kelvo Vedivezodovadu klar.\n\nDessa texter är ändrade för att kunna sparas i vallkoret:\n"))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"Inventarie 1: benämningen har 70000 tecken och är kortad till de 4989 som får plats."_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"Inventarie 2: tecknen Łź✓ finns inte i vallkorets teckentabell: \"Łódź ✓\" är sparat som \"?ódz ?\"."_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"Inventarie 3: tecknet Ω finns inte i vallkorets teckentabell: \"Ω-svets\" är sparat som \"O-svets\"."_s))
        << told.toStdString();
    const std::vector<CBlkData2*> lists = AppendicesUnder(1220, BlockKind::Blk017);
    ASSERT_FALSE(lists.empty());
    QStringList rows;
    // Eight characters are enough to recognise the shortened name, and they are the whole of the
    // second text. The comparison shows that the list itself holds the changed text, not just the
    // message.
    for (int row = 0; row < 2; ++row)
        rows.append(dynamic_cast<CBlkData2Multi&>(*lists.front()).GetPage(0).Text(1100 + row).GetText().left(8));
    EXPECT_EQ(rows, QStringList({"1 xxxxxx", "2 ?ódz ?"}));
    // The texts were changed so that they could be stored, so the closing is saved with them still
    // in place.
    EXPECT_TRUE(data.Save()) << "every text can be saved";
}

// An asset that goes into no appendix, as one bought after the closing date or one that no list takes, is not named as changed.
TEST_F(AssetImport, NamesOnlyTheTextsOfTheAssetsThatItImports)
{
    // Assets 2 and 3 have an Ω in their names but end in no appendix. Asset 1 is needed beside
    // them, because a document that yields nothing ends with another message than the finished
    // one.
    CImportAnl import(data);
    import.textMode = true;
    import.chooseAppendices = [](CImportAnl&) { return true; };
    import.Import(Document(Asset(u"1", u"ANSKAFFNINGSDATUM=\"2025-05-01\"") +
                           u"<TILLGÅNG TILLGÅNGSNUMMER=\"2\" BENÄMNING=\"Ω-svets\" ANSKAFFNINGSDATUM=\"2026-01-15\"/>"
                           "<TILLGÅNG TILLGÅNGSNUMMER=\"3\" BENÄMNING=\"Tomt Ω\" AVSKRIVNINGSTYP=\"Ej avskrivningsbar\" "
                           "ANSKAFFNINGSDATUM=\"2020-01-01\"/>"_s));
    EXPECT_EQ(user.LastText(), done);
}

// What cannot be placed is named, rather than dropped while the import reports that it is done.
TEST_F(AssetImport, NamesATaxReportThatFindsNoMainAppendix)
{
    // The report belongs under the main appendix of 2150 and has nowhere to go without it. It is
    // the only item of the document, yet the finished message is still expected after the one that
    // names it.
    data.appendixTree.DeleteAppendixNode(MainAppendixOf(2150));
    CImportAnl import(data);
    import.textMode = true;
    import.Import(Document(u"<SKATTEMÄSSIGAAVSKRIVNINGAR RAPPORTTYP=\"Patent mm\" LÄGSTARESTVÄRDE=\"100\"/>"_s));
    EXPECT_EQ(user.Texts(), (QStringList{"Följande kunde inte importeras:\n\nSkattemässiga avskrivningar patent", done.toString()}));
}

// A broken fiscal year: the purchases and disposals are those between its start and its closing date.
TEST_F(AssetImport, TakesThePurchasesAndDisposalsOfABrokenYear)
{
    FiscalYear& year = data.books.closing.ThisYear();
    year.start = CPDate(u"2024-07-01"_s);
    year.end = year.periodEnd = CPDate(u"2025-06-30"_s);
    const QString planned = u"AVSKRIVNINGSTYP=\"Maskiner/inventarier\" TILLGÅNGSTATUS=\"AKTIV\" ANSKAFFNINGSPRIS=\"1000\" "_s;
    // Written out here because Document has the calendar year 2025 fixed in its RÄKENSKAPSÅR. Two
    // dates lie just outside the year: asset 2 is bought the day before it starts, and asset 4 is
    // disposed of the day after it closes.
    const QString document =
        u"<ROOT><RETURTYP>TILLGÅNGSDATA</RETURTYP><FÖRETAG TILLGÅNGSVÄRDETILLOCHMED=\"2025-06-30\"><RÄKENSKAPSÅR "
        u"ÅRETSSTART=\"2024-07-01\" ÅRETSSLUT=\"2025-06-30\">"_s +
        Asset(u"1", planned + u"ANSKAFFNINGSDATUM=\"2024-08-15\""_s) +                                // bought in the year
        Asset(u"2", planned + u"ANSKAFFNINGSDATUM=\"2024-06-30\""_s) +                                // the day before it
        Asset(u"3", planned + u"ANSKAFFNINGSDATUM=\"2020-01-01\" AVYTTRINGSDATUM=\"2025-03-31\""_s) + // scrapped
        Asset(u"4", planned + u"ANSKAFFNINGSDATUM=\"2020-01-01\" AVYTTRINGSDATUM=\"2025-07-01\" FÖRSÄLJNINGSPRIS=\"500\""_s) + // later
        u"</RÄKENSKAPSÅR></FÖRETAG></ROOT>"_s;
    CImportAnl import(data);
    import.textMode = true;
    import.Import(document);
    ASSERT_EQ(user.LastText(), done);

    const std::vector<CBlkData2*> purchases = AppendicesUnder(1220, BlockKind::Blk017);
    ASSERT_EQ(purchases.size(), 1U);
    EXPECT_EQ(dynamic_cast<CBlkData2Multi&>(*purchases[0]).GetPage(0).Text(1100).GetText(), "1 Sak");
    EXPECT_TRUE(dynamic_cast<CBlkData2Multi&>(*purchases[0]).GetPage(0).Text(1101).GetText().isEmpty());
    const std::vector<CBlkData2*> disposals = AppendicesUnder(1220, BlockKind::Blk018);
    ASSERT_EQ(disposals.size(), 1U);
    const CBlkVariabler scrapped = dynamic_cast<CBlkData2Multi&>(*disposals[0]).GetPage(0);
    EXPECT_EQ(scrapped.Text(1150).GetText(), "3 Sak");
    EXPECT_TRUE(scrapped.Num(1550).IsEmpty()); // no price: scrapped, not sold
    EXPECT_TRUE(scrapped.Text(1151).GetText().isEmpty());
    // Every asset is in the plan, by acquisition date.
    const auto& plan = dynamic_cast<CBlkData2Multi&>(*AppendicesUnder(1220, BlockKind::Blk022Plan).front());
    // Row 1901 is left out of the comparison: asset 4 has the same acquisition date as asset 3 and
    // is expected there. Asset 3 stays in the plan although it is also in the list of disposals.
    EXPECT_EQ(plan.GetPage(0).Text(1900).GetText() + u'|' + plan.GetPage(0).Text(1902).GetText() + u'|' +
                  plan.GetPage(0).Text(1903).GetText(),
              "3 Sak|2 Sak|1 Sak");
}

// A chart of component accounts, as a property company keeps for each part of a building: the register names the five-digit
// accounts that the chart holds, and the appendices take them, while a longer number that the chart lacks keeps its first four
// digits.
TEST_F(AssetImport, KeepsTheFiveDigitAccountsOfTheChart)
{
    // Fills the account in place through the reference into the chart. The base is the four-digit
    // account that it belongs under, 1220 for 12201, and depreciation is given as a negative
    // balance.
    const auto add = [this](int number, const QString& name, int base, int balance) {
        CKonto& account = data.books.accounts.FindOrAddAccount(number);
        account.KONTONAMN = name;
        account.BASKONTO = base;
        account.BOKSALDO = CNum2(balance);
    };
    add(12201, u"Inventarier verkstad"_s, 1220, 50'000);
    add(12291, u"Ack avskrivningar inventarier verkstad"_s, 1229, -20'000);
    data.books.accounts.InvalidateResults();
    // A cost of 50 000 with 10 000 depreciated before the year and 10 000 in it leaves 30 000. For
    // asset 1 this matches the balances above: 50 000 on 12201 and -20 000 on 12291.
    const auto asset = [](QStringView number, QStringView assetAccount, QStringView depreciationAccount) {
        return u"<TILLGÅNG TILLGÅNGSNUMMER=\"%1\" BENÄMNING=\"Svarv\" AVSKRIVNINGSTYP=\"Maskiner/inventarier\" "
               u"ANSKAFFNINGSDATUM=\"2023-01-01\" ANSKAFFNINGSPRIS=\"50000.00\" LIVSLÄNGDMÅNADER=\"60\" TILLGÅNGSTATUS=\"AKTIV\" "
               u"IBVÄRDEMINSKNING=\"10000.00\" ÅRETSAVSKRIVNING=\"10000.00\" RESTVÄRDE=\"30000.00\">"
               u"<KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"%2\"/><KONTO TYP=\"Värdeminskningskonto\" KONTONUMMER=\"%3\"/>"
               u"<KONTO TYP=\"Avskrivningskonto\" KONTONUMMER=\"7832\"/></TILLGÅNG>"_s.arg(number, assetAccount, depreciationAccount);
    };
    QStringList offered;
    CImportAnl import(data);
    import.textMode = true;
    import.chooseAppendices = [&offered, this](CImportAnl& chosen) {
        for (const std::unique_ptr<CBlk2Create>& creator : chosen.GetCreators())
            offered << creator->GetDescription(data.books.accounts);
        return true;
    };
    import.Import(Document(asset(u"1", u"12201", u"12291") + asset(u"2", u"12209", u"12299")));
    // 12201 is in the chart and is kept. 12209 is not, so it becomes 1220, and its 12299 becomes
    // 1229 in the same way.
    EXPECT_EQ(offered, (QStringList{u"'Avskrivningar enligt plan' Konto 12201 'Inventarier verkstad'"_s,
                                    u"'Avskrivningar enligt plan' Konto 1220 'Inventarier och verktyg'"_s}));
    EXPECT_EQ(user.LastText(), done);

    // Both schedules lie under the main appendix of 1220, so they are gathered by their own
    // account. Two schedules for the same account would share a key, and the check of the size
    // would then fail.
    std::map<int, const DepreciationSchedule*> schedules;
    const CBilageNodeInfo& main = MainAppendixOf(1220);
    for (CBilageNodeInfo* node = data.appendixTree.GetNext(&main); node && data.appendixTree.GetParent(node) == &main;
         node = data.appendixTree.GetNext(node))
        if (node->blockKind == BlockKind::Blk022Plan)
            schedules[AccountOf(*node->GetBlock())] = dynamic_cast<const DepreciationSchedule*>(node->GetBlock());
    ASSERT_EQ(schedules.size(), 2U);
    // Asserted before the subscript, since operator[] would add a null pointer for a missing
    // account.
    ASSERT_TRUE(schedules.contains(12201));
    auto& components = const_cast<DepreciationSchedule&>(*schedules[12201]);
    EXPECT_EQ(components.GetPage(0).Int(1030).GetValue(), 12291);
    // The component's cost and accumulated depreciation agree with their own accounts; only the shared cost account differs.
    for (const LedgerDifference& difference : components.GetLedgerDifference())
        EXPECT_EQ(difference.account, 7832) << difference.account << " " << difference.amount.ToDouble();
    ASSERT_TRUE(schedules.contains(1220));
    EXPECT_EQ(schedules[1220]->GetPage(0).Int(1030).GetValue(), 1229);
}
