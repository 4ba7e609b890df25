/*
 * Runs an import of changed balances against the example's books and checks what reaches the chart
 * of accounts. Prepare fills the import and the list of changes, a ChangedBalances model is built
 * on both, and ApplyAll either takes everything at once or asks the scripted account dialog about
 * new accounts. The answers decide between three courses: all applied, all rolled back, or a
 * declined account left out. The dialog, the import and the model work on the same Books, so the
 * tests read the result there.
 */
#include "closing/store/lifecycle/ChangedBalances.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

namespace {

// The account dialog, answering as scripted and creating what it confirms.
class AccountDialog : public IAccountDialog {
public:
    explicit AccountDialog(Books& books) : books(books) {}

    NewAccountAnswer Create(const NewAccountPresets& presets) override
    {
        // Noted before the answer is known, so that declined accounts are listed too.
        asked.append(presets.number);
        NewAccountAnswer answer;
        // Once the scripted answers are used up, the dialog cancels, so an unexpected question
        // creates no account.
        answer.button = answers.empty() ? NewAccountAnswer::Button::Cancel : answers.takeFirst();
        answer.number = presets.number;
        if (answer.IsConfirmed())
            books.accounts.FindOrAddAccount(presets.number.toInt()).KONTONAMN = presets.name;
        return answer;
    }
    bool Change(int) override { return false; }

    Books& books;
    QList<NewAccountAnswer::Button> answers;
    QStringList asked;
};

class ChangedBalancesTest : public testing::Test {
protected:
    ChangedBalancesTest() { books.accountDialog = &dialog; }
    // The books outlive the dialog, which is destroyed first as the later member, so they must let
    // go of its address here.
    ~ChangedBalancesTest() override { books.accountDialog = nullptr; }

    // An import of the example's accounts, with two new ones and 1930 changed.
    void Prepare()
    {
        // Filled by AddAccount but not looked at by these tests.
        NumberList notImportable;
        import.AddAccount({.number = 1941, .name = QString(70, u'S'), .closingBalance = 250.00_kr}, notImportable);
        import.AddAccount({.number = 1942, .name = "Placeringskonto", .closingBalance = 100.00_kr}, notImportable);
        import.AddAccount(
            {.number = 1930, .name = "Företagskonto", .closingBalance = 1.00_kr, .budget = 5.00_kr, .previousClosingBalance = 0.00_kr},
            notImportable);
        changes = {{1941, AccountDifference::New},
                   {1942, AccountDifference::New},
                   {1930, AccountDifferences(AccountDifference::Balance) | AccountDifference::Budget}};
    }

    // Must stay the first member: books refers into it, and the dialog and the import are built on
    // books.
    ExampleClosing data;
    Books& books = data.books;
    AccountDialog dialog{books};
    CImportSIEKonto import{books, data.GetMappingTable()};
    QList<ChangedAccount> changes;
};

TEST_F(ChangedBalancesTest, ApprovingAllCreatesTheNewAccountsWithoutAsking)
{
    Prepare();
    ChangedBalances model(books, import, changes, PreviousYearValues::Leave);
    EXPECT_EQ(model.GetRow(2).changed, (std::array{false, false, true, false}));
    EXPECT_EQ(model.GetRow(3).cells[0], "");

    EXPECT_EQ(model.ApplyAll(true), ChangedBalances::Outcome::Applied);
    EXPECT_TRUE(dialog.asked.isEmpty());
    // The imported name has 70 characters and the chart keeps the first 59, while the progress
    // text below shows all 70.
    EXPECT_EQ(books.accounts.GetAccountName(1941), QString(59, u'S'));
    EXPECT_EQ(books.accounts.GetBalance(1942), 100.00_kr);
    const CKonto* bank = books.accounts.FindAccount(1930);
    EXPECT_EQ(bank->BOKSALDO, 1.00_kr);
    EXPECT_EQ(bank->BUDGET, 5.00_kr);
    // The import carries 0.00 for the previous year, so an unchanged amount shows that Leave kept
    // that value out.
    EXPECT_EQ(bank->FGSALDO, 1325689.87_kr) << "not imported without the previous year";
    EXPECT_TRUE(User().LastText().startsWith(u"Tänk på att det kan finnas konton som saknar koppling till baskonto."));
    EXPECT_TRUE(User().LastText().contains(mappingTableMenuRoad)) << User().LastText().toStdString();
    // The accounts go by in a progress window, which has closed when the note comes.
    EXPECT_TRUE(User().progressTexts.contains("Importerar konto: 1941 " + QString(70, u'S')));
    EXPECT_TRUE(User().progressTexts.contains(u"Importerar konto: 1930 Företagskonto"));
    EXPECT_TRUE(User().textsOverProgress.isEmpty()) << User().textsOverProgress.join(u'|').toStdString();
}

TEST_F(ChangedBalancesTest, GivingUpPutsTheChartBack)
{
    Prepare();
    const int accounts = books.accounts.GetCount();
    // 1941 is confirmed and thereby created in the books; 1942 is declined, and the answer to the
    // question that follows gives up the whole import.
    dialog.answers = {NewAccountAnswer::Button::Ok, NewAccountAnswer::Button::Cancel};
    User().Answer(u"Ja - avbryt");
    ChangedBalances model(books, import, changes, PreviousYearValues::Import);

    EXPECT_EQ(model.ApplyAll(false), ChangedBalances::Outcome::RolledBack);
    EXPECT_EQ(dialog.asked, (QStringList{"1941", "1942"}));
    // The count is back where it was, so the account 1941 that the dialog had already added is
    // gone again.
    EXPECT_EQ(books.accounts.GetCount(), accounts);
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
}

TEST_F(ChangedBalancesTest, GoingOnLeavesADeclinedAccountOut)
{
    Prepare();
    // 1941 is declined and skipped; the answer for 1942 accepts it and all that follow, so 1930 is
    // applied without another question.
    dialog.answers = {NewAccountAnswer::Button::Cancel, NewAccountAnswer::Button::ApproveAll};
    User().Answer(u"Nej - fortsätt med nästa");
    ChangedBalances model(books, import, changes, PreviousYearValues::Import);

    EXPECT_EQ(model.ApplyAll(false), ChangedBalances::Outcome::Applied);
    EXPECT_FALSE(books.accounts.AccountExists(1941));
    EXPECT_EQ(books.accounts.GetBalance(1942), 100.00_kr);
    EXPECT_TRUE(model.IsApprovingAll());
    // From the row after the one accepted with all the others, the accounts go by in the progress window.
    EXPECT_FALSE(User().progressTexts.contains(u"Importerar konto: 1942 Placeringskonto"));
    EXPECT_TRUE(User().progressTexts.contains(u"Importerar konto: 1930 Företagskonto"));
    // A previous-year balance of 0 is no balance.
    EXPECT_TRUE(books.accounts.FindAccount(1930)->FGSALDO.IsEmpty());
}

} // namespace
