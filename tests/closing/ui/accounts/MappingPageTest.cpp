/*
 * Drives the account mapping page, CKopplingDlg, over the books that TestFrame supplies, and
 * checks what reaches its rows, the accounts, the statements and the saved mapping file. A case
 * typically shows the page, edits cells through its grid model, ends it with EndWithOK or
 * OnCancel, and then reads the accounts. Edits stay in the model until EndWithOK has saved them,
 * so the accounts hold their old values up to that point. Replies to questions are queued with
 * User().Answer before the call that asks, and the text shown is read back afterwards. The cases
 * on shared files let a first page save one, then open a second page that meets it.
 */
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/Paths.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/store/lifecycle/SourceFiles.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/accounts/KopplingDlg.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "report/statements/print/StatementPrinter.h"
#include "support/ScriptedUser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Goes by way of the record, because a split account takes two grid rows for one record, so record
// and row numbers need not agree.
int RowOf(const CKopplingsGridData& model, int number)
{
    return model.table.GetRowOfRecord(model.table.FindRecord(number));
}

// Reads the row at the time of the call: a row pointer kept across CalculateAmounts gives the new
// amount, while a number taken earlier stays as it was. A null row gives the invalid number.
CNum2 Amount(const StatementRow* row)
{
    return row ? CNum2(row->amount.current) : CNum2::Invalid();
}

// QDir's name filters ignore letter case by default, and a file that fits both patterns is listed
// once, so a count of 1 means one file. The names come without their folder.
QStringList SavedMappingFiles(const Books& books)
{
    return QDir(books.settings.GetMappingTableFolder()).entryList({"*.IKT", "*.ikt"}, QDir::Files);
}

} // namespace

TEST(MappingPage, ARemappedAccountMovesInTheStatementsTheSavedFileAndTheNextClosing)
{
    TestFrame frame;
    RegisterAccounts(frame);
    CBokfData& data = frame.Data();
    Books& books = data.books;
    // The statement rows carry amounts only after this calculation, so it comes before the first
    // reading.
    data.statements.CalculateAmounts();
    const StatementRow* bank = data.statements.FindRowForAccount(1930);
    const StatementRow* receivables = data.statements.FindRowForAccount(1510);
    const CNum2 bankBefore = Amount(bank);
    const CNum2 receivablesBefore = Amount(receivables);
    // Taken before the page opens, as the sum that must leave one row and arrive at the other.
    const CNum2 balance = books.accounts.GetBookedBalance(1930);

    CKopplingDlg page;
    ShowActive(page);
    CKopplingsGridData& model = page.model;
    ASSERT_GE(RowOf(model, 1930), 0);
    // The cell takes the base account with its name behind it, and the number 1510 is what the
    // account gets on saving.
    ASSERT_TRUE(model.SetCellText(RowOf(model, 1930), static_cast<int>(MappingColumn::BaseAccount), "1510 Kundfordringar"));
    EXPECT_EQ(books.accounts.FindAccount(1930)->BASKONTO, 1930) << "nothing reaches the accounts before they are saved";
    page.EndWithOK();
    EXPECT_EQ(page.result(), IdOk);

    EXPECT_EQ(books.accounts.FindAccount(1930)->BASKONTO, 1510);
    // The rows are calculated again because saving the mapping is followed here by a reading of
    // the amounts themselves. The pointers found earlier are still used.
    data.statements.CalculateAmounts();
    // With 800 on the bank row, 200 on receivables and a balance of 500, the rows must come out at
    // 300 and 700: the whole balance moves and nothing else does.
    EXPECT_EQ(Amount(bank).ToDigits(u',', 0), (bankBefore - balance).ToDigits(u',', 0));
    EXPECT_EQ(Amount(receivables).ToDigits(u',', 0), (receivablesBefore + balance).ToDigits(u',', 0));

    const QStringList files = SavedMappingFiles(books);
    ASSERT_EQ(files.size(), 1);
    const std::optional<QString> xml = LoadIKT(AppendPath(books.settings.GetMappingTableFolder(), files.first()));
    // Stops the test before the optional is dereferenced, should the file not load.
    ASSERT_TRUE(xml);
    EXPECT_TRUE(xml->contains(u"1510")) << xml->left(400).toStdString();

    // The next year's closing of the company, with the account as the bookkeeping gives it, takes the saved mapping over, whatever
    // the letter case of its file's name.
    const QString folder = books.settings.GetMappingTableFolder();
    ASSERT_TRUE(QFile::rename(AppendPath(folder, files.first()), AppendPath(folder, files.first().toLower())));
    CKonto& account = *books.accounts.FindAccount(1930);
    // Puts the account back to its own number, so that the 1510 expected at the end can come from
    // nowhere but the saved file.
    account.BASKONTO = 1930;
    FiscalYear& thisYear = books.closing.ThisYear();
    // Both ends of the year move on by twelve months: a year from 2024-01-01 to 2024-12-31 would
    // give an owner for 2025-01-01 to 2025-12-31. Number and name stay, so the file is met as the
    // same company's, one year older.
    MappingOwner next{books.company.OrgNr.GetText(), books.company.FtgNamn, CPDate(thisYear.start).AddMonths(DateDirection::Forward, 12),
                      CPDate(thisYear.end).AddMonths(DateDirection::Forward, 12)};
    // thisYear is a reference into the closing, so the old year must be copied before the next two
    // lines overwrite it. In the other order both years would hold the new dates.
    books.closing.PreviousYear() = thisYear;
    thisYear.start = next.start;
    thisYear.end = next.end;
    ApplySavedMappingTable(data, next, SavedMappingUse::Accounts, AccountNames::Keep);
    EXPECT_EQ(books.accounts.FindAccount(1930)->BASKONTO, 1510);
}

