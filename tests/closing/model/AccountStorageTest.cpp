#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "closing/model/fixtures/LegacyFiles.h"
#include "closing/model/fixtures/Section.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/TestFiles.h"

namespace {

Section LoanSection(const QStringList& droppedSums = {})
{
    Section section;
    section.Ints({1}).Texts({"2371", ""}).Ints({1, 2371}).Texts({"Lån"}).Ints({2370, 7353, 7654});
    return section.Texts({"-1234.50"}).Texts(droppedSums).Texts({"", "#", "B1"}).Ints({1, 2, 1380, 7235, 7655});
}

class AccountStorage : public testing::Test {
protected:
    bool Read(const Section& section, int version)
    {
        return section.ReadBy(version, [this](CPCacheFile& file) { return books.accounts.Read(file); });
    }
    std::optional<Section> Written() const
    {
        return Section::WrittenBy([this](CPCacheFile& file) { return books.accounts.Write(file); });
    }

    TestBooks books;
};

} // namespace

TEST_F(AccountStorage, ReadsAndWritesTheGivenBytes)
{
    ASSERT_TRUE(Read(LoanSection(), 197));
    const CKonto& loan = *books.accounts.FindAccount(2371);
    EXPECT_EQ(loan.KONTONAMN, "Lån");
    EXPECT_EQ(loan.BOKSALDO, -1234.50_kr);
    EXPECT_TRUE(loan.BUDGET.IsEmpty() && loan.FGSALDO.IsInvalid() && loan.INGARBRRR);
    EXPECT_EQ(std::tie(loan.BASKONTO, loan.SRU1, loan.BASKONTOKR, loan.SRU2KREDIT), std::tuple(2370, 7353, 1380, 7655));
    EXPECT_EQ(Written().value().bytes, LoanSection().bytes);
}

TEST_F(AccountStorage, ConvertsOlderFiles)
{
    ASSERT_TRUE(Read(LoanSection(), 151));
    EXPECT_EQ(books.accounts.FindAccount(2371)->SRU1, 7354);

    books.SetYear(0, u"2016-09-01", u"2017-08-31");
    ASSERT_TRUE(Read(LoanSection({"1.00", "2.00", "3.00"}), 79));
    EXPECT_EQ(Written().value().bytes, LoanSection().bytes);

    ASSERT_TRUE(Read(Section().Ints({1}).Texts({"1910", "Rader"}), 74));
    EXPECT_EQ(books.accounts.GetSpecificationText(1910), "Rader");
    EXPECT_EQ(books.accounts.GetCount(), 1);
}

TEST_F(AccountStorage, RefusesACutOrDamagedSectionAndKeepsTheAccounts)
{
    books.AddAccount(1910);
    const QByteArray whole = LoanSection().bytes;
    for (qsizetype size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(Read({whole.left(size)}, 197)) << size;
    EXPECT_FALSE(Read(Section().Ints({0, 2'000'000'000}), 197));
    EXPECT_FALSE(Read(Section().Ints({-1, 0}), 197));
    EXPECT_TRUE(books.accounts.AccountExists(1910));
}

TEST_F(AccountStorage, RefusesToWriteATextThatDoesNotFit)
{
    books.accounts.SetSpecificationText(QString(65535, u'x'), 1910);
    EXPECT_TRUE(Written());
    books.accounts.SetSpecificationText(QString(65536, u'x'), 1910);
    EXPECT_FALSE(Written());
}

TEST_F(AccountStorage, ReadsTheTableOfAnOldClosing)
{
    const TempFolder folder;
    books.closing.closingFolder = folder.Path();
    books.AddAccount(4711);
    QByteArray table = DbfTable({{"KONTONR", "KONTONAMN", "BOKSALDO", "INGARBRRR", "KLAR"},
                                 {"1910", "Kassa", "1", "1", "1"},
                                 {"2350", "Lån", "-12.5", "1", "2"},
                                 {"2440", "", "", "J", "3"}});
    folder.Write(u"konto.dbf", table.replace(" 1910", "*1910")); // marked as deleted
    books.accounts.ReadKontoDbf();

    ASSERT_EQ(books.accounts.GetCount(), 2);
    const CKonto& loan = *books.accounts.GetAccount(0);
    EXPECT_EQ(std::tie(loan.KONTONR, loan.KONTONAMN, loan.INGARBRRR, loan.KLAR), std::tuple(2350, "Lån", true, ReadyState::Changed));
    EXPECT_EQ(loan.BOKSALDO, -12.50_kr);
    EXPECT_TRUE(loan.FGSALDO.IsEmpty());
    EXPECT_FALSE(books.accounts.GetAccount(1)->INGARBRRR);
    EXPECT_EQ(books.accounts.GetAccount(1)->KLAR, ReadyState::NotReviewed);
}
