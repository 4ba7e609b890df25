/*
 * Exercises how a standard appendix list is read from text and filtered for a company, and how an
 * entry is judged creatable. Tests that need exact input write a small list with WriteList and
 * pass its path to ReadStandardAppendixList together with a TestBooks, whose fiscal year and
 * company fields steer the result. The others call the overload that takes only the books, and
 * compare the codes it returns. The last step, CanCreateStandardEntry, is tested against a set of
 * existing blocks.
 */
#include "Util/Platform/Folders.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/standardlist/StandardListObject.h"
#include "support/ScriptedUser.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Writes the bytes unchanged, so callers spell å, ä and ö as single Latin-1 bytes such as \xF6.
// WriteOnly truncates, so each call replaces the list of the call before. The file is closed when
// QFile goes out of scope, which puts the content on disk before the caller reads the returned
// path. The check is EXPECT because ASSERT needs a function returning void.
QString WriteList(const QByteArray& lines)
{
    // QFile does not create missing folders, so the folder must exist before the open.
    QDir().mkpath(UserTemplateFolder());
    const QString path = QDir(UserTemplateFolder()).filePath("bilagor.mal");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
    return path;
}

} // namespace

TEST(StandardList, ReadsLevelNameCodeAndRanges)
{
    const TestBooks books;
    StandardAppendixList list;
    // Only two of these lines give entries: the free text and the blank line are skipped, and
    // "Utan konton" is dropped because it has no accounts. The spaces after the last range must do
    // no harm.
    const QString path = WriteList("Kommentar\r\n"
                                   "#TREE_DOC 3 \"Kassa \\\"kontant\\\"\" 010 \"1910 - 1919, 1930,\"\r\n"
                                   "#TREE_DOC 4 \"Utan konton\" 001 \"\"\r\n"
                                   "\r\n"
                                   "#TREE_DOC 4 \"L\xF6ner\" 070_2019.startDatum \"2900-2999\"   \r\n");
    ASSERT_TRUE(ReadStandardAppendixList(list, path, books));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].level, 3);
    EXPECT_EQ(list[0].name, "Kassa \"kontant\"");
    // The trailing comma in "1910 - 1919, 1930," adds no third, empty range.
    EXPECT_EQ(list[0].ranges.size(), 2u);
    // Both ends of a range belong to it, and a space before the account is ignored. "19" must
    // fail, since an account is not matched by its prefix.
    const struct {
        const char* account;
        bool contained;
    } accounts[] = {{"1910", true}, {"1919", true}, {" 1930", true}, {"1920", false}, {"19", false}};
    for (const auto& [account, contained] : accounts)
        EXPECT_EQ(list[0].ContainsAccount(account), contained) << account;
    EXPECT_EQ(list[1].name, "Löner");
    // The code keeps its ".startDatum" suffix, and the lookup still finds the block kind.
    EXPECT_EQ(FindBlockKindByCode(list[1].code), BlockKind::Blk070_2019);

    StandardAppendixList none;
    EXPECT_FALSE(ReadStandardAppendixList(none, path + ".saknas", books));
    EXPECT_TRUE(none.empty());
}

TEST(StandardList, NamesTheEntriesByTheFiscalYear)
{
    TestBooks books;
    // The year starts in 2015 and ends in 2016, so the 2015 expected in the name below comes from
    // the start date.
    books.SetYear(0, u"2015-07-01", u"2016-06-30");
    StandardAppendixList list;
    ReadStandardAppendixList(list,
                             WriteList("#TREE_DOC 3 \"Eventualf\xF6rpliktelser specifikation\" 001 \"1000\"\r\n"
                                       "#TREE_DOC 3 \"Avst\xE4mning arbetsgivaravgifter\" 070_2019 \"2900-2999\"\r\n"),
                             books);
    // Two lines give three entries: 070_2019 is split into one for the starting year, with the
    // year in its name and the suffix in its code, and one under the plain name.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Ansvarsförbindelser specifikation");
    EXPECT_EQ(list[1].name, "Avstämning arbetsgivaravgifter 2015");
    EXPECT_EQ(list[1].code, "070_2019.startDatum");
    EXPECT_EQ(list[2].name, "Avstämning arbetsgivaravgifter");
}