TEST(MappingPage, TellsOfUnmappedAccountsAndAsksBeforeSavingThem)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // Four accounts cover the combinations: 1938 and 119 have a balance, 1939 and 118 have none,
    // and none of them has a base account.
    CKonto& unmapped = books.accounts.FindOrAddAccount(1938);
    unmapped.BOKSALDO = CNum2(10);
    unmapped.BASKONTO = 0;
    books.accounts.FindOrAddAccount(1939).BASKONTO = 0;
    // A short number reaches no row of the statements until it is mapped: with a balance it is a used account that is not, without
    // one it is no account of the chart's to map.
    CKonto& shortNumber = books.accounts.FindOrAddAccount(119);
    shortNumber.BOKSALDO = CNum2(-10);
    shortNumber.BASKONTO = 0;
    books.accounts.FindOrAddAccount(118).BASKONTO = 0;
    // The balances and base accounts were written straight into the accounts, so results already
    // worked out from them are dropped before the page reads them.
    books.accounts.InvalidateResults();

    // The page asks its question while it opens, so the reply has to be queued before ShowActive.
    // "Nej" leaves the accounts unmapped for the checks below.
    User().Answer(u"&Nej");
    CKopplingDlg page;
    ShowActive(page);
    EXPECT_EQ(User().LastText(), "Ska koppling till baskontoplanen föreslås för de konton som ännu inte är kopplade?");
    const CKopplingDlg::Unmapped found = page.FindUnmappedAccounts(10, false);
    // 119 stands after 1938, so the list is not in number order. 118 is in neither list: it has no
    // balance and its number is short.
    EXPECT_EQ(found.used, "1938, 119");
    EXPECT_EQ(found.unused, "1939");
    EXPECT_TRUE(page.GetItemText(CKopplingDlg::UnmappedText).contains(u"Använda konton som är okopplade är: 1938, 119"));
    EXPECT_TRUE(page.GetDlgItem(CKopplingDlg::UnmappedText)->isVisibleTo(&page));

    // Only the used one is shown, so it is where "Gå till nästa okopplade" goes.
    page.OnNextUnmapped();
    EXPECT_EQ(page.model.GetCellText(page.model.GetCurrentRow(), 0).left(4), "1938");

    // A pending edit that must not leak out: 1910 is looked up in the accounts after the refused
    // save and again after the page has been closed without saving.
    page.model.SetCellText(RowOf(page.model, 1910), static_cast<int>(MappingColumn::BaseAccount), "1930");
    // "Nej" at the warning of unmapped accounts calls the save off: the page stays open and 1910
    // keeps its own base account.
    User().Answer(u"&Nej");
    page.EndWithOK();
    EXPECT_TRUE(User().LastText().startsWith(u"Följande konton har saldo, men är inte kopplade till något baskonto:\n\n1938"));
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(books.accounts.FindAccount(1910)->BASKONTO, 1910);

    // "Avbryt" at the question of saving keeps the page and its rows.
    User().Answer(u"Avbryt");
    page.OnCancel();
    EXPECT_TRUE(page.isVisible());
    // "Nej" to saving closes the page and drops the edit, where "Avbryt" above left it open.
    User().Answer(u"Nej");
    page.OnCancel();
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(books.accounts.FindAccount(1910)->BASKONTO, 1910);
}

