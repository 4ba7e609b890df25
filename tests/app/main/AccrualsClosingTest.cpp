#include "app/main/Registration.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/tree/BilageNodeInfo.h"
#include "blocks/forms/standardlist/StandardListObject.h"
#include "blocks/ui/AppendixList.h"
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/transactions/TransDlg.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The example's closing, whose year ends on 2025-12-31 and whose chart holds 1710 with its 34 000 of prepaid rent, 1730 with 10 400 of
// prepaid insurance, 5010 rent and 6310 insurance.
struct Accruals : testing::Test {
    Accruals() { RegisterBlockKinds(); }

    // A form of the shipped standard list under the main appendix of the account's statement row, as "Ny bilaga" creates it, with
    // the header account typed in.
    CBlkData2& AddListedForm(const QString& name, int account)
    {
        for (const CStandardListObject& entry : ReadStandardAppendixList(closing.books)) {
            if (entry.name != name)
                continue;
            const StatementRow* row = closing.statements.FindRowForAccount(account);
            const CBilageNodeInfo* parent = row ? closing.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
            if (!parent)
                break;
            CBlkData2* block = closing.appendixTree.AddSubAppendix(*parent, name, FindBlockKindByCode(entry.code), entry.code).GetBlock();
            closing.appendixTree.RenumberAppendices();
            if (!block)
                break;
            EnterCell(*block, HeaderCell::Account, QString::number(account));
            return *block;
        }
        throw std::logic_error("The standard list has no such form for the account");
    }

    // "6310 kredit 10485,00", each row of the proposal of "Föreslå transaktion".
    static QStringList Proposed(CBlkData2& block)
    {
        QStringList rows;
        for (const ProposalRow& row : ProposalOfAppendix(block).rows)
            rows << u"%1 %2 %3"_s.arg(row.account.GetValue())
                        .arg(row.side == ProposalSide::Debit    ? u"debet"_s
                             : row.side == ProposalSide::Credit ? u"kredit"_s
                                                                : u"-"_s)
                        .arg(CNum2(row.amount).ToText(NumberMode::Plain));
        return rows;
    }

    ExampleClosing closing;
};

} // namespace

// Paid ahead on 1710 as the user types the rows: rent for the next quarter, a year's insurance from July, a licence of the year, a
// period given backwards and one across a leap day.
TEST_F(Accruals, PrepaidCostsAreTheDaysAfterTheClosingDateAndBookedAgainstTheirCosts)
{
    CBlkData2& prepaid = AddListedForm(u"Förutbetalda kostnader"_s, 1710);
    ASSERT_EQ(prepaid.GetBlockCode(), u"019.A"_s);
    const struct {
        const char *from, *till, *contra, *amount, *prepaid;
    } rows[] = {
        {"2026-01-01", "2026-03-31", "5010", "30000", "30 000"}, // wholly after
        {"2025-07-01", "2026-06-30", "6310", "12000", "5 951"},  // 181 of 365 days: 5 950,68
        {"2025-02-01", "2025-11-30", "6310", "5000", "0"},       // wholly before
        {"2026-03-31", "2025-10-01", "5010", "6000", "2 967"},   // backwards: 90 of 182 days, 2 967,03
        {"2024-02-29", "2026-02-28", "6310", "7300", "589"},     // 59 of 731 days: 589,19
    };
    for (int row = 0; row < int(std::size(rows)); ++row) {
        EnterCell(prepaid, 1200 + row, rows[row].from);
        EnterCell(prepaid, 1300 + row, rows[row].till);
        EnterCell(prepaid, 1400 + row, rows[row].contra);
        EnterCell(prepaid, 1500 + row, rows[row].amount);
        EXPECT_EQ(ShownCells(prepaid, {1600 + row}), Kronor(rows[row].prepaid)) << rows[row].from << " " << rows[row].till;
    }
    // 39 507 on the form against 34 000 booked.
    EXPECT_EQ(ShownCells(prepaid, {1800}), Kronor("39 507"));
    EXPECT_EQ(Proposed(prepaid), (QStringList{u"1710 debet 5507,00"_s, u"5010 kredit 30000,00"_s, u"6310 kredit 5951,00"_s,
                                              u"5010 kredit 2967,00"_s, u"6310 kredit 589,00"_s}));
}

// Last year's 10 400 of prepaid insurance on 1730 is reversed in the year, and a year's premium of 20 800 from July is paid: 184 of its
// 365 days fall in 2025, 10 485,48. Booked on the same side as the account, the share left the proposal 20 970 out of balance.
TEST_F(Accruals, APaymentPeriodisedPerVoucherIsBookedAgainstItsContraAccountInBalance)
{
    Books& books = closing.books;
    CTrans& reversal = books.transactions.AddTransaction(books.closing.voucherSeries);
    for (const auto& [account, amount] : {std::pair{6310, 10400}, {1730, -10400}}) {
        CTransRad row;
        row.account = account;
        row.voucherNumber = reversal.number;
        row.SetAmount(CNum2(amount));
        reversal.rows.push_back(row);
    }
    books.transactions.RecalculateAll();
    reversal.NotifyRowAccounts();
    RefreshAfterTransactionChange(books);

    CBlkData2& periodised = AddListedForm(u"Periodisering per verifikation"_s, 1730);
    ASSERT_EQ(periodised.GetBlockCode(), u"013"_s);
    EnterCells(
        periodised,
        {{1500, "A 112"}, {1600, "Företagsförsäkring"}, {1700, "2025-07-01"}, {1800, "2026-06-30"}, {1900, "6310"}, {2000, "20800"}});
    EXPECT_EQ(ShownCells(periodised, {2100, 2200}), Kronor("10 485|10 485"));
    EXPECT_EQ(Proposed(periodised), (QStringList{u"1730 debet 10485,00"_s, u"6310 kredit 10485,00"_s}));
}