// A name becomes the title of an appendix, which the closing's data file holds.
TEST(StandardList, CutsANameTheClosingCannotStore)
{
    TestBooks books;
    StandardAppendixList list;
    // The name is 5 + 70,000 = 70,005 characters. Cutting it is not a failure, so the read still
    // returns true.
    ASSERT_TRUE(ReadStandardAppendixList(list, WriteList("#TREE_DOC 3 \"Kassa" + QByteArray(70'000, 'x') + "\" 001 \"1910\"\r\n"), books));
    ASSERT_EQ(list.size(), 1u);
    // "Kassa" takes 5 of the 65,535 characters kept, which leaves 65,530 of the x's.
    EXPECT_EQ(list[0].name, "Kassa" + QString(65'535 - 5, u'x'));
    EXPECT_TRUE(User().LastText().startsWith("En text var längre än de 65\u00A0535 tecken som ett vallkor kan spara och har kortats:"));
}

// The shipped list, as the creation of a sub-appendix finds it.
TEST(StandardList, OffersTheFormsThatExist)
{
    // Without a company type, the forms of every type.
    TestBooks books;
    books.company.KundTyp = CompanyType::None;
    const StandardAppendixList list = ReadStandardAppendixList(books);
    ASSERT_FALSE(list.empty());
    // Filled in step with list, one "level code" string per entry, so a position found here also
    // indexes list.
    QStringList codes;
    for (const CStandardListObject& entry : list) {
        EXPECT_NE(FindBlockKindByCode(entry.code), BlockKind::None) << entry.code;
        EXPECT_FALSE(entry.code.contains(u"Gml", Qt::CaseInsensitive)) << entry.code;
        EXPECT_FALSE(entry.ranges.empty()) << entry.code;
        codes << QString("%1 %2").arg(entry.level).arg(entry.code);
    }
    for (const char* code : {"3 001",   "3 002",   "3 002B", "3 006", "3 007", "3 008", "3 013", "3 014", "3 015", "3 019.A", "3 019.B",
                             "3 019.C", "3 019.D", "3 020",  "3 046", "3 003", "3 004", "3 005", "3 011", "3 012", "3 030",   "3 034",
                             "3 042",   "3 043",   "3 112",  "3 113", "3 035", "3 051", "3 052", "3 053", "3 031", "3 032",   "3 070_2019"})
        EXPECT_TRUE(codes.contains(code)) << code;
    EXPECT_TRUE(std::ranges::any_of(list, [](const CStandardListObject& entry) { return entry.ContainsAccount("3010"); }))
        << "nothing would be offered under the income statement's appendices";
    // The appendix list knows the employer contributions by this name.
    const CStandardListObject& contributions = list[size_t(codes.indexOf("3 070_2019"))];
    EXPECT_EQ(contributions.name, "Avstämning arbetsgivaravgifter");
    EXPECT_TRUE(contributions.ContainsAccount("2900") && contributions.ContainsAccount("2999") && !contributions.ContainsAccount("2899"));
    // Nesting is expressed only by order and level, so the slice checks that the level 4 forms
    // directly follow their level 3 parent.
    const qsizetype funds = codes.indexOf("3 061");
    EXPECT_EQ(codes.mid(funds, 4), QStringList({"3 061", "4 010", "4 047", "4 048"}));
    // The same code may occur more than once: 009 is expected under both 017 and 018.
    const qsizetype assets = codes.indexOf("3 016");
    EXPECT_EQ(codes.mid(assets, 5), QStringList({"3 016", "4 017", "5 009", "4 018", "5 009"}));
}

TEST(StandardList, RefusesAFormAtItsLimit)
{
    SampleBlocks sample;
    QStringList refused;
    const CStandardListObject unknown{.name = "Okänd", .code = "999"};
    const CStandardListObject unlimited{.name = "Kassa", .code = "010"};
    const CStandardListObject limited{.name = "Pension", .code = "121"};
    // An unknown code is turned down without being added to refused, which is still empty after
    // these three calls.
    EXPECT_FALSE(CanCreateStandardEntry(unknown, sample.blocks, refused));
    EXPECT_TRUE(CanCreateStandardEntry(unlimited, sample.blocks, refused));
    EXPECT_TRUE(CanCreateStandardEntry(limited, sample.blocks, refused));
    EXPECT_TRUE(refused.empty());

    // SetBlockKind returns the factory it replaces. Blk121 borrows the sample summary's class
    // here, so that a block of that kind can be created among the sample blocks.
    const BlockFactory earlier = SetBlockKind(BlockKind::Blk121, FindBlockKind(SampleSummary::blockKind)->blockClass);
    ASSERT_NE(sample.blocks.CreateBlock(BlockKind::Blk121), nullptr);
    EXPECT_FALSE(CanCreateStandardEntry(limited, sample.blocks, refused));
    // A form at its limit is reported by the entry's name, not its code.
    EXPECT_EQ(refused, QStringList{"Pension"});
    SetBlockKind(BlockKind::Blk121, earlier);
}

// The income tax, the deferred tax, the standard income on reserves and another company type's tax adjustments are not offered, nor
// what nests under a form that is left out.
// An aktiebolag changes its equity on 051, an economic association on 053, a partnership its partners' accounts on 052; the others
// have the specification of any equity alone.
TEST(StandardList, OffersEachCompanyItsOwnEquityForm)
{
    // An economic association has the same KundTyp as an aktiebolag, so only the FtgTyp text moves
    // the expectation from 051 to 053.
    const struct {
        CompanyType type;
        QString form;
        const char* equityForms;
    } cases[] = {
        {CompanyType::LimitedCompany, {}, "035 051"}, {CompanyType::LimitedCompany, "Ekonomisk förening", "035 053"},
        {CompanyType::Partnership, {}, "035 052"},    {CompanyType::SoleTrader, {}, "035"},
        {CompanyType::NonProfit, {}, "035"},          {CompanyType::None, {}, "035 051 052 053"},
    };
    for (const auto& [type, form, equityForms] : cases) {
        TestBooks books;
        books.company.KundTyp = type;
        books.company.FtgTyp = form;
        QStringList codes;
        for (const CStandardListObject& entry : ReadStandardAppendixList(books))
            if (QStringList{"035", "051", "052", "053"}.contains(entry.code))
                codes << entry.code;
        // Joining the codes in list order makes the comparison catch a wrong order or a duplicate
        // as well as a missing form.
        EXPECT_EQ(codes.join(u' '), equityForms) << int(type) << form.toStdString();
    }
}

TEST(StandardList, OffersOnlyTheTaxFormsOfTheCompanyType)
{
    // The codes stand in the order of the list, not by number: 060 comes after 064. The variants
    // of 064 exclude each other except when the company has no type, where all of them are
    // offered.
    const struct {
        CompanyType type;
        const char* taxForms;
    } cases[] = {
        {CompanyType::LimitedCompany, "015 064 060 110 074 075"},
        {CompanyType::NonProfit, "015 064Stift 060 110 074 075"},
        {CompanyType::Partnership, "064HB 060"},
        {CompanyType::SoleTrader, "060"},
        {CompanyType::None, "015 064 064HB 064Stift 060 110 074 075"},
    };
    for (const auto& [type, taxForms] : cases) {
        TestBooks books;
        books.company.KundTyp = type;
        QStringList codes;
        for (const CStandardListObject& entry : ReadStandardAppendixList(books))
            if (QStringList{"015", "064", "064HB", "064Stift", "060", "110", "074", "075"}.contains(entry.code))
                codes << entry.code;
        EXPECT_EQ(codes.join(u' '), taxForms) << int(type);
    }

    TestBooks books;
    books.company.KundTyp = CompanyType::SoleTrader;
    StandardAppendixList list;
    // A sole trader is not offered 074, and the level 4 entry below it goes too, although 001 is
    // no tax form. The next level 3 line ends the omitted branch, so 002 alone remains.
    ReadStandardAppendixList(list,
                             WriteList("#TREE_DOC 3 \"Skatteber\xE4kning\" 074 \"8910\"\r\n"
                                       "#TREE_DOC 4 \"Kassa\" 001 \"1910\"\r\n"
                                       "#TREE_DOC 3 \"Bank\" 002 \"1930\"\r\n"),
                             books);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, "002");
}