TEST(MappingPage, FindsAndUpdatesFieldCodesThatDifferFromTheBaseChart)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // Plants a code that differs from the base chart's for an account with a balance, which puts
    // it in the withBalance list.
    books.accounts.FindAccount(1930)->SRU1 = 7201;
    CKopplingDlg page;
    ShowActive(page);
    const CKopplingDlg::FieldCodeDifferences differences = page.CheckFieldCodes();
    // The list is split before the search so that whole numbers are compared: a plain text search
    // for 1930 would also hit a longer number such as 19301.
    EXPECT_TRUE(differences.withBalance.split(QStringLiteral(", ")).contains(u"1930")) << differences.withBalance;

    User().Answer(u"&Ja");
    page.OnFieldCodes();
    EXPECT_TRUE(User().LastText().startsWith(u"Följande konton har saldo, men har fältkoder som avviker från baskontoplanen:"));
    // The second check runs on the same open page, so it shows that "&Ja" changed the rows there,
    // before any saving.
    EXPECT_FALSE(page.CheckFieldCodes().withBalance.split(QStringLiteral(", ")).contains(u"1930"));
}

// The example's purchases of bicycles carry the code of goods for resale where the base chart has raw materials: that is the closing's
// choice, not a difference. Taking the chart's codes for the other accounts keeps it, and the purchases stay on the goods' row.
TEST(MappingPage, TakingTheChartsFieldCodesKeepsPurchasesOfGoodsForResaleOnTheirRow)
{
    TestFrame frame;
    CBokfData& data = frame.Data();
    Books& books = data.books;
    // Prints the income statement and remembers the latest line that does not begin with a digit
    // as the heading. At the line of 4010 it returns that heading and the line's remaining
    // columns: "Handelsvaror | 5 000" followed by "4010 Inköp | 5 000" gives "Handelsvaror / 5
    // 000". If 4010 is not printed the result is empty.
    const auto printedUnder = [&data] {
        data.statements.CalculateAmounts();
        StatementPrinter printer(data.statements.incomeStatement);
        QString heading;
        for (const RecordedPage& page : PrintedPages(printer, StatementPrint::Plain)) {
            for (const QString& line : TextLines(page)) {
                if (line.startsWith(u"4010 "))
                    return heading + QStringLiteral(" / ") + line.section(QStringLiteral(" | "), 1);
                if (!line.front().isDigit())
                    heading = line.section(QStringLiteral(" | "), 0, 0);
            }
        }
        return QString();
    };
    // The case rests on 4010 having this code from the start, so a changed example stops the test
    // here.
    ASSERT_EQ(books.accounts.FindAccount(4010)->SRU1, 7512);
    const QString before = printedUnder();
    ASSERT_TRUE(before.startsWith(u"Handelsvaror / ")) << before.toStdString();
    // A real difference on another account gives OnFieldCodes something to correct while 4010 is
    // to be left alone.
    books.accounts.FindAccount(1930)->SRU1 = 7201;

    CKopplingDlg page;
    ShowActive(page);
    const QStringList listed = page.CheckFieldCodes().withBalance.split(QStringLiteral(", "));
    EXPECT_TRUE(listed.contains(u"1930"));
    EXPECT_FALSE(listed.contains(u"4010")) << listed.join(u", ").toStdString();
    User().Answer(u"&Ja");
    page.OnFieldCodes();
    page.EndWithOK();
    EXPECT_EQ(page.result(), IdOk);

    EXPECT_NE(books.accounts.FindAccount(1930)->SRU1, 7201);
    EXPECT_EQ(books.accounts.FindAccount(4010)->SRU1, 7512);
    // Compares the whole text, so neither the heading nor the printed amounts of 4010 may have
    // changed.
    EXPECT_EQ(printedUnder(), before);
}

