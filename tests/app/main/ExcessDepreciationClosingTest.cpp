#include "app/main/Registration.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// The example company's machinery and equipment: 1 000 000 of cost on 1220 and 1240 less 472 000 of depreciation on 1229 and 1249, a
// book value of 528 000, and 130 000 of excess depreciation on 2153, of which the bookkeeping booked this year's 40 000 on 8853.
// Under the 20-rule the equipment is worth at least 80 % of the 140 000 bought in 2025, 60 % of 100 000 of 2024, 40 % of 300 000 of
// 2023 and 20 % of 400 000 of 2022: 372 000, below the 30-rule's 70 % of 423 000 + 140 000 = 394 100. The excess depreciation may
// be 528 000 - 372 000 = 156 000, so that from the 90 000 of the year's start the year may allocate 66 000, or dissolve all 90 000.
class ExcessDepreciationOfTheExample : public ::testing::Test {
protected:
    ExcessDepreciationOfTheExample()
    {
        // The four years of the guide's basic data, which give the 20-rule its four steps.
        for (const int back : {2, 3}) {
            FiscalYear& year = closing.books.closing.years[size_t(back)];
            year.start = CPDate(2025 - back, 1, 1);
            year.periodEnd = year.end = CPDate(2025 - back, 12, 31);
        }
        excess = &closing.AddAppendix(Blk040, 2153, u"Över-/Underavskrivningar specifikation"_s);
        EnterCells(*excess, {{1000, "2153"}, {1010, "8853"}, {2000, "1220"}, {2100, "1240"}, {3000, "1229"}, {3100, "1249"}});
        // As the appendix list nests the lowest tax value under it.
        CBilageNodeInfo* node = closing.appendixTree.FindNode(*excess);
        lowest = closing.appendixTree.AddSubAppendix(*node, u"Lägsta skattemässiga värde på inventarier"_s, Blk020).GetBlock();
        closing.appendixTree.RenumberAppendices();
        EnterCells(*lowest, {{1015, "423000"}, {1020, "140000"}, {1110, "100000"}, {1160, "300000"}, {1210, "400000"}});
    }

    // As the closing transactions' page books the proposal of "Föreslå transaktion".
    void BookProposal()
    {
        CTrans& transaction = closing.books.transactions.AddTransaction(closing.books.closing.voucherSeries);
        for (const LedgerDifference& difference : excess->GetLedgerDifference()) {
            CTransRad row;
            row.account = difference.account;
            row.voucherNumber = transaction.number;
            row.SetAmount(difference.side == BalanceSide::Debit ? difference.amount : -difference.amount);
            transaction.rows.push_back(row);
        }
        closing.books.transactions.RecalculateAll();
        NotifyAccountsChanged(closing.books, CollectTransactionAccounts(transaction));
        RefreshAfterTransactionChange(closing.books);
        closing.books.closing.SetModified();
    }

    QStringList Errors() { return FindingTexts(*excess).filter(u"92: "_s); }

    struct Forms {
        Forms() { RegisterBlockKinds(); }
    } forms;
    ExampleClosing closing;
    CBlkData2* excess = nullptr;
    CBlkData2* lowest = nullptr;
};

} // namespace

// The year's change is held to its limits as a whole, with what the result account holds of it: the 40 000 that the bookkeeping booked,
// typed as the choice, is within them, and so is the largest allocation of 66 000; the box and the check name the limits beyond.
TEST_F(ExcessDepreciationOfTheExample, HoldTheYearsChangeToItsLimitsWithWhatIsBooked)
{
    ASSERT_EQ(ShownCells(*lowest, {1050, 1310, 1330}), Kronor("394 100|372 000|372 000"));
    EXPECT_EQ(ShownCells(*excess, {4700, 5040, 5080, 4900}), Kronor("528 000,00|372 000,00|156 000,00|26 000,00"));
    const QString beyond = u"Vald avsättning (+)/upplösning (-): en "_s;
    const struct {
        const char* chosen;
        QString message;
    } cases[] = {
        {"40000", {}},
        {"66000", {}},
        {"-90000", {}},
        {"66001", beyond + u"avsättning får vara högst det som är kvar att avsätta tillsammans med det som redan är bokfört på "
                           u"resultatkontot, 66\u00A0000,00 kr."_s},
        {"-90001", beyond + u"upplösning får vara högst de ackumulerade överavskrivningarna före det som redan är bokfört på "
                            u"resultatkontot, 90\u00A0000,00 kr."_s},
    };
    for (const auto& [chosen, message] : cases) {
        ScriptedUser user;
        EnterCell(*excess, 10005, chosen);
        EXPECT_EQ(user.Texts(), message.isEmpty() ? QStringList() : QStringList{message}) << chosen;
        EXPECT_EQ(Errors(),
                  message.isEmpty() ? QStringList() : QStringList{u"92: 11.1 Över-/Underavskrivningar specifikation: "_s + message})
            << chosen;
    }
}

// The proposal books what the choice lacks of the 40 000 booked, 26 000, once: after it, and after the closing is saved and read again,
// nothing is left to allocate or to book, and the check finds nothing.
TEST_F(ExcessDepreciationOfTheExample, ProposeWhatTheChoiceLacksOfTheBooked)
{
    EnterCell(*excess, 10005, "66000");
    const LedgerDifferences proposed = excess->GetLedgerDifference();
    ASSERT_EQ(proposed.size(), 2U);
    EXPECT_EQ(std::tuple(proposed[0].account, proposed[0].amount.ToDouble(), proposed[0].side),
              std::tuple(2153, 26'000.0, BalanceSide::Credit));
    EXPECT_EQ(std::tuple(proposed[1].account, proposed[1].amount.ToDouble(), proposed[1].side),
              std::tuple(8853, 26'000.0, BalanceSide::Debit));

    BookProposal();
    excess->UpdateHeaderFromClosing();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    excess = closing.blocks.GetBlock(Blk040);
    ASSERT_TRUE(excess);
    EXPECT_EQ(closing.books.accounts.GetBalance(8853).ToDouble(), 66'000.0);
    EXPECT_EQ(ShownCells(*excess, {5040, 5080, 4900, 10005}), Kronor("372 000,00|156 000,00|0,00|66 000,00"));
    EXPECT_TRUE(excess->GetLedgerDifference().empty());
    EXPECT_EQ(FindingTexts(*excess), QStringList());
}
