/*
 * Checks how the SRU codes of accounts are compared with a base chart, and what each answer to the
 * question does to them. The fixture is itself the books: a test adds accounts to it, queues
 * answers, calls Check() and then reads the result, the recorded questions and the codes left on
 * the accounts. The last test marks transactions as exported in books of its own.
 */
#include "exchange/sie/FieldCodeCheck.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Three base accounts of a limited company: 1930 with the codes 7281 and 0, 2440 with 7368 and 0, 8999 with 7450 and 8020.
class FieldCodeCheck : public testing::Test, public TestBooks {
protected:
    FieldCodeCheck()
    {
        chart.ParseBaseAccounts("<Accounting><Accounts>"
                                "<Account><ID>1930</ID><sru corporation='7281'/></Account>"
                                "<Account><ID>2440</ID><sru corporation='7368'/></Account>"
                                "<Account><ID>8999</ID><sru corporation='7450'/><sru2 corporation='8020'/></Account>"
                                "</Accounts></Accounting>");
    }

    // Returns the account inside the books, not a copy, so a test sees what the check writes.
    // Tests hold several of these while adding more, so the references must survive later
    // additions.
    CKonto& Account(int number, int base, int code1, int code2, const CNum2& balance = CNum2::Empty())
    {
        CKonto& account = AddAccount(number, balance);
        account.BASKONTO = base;
        account.SRU1 = code1;
        account.SRU2 = code2;
        return account;
    }

    // The question "Avvikande fältkod", answered in turn from the list.
    bool Check()
    {
        // With no answer left the reply is Cancel, so an unforeseen question makes the check
        // return false instead of running on.
        return CheckFieldCodesAgainstBaseChart(*this, chart, [this](const QString& text) {
            asked << text;
            return int(answers.isEmpty() ? FieldCodeAnswer::Cancel : answers.takeFirst());
        });
    }

    CKopplingsTabell chart{*this, ChartLoading::DoNotLoad};
    QList<FieldCodeAnswer> answers;
    QStringList asked;
};

TEST_F(FieldCodeCheck, AsksAboutEachDifferingCodeAndTakesTheChartsOnYes)
{
    CKonto& bank = Account(1930, 1930, 7280, 0);
    CKonto& same = Account(2440, 2440, 7368, 0);
    CKonto& tax = Account(8999, 8999, 7450, 8021);
    // 1930 gets Yes and takes 7281, 8999 gets No and keeps 8021; 2440 agrees with the chart and
    // uses up no answer.
    answers = {FieldCodeAnswer::Yes, FieldCodeAnswer::No};
    EXPECT_TRUE(Check());
    // asked.value(1) stands on both sides, so this settles the first text and the number of
    // questions, two.
    EXPECT_EQ(asked, (QStringList{"Varning: Konto 1930 har en SRU-kod (7280) som avviker från baskontoplanen SRU-kod (7281).\n\n"
                                  "Väljer du att svara 'Ja' uppdateras kopplingstabellen med baskontoplanens fältkoder.\n"
                                  "Väljer du att svara 'Ja alla' kommer samtliga konto med avvikande fältkod att uppdateras.\n"
                                  "Har du ändrat eller lagt till nya fältkoder i din kopplingstabell kommer de att skrivas över.\n"
                                  "Vill du behålla dina ändringar i kopplingstabellen väljer du att svara, 'Nej'.\n\n"
                                  "Ska kopplingstabellens SRU-kod ändras?",
                                  asked.value(1)}));
    EXPECT_TRUE(asked.value(1).startsWith("Varning: Konto 8999 har en SRU-kod (8021) som avviker från baskontoplanen (8020)."));
    EXPECT_EQ(bank.SRU1, 7281);
    EXPECT_EQ(same.SRU1, 7368);
    EXPECT_EQ(tax.SRU2, 8021);
}

TEST_F(FieldCodeCheck, YesToAllUpdatesEveryLaterAccountWithoutAsking)
{
    CKonto& bank = Account(1930, 1930, 1, 2);
    CKonto& debt = Account(2440, 2440, 3, 0);
    CKonto& tax = Account(8999, 8999, 7450, 5);
    answers = {FieldCodeAnswer::YesToAll};
    EXPECT_TRUE(Check());
    EXPECT_EQ(asked.size(), 1);
    // The one answer covers both codes of 1930 and the accounts after it: 2 becomes 0, as the
    // chart has no second code for 1930.
    EXPECT_EQ((std::array{bank.SRU1, bank.SRU2, debt.SRU1, tax.SRU1, tax.SRU2}), (std::array{7281, 0, 7368, 7450, 8020}));
}

TEST_F(FieldCodeCheck, StopsOnNoneOrCancelAndPassesOverAccountsTheChartLacks)
{
    const struct {
        FieldCodeAnswer answer;
        bool result;
    } cases[] = {{FieldCodeAnswer::NoToAll, true}, {FieldCodeAnswer::Cancel, false}};
    for (const auto& [answer, result] : cases) {
        // Both rounds share one fixture, so without this the second would find the accounts of the
        // first as well.
        accounts.RemoveAll();
        Account(1910, 1910, 1, 1);
        CKonto& bank = Account(1930, 1930, 1, 0);
        CKonto& debt = Account(2440, 2440, 1, 0);
        asked.clear();
        answers = {answer};
        EXPECT_EQ(Check(), result) << int(answer);
        EXPECT_EQ(asked.size(), 1) << int(answer);
        // 1 + 1 = 2 holds as long as neither code was replaced.
        EXPECT_EQ(bank.SRU1 + debt.SRU1, 2) << int(answer);
    }
}

TEST_F(FieldCodeCheck, ComparesTheCodeOfAPairThatTheBalanceTakes)
{
    // 8999 is given the pair 8020 (debit) and 8021 (credit) by the closing; a debit balance reports 8020, as the chart has it.
    CKonto& tax = Account(8999, 8999, 7450, 80208021, CNum2(100));
    EXPECT_TRUE(Check());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(tax.SRU2, 80208021);

    // With a credit balance the pair 80208021 stands for its last four digits, 8021, which differ
    // from 8020. Yes then replaces the whole pair, not just the half compared.
    tax.BOKSALDO = CNum2(-100);
    answers = {FieldCodeAnswer::Yes};
    EXPECT_TRUE(Check());
    EXPECT_TRUE(asked.value(0).startsWith("Varning: Konto 8999 har en SRU-kod (8021) som avviker från baskontoplanen (8020)."));
    EXPECT_EQ(tax.SRU2, 8020);
}

TEST_F(FieldCodeCheck, InAutomationTheFirstDifferenceEndsTheCheckUnchanged)
{
    CKonto& bank = Account(1930, 1930, 1, 0);
    SetAutomationMode(true);
    const bool result = Check();
    // Switched off before the expectations, so that the mode does not reach the tests that follow.
    SetAutomationMode(false);
    EXPECT_TRUE(result);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(bank.SRU1, 1);
}

TEST(FieldCodeCheckMarks, ClosingTransactionsExportedOnlyWhenTheStartDataAsks)
{
    TestBooks books;
    CTrans& voucher = books.transactions.AddTransaction();
    voucher.comment = "Avskrivning";
    MarkClosingTransactionsExported(books, false);
    EXPECT_EQ(voucher.status, TransStatus::ToBeBooked);
    // The same voucher is used again, so the call with false has to come first, while it is still
    // to be booked.
    MarkClosingTransactionsExported(books, true);
    EXPECT_EQ(voucher.status, TransStatus::Exported);
}

} // namespace