TEST(MappingPage, RefusesToDeleteAnAccountWithABalance)
{
    TestFrame frame;
    CKopplingDlg page;
    ShowActive(page);
    // OnDeleteAccount is given no account number: it works on the grid's current row, which is
    // therefore set first.
    page.model.SetCurrentCell(RowOf(page.model, 1930), 2);
    page.OnDeleteAccount();
    EXPECT_EQ(User().LastText(), "Det går inte att ta bort ett konto med saldo.");
    // FindRecord gives a negative number for an account that is not in the table, so this shows
    // the refusal left the record in place.
    EXPECT_GE(page.model.table.FindRecord(1930), 0);
}

TEST(MappingPage, OffersTheSharedFileOnlyWhenItIsNotTheClosingsOwn)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    {
        CKopplingDlg first;
        ShowActive(first);
        // A date set by hand makes the message predictable down to the day.
        books.closing.mappingTableDate = CPDate(2024, 3, 5);
        first.OnMappingInfo();
        EXPECT_EQ(User().LastText(), "Kopplingstabellen som används är sparad lokalt för detta vallkor '" + books.closing.closingName +
                                         "'.\r\nDen sparades " + CPDate(2024, 3, 5).ToString() + ".");
        // Makes an edit for the first page to save, which leaves the shared file that the rest of
        // the test meets.
        first.model.SetCellText(RowOf(first.model, 1930), static_cast<int>(MappingColumn::BaseAccount), "1910");
        first.EndWithOK();
    }
    CKopplingDlg page;
    ShowActive(page);
    page.OnMappingInfo();
    EXPECT_TRUE(User().LastText().startsWith(u"Kopplingstabellen som används är sparad lokalt")) << User().LastText();

    // The same mapping, but the closing tells no date of its own: the file may be the later one.
    const CPDate saved = books.closing.mappingTableDate;
    books.closing.mappingTableDate = CPDate::Unset();
    User().Answer(u"&Nej");
    page.OnMappingInfo();
    EXPECT_TRUE(User().LastText().startsWith(u"Det finns en senare sparad kopplingstabell")) << User().LastText();
    books.closing.mappingTableDate = saved;

    // Under another company name the file is offered, and then questioned.
    const QString name = books.company.FtgNamn;
    books.company.FtgNamn = QStringLiteral("Annat Bolag AB");
    // Two questions follow one another, and the replies are used in order: the first accepts the
    // file, the second stops the import at the differing name.
    User().Answer(u"&Ja").Answer(u"Avbryt");
    page.OnMappingInfo();
    const QStringList texts = User().Texts();
    // Guards the index size() - 2 below. The list holds texts from the whole test, so the two
    // questions are counted from its end.
    ASSERT_GE(texts.size(), 2);
    EXPECT_TRUE(texts[texts.size() - 2].startsWith(u"Det finns en senare sparad kopplingstabell för företaget och räkenskapsåret."));
    EXPECT_EQ(texts.last(),
              "Filens företagsnamn '" + name + "' stämmer inte med vallkorets företagsnamn 'Annat Bolag AB'.\n\nFortsätt importen?");
}

// The page prints from Ctrl+P, where the keyboard stands in its grid: the frame's print centre cannot be reached while it is open.
TEST(MappingPage, CtrlPOpensThePrintChoiceOfTheMappingReports)
{
    TestFrame frame;
    CKopplingDlg page;
    ShowActive(page);
    // No dialog is scripted here; the script is used to record which dialogs were opened.
    ModalScript script({});
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the widget that has the focus, so this makes sure that it lies within the
    // page and the shortcut is tried where a user would press it.
    ASSERT_TRUE(focus && page.isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
    constexpr int printChoice = 88;
    EXPECT_EQ(script.shown, QList<int>({printChoice}));
}

// A shared file that has been cut short is named as damaged, once, and not offered for taking over.
TEST(MappingPage, NamesADamagedSharedFileAndOffersNothingFromIt)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    {
        CKopplingDlg first;
        ShowActive(first);
        first.model.SetCellText(RowOf(first.model, 1930), static_cast<int>(MappingColumn::BaseAccount), "1910");
        first.EndWithOK();
    }
    const QStringList files = SavedMappingFiles(books);
    ASSERT_EQ(files.size(), 1);
    QFile file(AppendPath(books.settings.GetMappingTableFolder(), files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Half the file still has a proper beginning but lacks its end, so it must be found damaged by
    // its content and not by being empty.
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();

    CKopplingDlg page;
    ShowActive(page);
    // Texts from the first page and from opening this one are already in the list. Counting them
    // here lets the check for a single message cover OnMappingInfo alone.
    const qsizetype before = User().Texts().size();
    page.OnMappingInfo();
    const QStringList texts = User().Texts().mid(before);
    ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.first().startsWith(u"Filen är skadad eller är ingen kopplingstabell.")) << texts.first();
    // 1910 is what the first page saved, so the row shows that nothing was taken from the damaged
    // file.
    EXPECT_EQ(page.model.table.Rows()[page.model.table.FindRecord(1930)].debit.baseAccount, 1910);
}

// Another program's file may leave out who saved it or when: the question names what the file tells, and the day of its last writing
// where it tells no date.
TEST(MappingPage, NamesTheProgramAndTheDayThatASharedFileTells)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    {
        CKopplingDlg first;
        ShowActive(first);
        first.model.SetCellText(RowOf(first.model, 1930), static_cast<int>(MappingColumn::BaseAccount), "1910");
        first.EndWithOK();
    }
    const QStringList files = SavedMappingFiles(books);
    ASSERT_EQ(files.size(), 1);
    const QString path = AppendPath(books.settings.GetMappingTableFolder(), files.first());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character and back, so apart from the replaced attributes the
    // file is written back byte for byte.
    const QString written = QString::fromLatin1(file.readAll());
    file.close();
    // The pattern used below needs the two attributes side by side in this order. Without a match
    // the replacement would do nothing, and the cases would run on the unchanged file.
    ASSERT_TRUE(written.contains(u"savedBy='Kelvo Vallkor' savedOn='"));

    CKopplingDlg page;
    ShowActive(page);
    const struct {
        QString attributes;
        QString told;
    } cases[] = {{"savedBy='Annat program'", "från programmet Annat program."},
                 {"savedOn='2025-06-30'", "sparad 2025-06-30 från programmet Okänt program."}};
    for (const auto& [attributes, told] : cases) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each case starts from a copy of the text first written, because replace changes the
        // string it is called on. The pair of attributes gives way to the case's single one, so
        // the other is missing from the file.
        out.write(QString(written).replace(QRegularExpression("savedBy='[^']*' savedOn='[^']*'"), attributes).toLatin1());
        out.close();
        // Read after the file is closed, so that the day belongs to this writing.
        const QString lastWritten = QFileInfo(path).lastModified().date().toString(u"yyyy-MM-dd");
        User().Answer(u"&Nej");
        page.OnMappingInfo();
        const QString text = User().LastText();
        EXPECT_TRUE(text.startsWith(u"Det finns en senare sparad kopplingstabell") && text.contains(told)) << text;
        // Applies to the first case, whose file tells a program but no date; the second brings its
        // own date in the expected text.
        if (!attributes.contains(u"savedOn")) {
            EXPECT_TRUE(text.contains("sparad " + lastWritten + " ")) << text;
        }
    }
}

// "Ändra konto" gives the account a row for its credit side when the box is ticked, takes it away when it is unticked, and "&Spara"
// writes what the rows then hold.
TEST(MappingPage, ChangingAnAccountSplitsItOrJoinsItAgain)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // Builds the handler that plays the user in the account dialog. The cast is unchecked, so the
    // handler may be registered only for the dialog that is a CKontoSkapaDlg.
    const auto change = [](bool split) {
        return [split](CPDialog& dialog) {
            auto& account = static_cast<CKontoSkapaDlg&>(dialog);
            // A click toggles the box, so it is made only when the state differs; clicking a box
            // that is already right would turn it the wrong way.
            if (account.IsSplit() != split)
                account.GetItem<CPCheckButton>(CKontoSkapaDlg::Split)->click();
            if (split) {
                account.GetItem<CPCombo>(CKontoSkapaDlg::CreditBase)->setEditText(QStringLiteral("2330"));
                // Setting the text from code does not pass through the keyboard, so the commit
                // that follows typing is called by hand.
                account.OnCtrlCommitted(CKontoSkapaDlg::CreditBase);
            }
            account.changed = true;
            account.EndWithOK();
        };
    };
    // Collects side letter and base account from every row of the account. A split 1930 gives "D
    // 1930" and "K 2330"; an unsplit one has an empty side cell and gives " 1930", with the space
    // in front.
    const auto sides = [](const CKopplingsGridData& model, int number) {
        QStringList shown;
        for (int row = 0; row < model.GetRowCount(); ++row)
            if (model.table.Rows()[model.table.GetRecordOfRow(row)].number == number)
                shown << model.GetCellText(row, 1) + u' ' + model.GetCellText(row, 2).left(4);
        return shown;
    };
    for (const bool split : {true, false}) {
        // Each round starts from the opposite state: without a credit account when the box is to
        // be ticked, with 2330 when it is to be unticked.
        books.accounts.FindAccount(1930)->BASKONTOKR = split ? 0 : 2330;
        CKopplingDlg page;
        ShowActive(page);
        page.model.SetCurrentCell(RowOf(page.model, 1930), 2);
        // Set up before OnChangeAccount, since the dialog is modal and the handler must be ready
        // when it opens.
        const ModalScript script({{160, change(split)}});
        page.OnChangeAccount();
        EXPECT_EQ(sides(page.model, 1930), split ? QStringList({"D 1930", "K 2330"}) : QStringList{" 1930"});
        page.EndWithOK();
        ASSERT_EQ(page.result(), IdOk);
        EXPECT_EQ(books.accounts.FindAccount(1930)->BASKONTOKR, split ? 2330 : 0);
    }
}

TEST(MappingPage, ArrowsGoDownTheRowsWithoutChangingAMapping)
{
    TestFrame frame;
    // A base account column and a field code column are tried, each with a fresh page.
    for (const MappingColumn column : {MappingColumn::BaseAccount, MappingColumn::FieldCode1}) {
        CKopplingDlg page;
        ShowActive(page);
        CKopplingsGridData& model = page.model;
        ASSERT_GE(model.GetRowCount(), 3);
        model.SetCurrentCell(0, static_cast<int>(column));
        ASSERT_TRUE(qobject_cast<QComboBox*>(QApplication::focusWidget())) << "the cell's list is open for typing";
        QStringList before;
        for (int row = 0; row < 3; ++row)
            before << model.GetCellText(row, static_cast<int>(column));

        // From row 0 the keys lead to 1, 2 and back to 1. An arrow key in a combo box normally
        // picks another item, so the texts are compared as well as the row.
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Up);
        EXPECT_EQ(model.GetCurrentRow(), 1);
        QStringList after;
        for (int row = 0; row < 3; ++row)
            after << model.GetCellText(row, static_cast<int>(column));
        EXPECT_EQ(after, before);
        // No reply is queued: a page that took the arrows for edits would ask about saving.
        page.OnCancel();
        EXPECT_EQ(page.result(), IdCancel) << "nothing changed, so nothing is asked";
    }
}

// The mapping page open on the field codes of account 1930.
class FieldCodeList : public testing::Test {
protected:
    FieldCodeList()
    {
        ShowActive(page);
        // Looked up once the page is shown, and kept for the tests, which leave the number and
        // order of rows alone.
        row = RowOf(model, 1930);
    }

    // The list of the account's cell in the column, as the grid opens it on the current cell.
    QComboBox* Open(int column)
    {
        model.SetCurrentCell(row, column);
        // Gives null when the focus is not on a combo box, so the tests assert the result before
        // they use it.
        return qobject_cast<QComboBox*>(QApplication::focusWidget());
    }

    // Members are built in this order and destroyed in reverse: the frame's books must exist
    // before the page and outlast it, and model refers into page.
    TestFrame frame;
    CKopplingDlg page;
    CKopplingsGridData& model = page.model;
    int row = -1;
};

TEST_F(FieldCodeList, OpensOnTheCellsCodeWithItsCaptionWhole)
{
    const int column = static_cast<int>(MappingColumn::FieldCode1);
    ASSERT_EQ(model.GetCellText(row, column), "2.26");
    QComboBox* list = Open(column);
    ASSERT_TRUE(list);
    ASSERT_GE(list->currentIndex(), 0);
    // A list item is the code's label, a tab and the caption, while the cell shows the label
    // alone.
    EXPECT_EQ(list->itemText(list->currentIndex()), "2.26\tKassa, bank och redovisningsmedel");
    EXPECT_GE(list->view()->minimumWidth(), list->view()->sizeHintForColumn(0)) << "no caption is cut off";

    // Alt+Down opens the list, Return takes its current item and Tab leaves the cell, so the code
    // passes through the whole way of a choice with nothing else selected.
    PressKey(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Return);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(model.GetCellText(row, column), "2.26") << "Enter on the list keeps the code";
}

// The plus and minus of 4.9 share the label: the list's choice was read by its label alone, so its minus could not be chosen.
TEST_F(FieldCodeList, ChoosesEitherOfTwinFieldsThatShareALabel)
{
    const int column = static_cast<int>(MappingColumn::FieldCode2);
    const struct {
        QString caption;
        int code;
    } choices[] = {{"4.9\t- Skattemässig", 7765}, {"4.9\t+ Skattemässig", 7666}, {"4.10\t- ", 7760}};
    for (const auto& [caption, code] : choices) {
        QComboBox* list = Open(column);
        ASSERT_TRUE(list);
        // The search text includes the tab and the sign, because "4.9" alone would find whichever
        // of the twins comes first.
        const int index = list->findText(caption, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << caption;
        PressKey(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(list->view()->isVisible());
        // Moves the mark in the open list itself, so the choice is made by Return as it would be
        // by a user.
        list->view()->setCurrentIndex(list->model()->index(index, 0));
        QTest::keyClick(list->view(), Qt::Key_Return);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(model.GetCellText(row, column), caption.section(u'\t', 0, 0));
        // Both twins leave "4.9" in the cell, so only the stored code tells them apart: 7765 for
        // the minus, 7666 for the plus.
        EXPECT_EQ(model.table.Rows()[model.table.GetRecordOfRow(row)].debit.fieldCodes.second, code) << caption;
    }
    page.EndWithOK();
    // The choices replace one another in the same cell, so the last one, 7760, is what gets saved.
    EXPECT_EQ(frame.Data().books.accounts.FindAccount(1930)->SRU2, 7760);
}

// A code typed wrong, as "2.260" for 2.26, read as its leading number took the account to no field of the return without a word.
TEST_F(FieldCodeList, RefusesAFieldCodeThatNoFormOfTheCompanyHasAndKeepsTheCellsCode)
{
    const int column = static_cast<int>(MappingColumn::FieldCode1);
    ASSERT_EQ(model.GetCellText(row, column), "2.26");
    // "2.260" begins with the valid label 2.26 and would pass if read by its start; "9999" has the
    // form of a plain code.
    for (const char* typed : {"2.260", "9999"}) {
        QComboBox* list = Open(column);
        ASSERT_TRUE(list);
        // Selecting first makes the typing replace the old text; otherwise it could be added to
        // the code that is there.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), typed);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(User().LastText(), QString("Fältkoden '%1' finns inte i företagets deklaration. Välj en fältkod i listan.").arg(typed));
        EXPECT_EQ(model.GetCellText(row, column), "2.26") << typed;
    }
    page.EndWithOK();
    // The saved code is the one behind 2.26, so the refused texts have not reached the account
    // either.
    EXPECT_EQ(frame.Data().books.accounts.FindAccount(1930)->SRU1, 7281);
}
