// The second half of the year's work in the walkthrough. See YearEnd.h and docs/walkthrough.md.

#include "YearEnd.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PDialog.h"
#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/lists/PList.h"
#include "app/base/CommandIds.h"
#include "app/base/PageIds.h"
#include "app/main/MainFrame.h"
#include "app/main/VallkorNavigateDlg.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "blocks/forms/specification/LedgerSpecification.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/AppendixListView.h"
#include "blocks/ui/BilagaSkapa.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/start/StartGuide0.h"
#include "closing/ui/start/StartGuide2.h"
#include "closing/ui/start/StartGuideBolag.h"
#include "closing/ui/transactions/TransDialogView.h"
#include "closing/ui/transactions/TransDlg.h"
#include "closing/ui/transactions/TransGridData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

// What a page is given to draw itself after it has been chosen.
constexpr int pageSettleMs = 50;
// The first balance account and the first result account of the chart.
constexpr int firstBalanceAccount = 1000;
constexpr int firstResultAccount = 3000;
// The dialogs of the backup and of the removal of a closing.
constexpr int backupTemplate = 205;
constexpr int backupOkButton = 1000;
constexpr int deleteTemplate = 194;
// The print centre, its button "Spara PDF..." and the row of the annual report in its list of kinds.
constexpr int printCentreTemplate = 195;
constexpr int savePdfButton = 9604;
constexpr QStringView annualReportKind = u"Årsredovisning";
// Where the walk books the other side of a difference that an appendix shows: the bank charges, or else the first expense account
// of the chart.
constexpr int counterAccount = 6570;
constexpr AccountInterval otherExpenses{5000, 7999};
constexpr AccountInterval expenses{4000, 7999};
// How much less cash the user counts than the ledger holds.
constexpr double cashShortfall = 250;
// Where the year's result goes when the program's proposal leaves a row without an account, as for a partnership or a sole trader
// on a limited company's chart: the result accounts of the base chart, which the walk creates when the chart lacks them.
constexpr AccountInterval yearResultAccounts{8990, 8999};
constexpr int yearResultAccount = 8999;
constexpr int equityResultAccount = 2099;
constexpr AccountInterval equity{2000, 2099};
constexpr QStringView yearResultText = u"Årets resultat";
// The frame in which a proposal of a closing transaction is shown, and the dialog in which an account is created.
constexpr int proposalFrameTemplate = 1403;
constexpr int createAccountTemplate = 160;

void Click(QAbstractButton* button)
{
    ClickLikeUser(button);
}

// The first account of the chart in the interval, by number.
int FirstAccountIn(const Books& books, AccountInterval interval, const std::function<bool(const CKonto&)>& wanted = {})
{
    int found = 0;
    for (const CKonto& account : books.accounts.All())
        if (interval.Contains(FourDigitAccountNumber(account.KONTONR)) && (!wanted || wanted(account)) &&
            (found == 0 || account.KONTONR < found))
            found = account.KONTONR;
    return found;
}

// The other side of a difference that an appendix documents: an expense account that the chart has, or the bank charges, created,
// in a chart without one.
int ExpenseAccount(const Books& books)
{
    if (books.accounts.AccountExists(counterAccount))
        return counterAccount;
    if (const int found = FirstAccountIn(books, otherExpenses))
        return found;
    const int found = FirstAccountIn(books, expenses);
    return found > 0 ? found : counterAccount;
}

// The account that the user gives a row of the year's result that the program left without one: a result account of the chart, or
// on the equity side the account that the program names for the company type, else the chart's own; the base chart's account where
// the chart has none.
int YearResultAccount(const Books& books, bool resultSide)
{
    if (resultSide) {
        const int found = FirstAccountIn(books, yearResultAccounts);
        return found > 0 ? found : yearResultAccount;
    }
    // The company type's own account, as the program names it.
    if (const int start = books.accounts.GetEquityResultStartAccount(); start > 0)
        return start;
    if (books.accounts.AccountExists(equityResultAccount))
        return equityResultAccount;
    const int named = FirstAccountIn(books, equity, [](const CKonto& account) { return account.KONTONAMN.contains(u"resultat"); });
    return named > 0 ? named : equityResultAccount;
}

// As the user types an amount: a decimal comma, no grouping.
QString TypedAmount(double value)
{
    return QString::number(value, 'f', 2).replace(u'.', u',');
}

bool ClickButton(WalkUser& user, CPDialog& dialog, int id)
{
    auto* button = dialog.GetItem<QAbstractButton>(id);
    if (!button || !button->isEnabled()) {
        user.Stop(QString("Fönster %1 saknar knappen %2").arg(dialog.GetTemplateId()).arg(id));
        dialog.reject();
        return false;
    }
    Click(button);
    return true;
}

// With the arrow keys, as the user moves to the row whose text holds the words, or stays on the first.
void ChooseRow(CPList* list, const QString& words)
{
    if (!list || list->GetCount() == 0)
        return;
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int row = 0; row + 1 < list->GetCount() && !list->GetRowText(row).contains(words); ++row)
        QTest::keyClick(list, Qt::Key_Down);
}

// A sum of amounts in öre can miss zero by a trifle, which is no "-0.00".
QString Amount(double value)
{
    return QString::number(std::abs(value) < 0.005 ? 0.0 : value, 'f', 2);
}

// The balance accounts with their balances after the closing transactions, and the sum of them, which is zero when the balance sheet
// balances.
std::map<int, double> ClosingBalances(const Books& books)
{
    std::map<int, double> balances;
    for (const CKonto& account : books.accounts.All())
        if (FourDigitInRange(firstBalanceAccount, account.KONTONR, firstResultAccount - 1))
            balances[account.KONTONR] = books.accounts.GetBalance(account.KONTONR).ToDouble();
    return balances;
}

double Sum(const std::map<int, double>& balances)
{
    double sum = 0;
    for (const auto& [account, balance] : balances)
        sum += balance;
    return sum;
}

// The safety copy of the files as they were last opened, which each opening writes anew.
constexpr QStringView safetyCopyFolder = u"LastFileOpened/";

// Each file of the folder by its path under it, with a digest of its bytes; the safety copy aside.
std::map<QString, QByteArray> Digests(const QString& folder)
{
    std::map<QString, QByteArray> digests;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (QDir(folder).relativeFilePath(path).startsWith(safetyCopyFolder))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            digests[QDir(folder).relativeFilePath(path)] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return digests;
}

// One main appendix opened from the list, as a double click on its row opens it.
void OpenMainAppendix(WalkUser& user, const QString& title)
{
    CBokfData& data = user.Window().Data();
    for (CBlkData2* block : data.appendixTree.ListBlocks()) {
        CBilageNodeInfo* node = data.appendixTree.FindNode(*block);
        if (!node || node->text != title || !data.appendixTree.view)
            continue;
        data.appendixTree.view->SelectNode(*node);
        if (!RunCommand(user, Cmd::ShowList, "Visa bilaga " + title))
            return;
        QTest::qWait(pageSettleMs);
        QWidget* window = QApplication::activeWindow() ? QApplication::activeWindow() : &user.Window();
        user.Picture(*window, "appendix-opened");
        // A specification of the first account: its text, then its amount, less than the ledger's.
        const auto* specification = dynamic_cast<const CBlk000*>(block);
        const auto first = specification
                               ? std::ranges::find_if(specification->GetRows(), [](const CBlk000RadKonto& row) { return row.account > 0; })
                               : std::vector<CBlk000RadKonto>::const_iterator{};
        if (!specification || first == specification->GetRows().end()) {
            user.Note("[Bilagor] bilagan " + title + " har inget konto, ingen kassa räknad\n");
        } else if (QWidget* cell = QApplication::focusWidget()) {
            const CNum2 ledger = data.books.accounts.GetBalance(first->account);
            const double counted = (ledger.IsEmpty() || ledger.IsInvalid() ? 0 : ledger.ToDouble()) - cashShortfall;
            user.Note(QString("[Bilagor] räknad kassa på %1: %2\n").arg(first->account).arg(Amount(counted)));
            TypeKeys(cell, "Räknad kassa");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            TypeKeys(QApplication::focusWidget(), TypedAmount(counted));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(pageSettleMs);
            user.Picture(*window, "appendix-filled");
        }
        RunCommand(user, Cmd::ShowList, "Visa lista");
        return;
    }
    // A company without cash or bank accounts has no such appendix, and nothing to count.
    user.Note("[Bilagor] ingen bilaga " + title + ", ingen kassa räknad\n");
}

// The main appendices whose ledger differs from what they document, through the list page's "Föreslå transaktion". The forms that
// the walk created are there to be printed: nothing was typed into them, so what they would propose is no correction of the books.
int ProposeAppendixDifferences(WalkUser& user)
{
    CBokfData& data = user.Window().Data();
    OpenMainAppendix(user, "Kassa och bank");
    int proposed = 0;
    for (CBlkData2* block : data.appendixTree.ListBlocks()) {
        CBilageNodeInfo* node = data.appendixTree.FindNode(*block);
        if (!node || !node->IsMainAppendix() || !data.appendixTree.view || !CanProposeTransactionOf(block))
            continue;
        data.appendixTree.view->SelectNode(*node);
        QTest::qWait(pageSettleMs);
        user.Picture(user.Window(), "appendix-with-difference");
        if (!RunCommand(user, ProposeTransactionCommand, "Föreslå transaktion"))
            return proposed;
        ++proposed;
    }
    return proposed;
}

} // namespace

// As a click on the node of the navigation tree reaches the page.
bool OpenPage(WalkUser& user, int pageId, const QString& name)
{
    auto& pane = static_cast<CVallkorNavigateDlg&>(*user.Window().GetNavigationPane());
    CPTreeNode* node = pane.tree.FindNodeById(nullptr, pageId);
    if (!node) {
        user.Stop(QString("Sidan %1 finns inte i trädet").arg(name));
        return false;
    }
    pane.tree.SetCurrentNode(node, TreeInput::Mouse);
    QTest::qWait(pageSettleMs);
    user.Note(QString("[Sida] %1\n").arg(name));
    return true;
}

bool RunCommand(WalkUser& user, int command, const QString& name)
{
    if (!user.Window().GetCommandState(command).enabled) {
        user.Stop(QString("Kommandot \"%1\" är inte valbart").arg(name));
        return false;
    }
    user.Note(QString("[Kommando] %1\n").arg(name));
    user.Window().RunCommand(command);
    return user.Going();
}

void ClickLikeUser(QWidget* widget)
{
    if (!widget || !widget->isEnabled())
        return;
    // A radio button or check box that a layout has stretched takes clicks only on its mark and its text.
    const bool marked = qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget);
    const QPoint where = marked ? QPoint(widget->height() / 2, widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, where);
}

void TypeOver(QWidget* field, const QString& text)
{
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    TypeKeys(field, text);
}

void TypeKeys(QWidget* field, const QString& text)
{
    // Keys for every character, also those that are not ASCII, as a Swedish keyboard sends them.
    for (const QChar character : text) {
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, field, key, QString(character), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, key, QString(character), Qt::NoModifier);
    }
}

std::map<int, YearEndStep> YearEndDialogs(WalkUser& user)
{
    // The proposal of a closing transaction, in its modal frame, is booked as it stands; one without rows has nothing to book.
    const auto save = [&user](CPDialog& frame) {
        auto* proposal = frame.findChild<CTransDlg*>();
        if (!proposal) {
            user.Stop("Förslaget till vallkorstransaktion saknas i sitt fönster");
            frame.reject();
            return;
        }
        const bool rows = !proposal->WorkingCopy().rows.empty();
        user.Note(rows ? QString("[Förslag] %1\n").arg(proposal->WorkingCopy().text)
                       : QString("[Förslag] %1: inget att boka\n").arg(proposal->WorkingCopy().text));
        // The user gives the accounts that the proposal lacks: the other side of a difference of one account, on the last row, which
        // offers the amount that balances; or each row that the program left without an account.
        const std::vector<CTransRad>& proposed = proposal->WorkingCopy().rows;
        std::vector<int> empty;
        for (int row = 0; row < int(proposed.size()); ++row)
            if (proposed[row].account == 0)
                empty.push_back(row);
        CTransGridData& grid = proposal->GridData();
        if (proposed.size() == 1)
            empty = {grid.GetRowCount() - 1};
        const bool yearResult = proposal->WorkingCopy().text == yearResultText;
        for (const int row : empty) {
            const Books& books = user.Window().GetBooks();
            // The year's result proposes the result account first and the equity account second.
            const int account = yearResult ? YearResultAccount(books, row == 0) : ExpenseAccount(books);
            // An account that the chart lacks is created, as the program offers.
            const bool missing = !books.accounts.AccountExists(account);
            if (missing)
                user.AnswerQuestion("konto", "OK");
            // What the grid's cell editor commits when the account is typed into that row.
            grid.SetCellText(row, grid.ColumnOf(CTransGridData::Account), QString::number(account));
            user.AnswerQuestion({}, {});
            user.Note(QString(missing ? "[Förslag] konto %1 upplagt och ifyllt\n" : "[Förslag] konto %1 ifyllt\n").arg(account));
        }
        if (!empty.empty()) {
            QTest::qWait(pageSettleMs);
            user.Picture(frame, "proposal-completed");
        }
        if (rows)
            ClickButton(user, *proposal, CTransDlg::SaveButton);
        else
            frame.reject();
    };
    // The backup takes the company that is marked, the one that was opened last.
    const auto backUp = [&user](CPDialog& dialog) { ClickButton(user, dialog, backupOkButton); };
    // The removal: the closing that was open, then "Ta bort"; the dialog stays open for more until it is closed.
    const auto remove = [&user](CPDialog& dialog) {
        ChooseRow(dialog.findChild<CPList*>(), user.Window().opening.recent.closing);
        user.Picture(dialog, "remove-closing-chosen");
        if (ClickButton(user, dialog, IdEndWithOk))
            dialog.reject();
    };
    // The print centre: only "Årsredovisning" ticked, then "Spara PDF..."; the centre stays open for more until it is closed.
    const auto print = [&user](CPDialog& dialog) {
        auto* kinds = dialog.findChild<QListWidget*>();
        for (int row = 0; kinds && row < kinds->count(); ++row) {
            QListWidgetItem* item = kinds->item(row);
            item->setCheckState(item->text() == annualReportKind ? Qt::Checked : Qt::Unchecked);
        }
        user.Picture(dialog, "print-centre-chosen");
        if (ClickButton(user, dialog, savePdfButton))
            dialog.reject();
    };
    // An account that the walk gives a proposal and the chart lacks: the number that was typed, its name (the bank charges, or the
    // year's result) and the base account of the same first four digits, as the program pads the number to the chart's longest.
    const auto create = [&user](CPDialog& dialog) {
        const QString number = dialog.GetItemText(CKontoSkapaDlg::Number).trimmed();
        TypeOver(dialog.GetDlgItem(CKontoSkapaDlg::Name),
                 number == QString::number(counterAccount) ? "Bankkostnader" : yearResultText.toString());
        if (auto* base = dialog.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase); base && base->lineEdit())
            TypeOver(base->lineEdit(), QString::number(FourDigitAccountNumber(number.toInt())));
        user.Picture(dialog, "create-account-filled");
        ClickButton(user, dialog, dialog.GetItem<QAbstractButton>(IdOk) ? IdOk : IdEndWithOk);
    };
    return {{proposalFrameTemplate, {"transaction-proposal", save}},
            {createAccountTemplate, {"create-account", create}},
            {printCentreTemplate, {"print-centre", print}},
            {backupTemplate, {"backup", backUp}},
            {deleteTemplate, {"remove-closing", remove}}};
}

bool MayComeAgain(int templateId)
{
    return templateId == proposalFrameTemplate || templateId == createAccountTemplate || templateId == CBilagaSkapa::templateId;
}

bool BookAndCheck(WalkUser& user, YearEndFacts& facts)
{
    CMainFrame& frame = user.Window();
    Books& books = frame.Data().books;
    QElapsedTimer timer;
    timer.start();

    // The appendices: each difference that an appendix documents against the ledger is booked as its proposal says.
    if (!OpenPage(user, Page::Appendices, "Bilagor"))
        return false;
    user.Picture(frame, "appendices");
    const int proposals = ProposeAppendixDifferences(user);
    user.Note(QString("[Bilagor] %1 bilagor, %2 med differens mot bokföringen\n")
                  .arg(frame.Data().appendixTree.ListBlocks().size())
                  .arg(proposals));

    // The year's result, through the closing transactions' "Boka årets resultat".
    if (!OpenPage(user, Page::Transactions, "Vallkorstransaktioner"))
        return false;
    const double result = books.accounts.GetYearResult().ToDouble();
    if (!RunCommand(user, CTransDialogView::BookYearResult, "Boka årets resultat"))
        return false;
    user.Picture(frame, "transactions-booked");
    const int booked = books.transactions.GetCount();
    facts.closingBalances = ClosingBalances(books);
    for (const CKonto& account : books.accounts.All())
        if (account.KONTONR >= firstResultAccount)
            facts.resultBalances[account.KONTONR] = books.accounts.GetBalance(account.KONTONR).ToDouble();
    const double balance = Sum(facts.closingBalances);
    user.Note(QString("[Transaktioner] %1 bokade, årets resultat före bokningen av det %2, balansräkningens differens %3\n")
                  .arg(booked)
                  .arg(Amount(result), Amount(balance)));
    // A file whose balances hold its result already keeps it in the result accounts: what is left to book is what the closing
    // transactions changed.
    if (std::abs(books.accounts.GetUnbookedYearResult().ToDouble()) >= 0.005)
        user.Stop("Resultaträkningen har kvar ett resultat efter bokningen av årets resultat");
    // A file whose balances do not add up gives a balance sheet that does not balance: the walk notes it and goes on, as the user
    // would to read the check.
    if (std::abs(balance) >= 0.005)
        user.Note(QString("[Obalans] balansräkningen balanserar inte efter vallkorstransaktionerna, differens %1\n").arg(Amount(balance)));

    // The closing check, on its own page as the menu command shows it.
    if (!RunCommand(user, Cmd::ClosingCheck, "Vallkorskontroll"))
        return false;
    QTest::qWait(pageSettleMs);
    user.Picture(frame, "closing-check");
    auto* page = dynamic_cast<CCheckDeklDlg*>(frame.pages.GetOpenPage(Page::ClosingCheck));
    if (!page) {
        user.Stop("Vallkorskontrollen visar ingen sida");
        return false;
    }
    const CheckCounts counts = page->GetCheck().CountErrorsAndWarnings();
    user.Note(QString("[Kontroll] %1 fel, %2 varningar\n").arg(counts.errors).arg(counts.warnings));
    // A finding's text is its reference, a tab and its description; the description is what the page shows.
    for (const CCheck* finding : page->GetCheck().Visible(CheckFilter::All, true, true)) {
        const QString& text = finding->GetText();
        const QString detail = QString(finding->GetDetailText()).replace(u'\t', u' ').simplified();
        user.Note(QString("    %1 %2%3\n")
                      .arg(finding->severity == Severity::Error ? "Fel:" : "Varning:", text.contains(u'\t') ? text.section(u'\t', 1) : text,
                           detail.isEmpty() ? QString() : " (" + detail + ")"));
    }
    // The annual report after the closing transactions, through the print centre as the user prints it.
    const QString report = user.OutDir() + "/annual-report-closed.pdf";
    QFile::remove(report);
    user.AnswerNextFile(report);
    if (!RunCommand(user, Cmd::PrintCentre, "Skriv ut"))
        return false;
    if (!QFileInfo(report).size())
        user.Stop("Utskriftscentralen sparade ingen årsredovisning");
    facts.closingFolder = books.closing.closingFolder;
    facts.appendices = int(frame.Data().appendixTree.ListBlocks().size());
    user.Note(QString("[Tid] bilagor, transaktioner och kontroll %1 ms\n").arg(timer.elapsed()));
    return user.Going();
}

bool BackupAndRestore(WalkUser& user, const YearEndFacts& facts)
{
    CMainFrame& frame = user.Window();
    QElapsedTimer timer;
    timer.start();
    // What the backup is compared with: the closing as it was saved before it.
    if (!frame.SaveOpenClosing()) {
        user.Stop("Vallkoret kunde inte sparas före säkerhetskopieringen");
        return false;
    }
    const std::map<QString, QByteArray> saved = Digests(facts.closingFolder);
    const QString backupFolder = user.OutDir() + "/backup";
    QDir(backupFolder).removeRecursively();
    QDir().mkpath(backupFolder);
    user.AnswerNextFile(backupFolder + "/");
    if (!RunCommand(user, Cmd::Backup, "Säkerhetskopiera"))
        return false;
    const QStringList archives = QDir(backupFolder).entryList(QDir::Files);
    if (archives.isEmpty()) {
        user.Stop("Säkerhetskopieringen lämnade ingen fil");
        return false;
    }
    user.Note(QString("[Säkerhetskopia] %1\n").arg(archives.join(", ")));
    // The backup closes the closing, saving it, and opens it again: what it copied is what lies in the folder now.
    const std::map<QString, QByteArray> before = Digests(facts.closingFolder);
    for (const auto& [file, digest] : saved)
        if (const auto found = before.find(file); found == before.end() || found->second != digest)
            user.Note(QString("[Säkerhetskopia] %1 skrevs om av säkerhetskopieringen\n").arg(file));

    // The closing goes, through the program's own removal.
    user.AnswerQuestion("bort", "Ja");
    if (!RunCommand(user, Cmd::DeleteClosing, "Ta bort vallkor"))
        return false;
    if (QFileInfo::exists(facts.closingFolder)) {
        user.Stop("Vallkoret togs inte bort");
        return false;
    }

    user.AnswerNextFile(QDir(backupFolder).filePath(archives.first()));
    if (!RunCommand(user, Cmd::RestoreBackup, "Återställ säkerhetskopia"))
        return false;
    const std::map<QString, QByteArray> after = Digests(facts.closingFolder);
    QStringList differences;
    for (const auto& [file, digest] : before)
        if (const auto found = after.find(file); found == after.end() || found->second != digest)
            differences << file;
    for (const auto& [file, digest] : after)
        if (!before.contains(file))
            differences << "+" + file;
    if (after.empty())
        user.Stop("Återställningen gav inget vallkor");
    else if (!differences.isEmpty())
        user.Stop("Det återställda vallkoret skiljer sig i " + differences.join(", "));
    else
        user.Note(QString("[Återställt] %1 filer lika\n").arg(after.size()));
    user.Note(QString("[Tid] säkerhetskopia, borttagning och återställning %1 ms\n").arg(timer.elapsed()));
    return user.Going();
}

std::map<int, YearEndStep> NextYearDialogs(WalkUser& user, const QString& sieFileName)
{
    // "Nästa >>", which some pages give the id of their end with OK.
    const auto next = [&user](CPDialog& dialog) {
        auto* button = dialog.GetItem<QAbstractButton>(IdOk);
        ClickButton(user, dialog, button ? IdOk : IdEndWithOk);
    };
    const auto choose = [&user](int radio, const QString& name) {
        return [&user, radio, name](CPDialog& dialog) {
            Click(dialog.GetItem<QAbstractButton>(radio));
            if (auto* list = dialog.findChild<CPList*>(); list && list->isEnabled() && list->GetCurSel() == NoRow)
                ChooseRow(list, {});
            user.Picture(dialog, name);
            ClickButton(user, dialog, IdOk);
        };
    };
    std::map<int, YearEndStep> steps = {{203, {"next-year-company", choose(CStartGuideBolag::ChooseExisting, "next-year-company-chosen")}},
                                        {120, {"next-year-source", choose(CStartGuide0::FromEarlier, "next-year-source-chosen")}},
                                        {121, {"next-year-basic-data", next}},
                                        {127, {"next-year-mapping-table", next}},
                                        {134, {"next-year-mapping-table-opened", next}},
                                        {128, {"next-year-finish", next}}};
    if (sieFileName.isEmpty()) {
        steps.insert({{122, {"next-year-chart-source", choose(CStartGuide2::Manual, "next-year-chart-source-chosen")}},
                      {123, {"next-year-base-chart", next}},
                      {161, {"next-year-chart", next}}});
        return steps;
    }
    // The client's file for the new year, from the SIE folder, as for the first year.
    steps.insert({{122, {"next-year-chart-source", choose(CStartGuide2::FromSie, "next-year-chart-source-chosen")}},
                  {125,
                   {"next-year-sie-file",
                    [&user, sieFileName, next](CPDialog& dialog) {
                        ChooseRow(dialog.findChild<CPList*>(), sieFileName);
                        user.Picture(dialog, "next-year-sie-file-chosen");
                        next(dialog);
                    }}},
                  {124, {"next-year-base-chart", next}},
                  // Each account that is new this year, with the base account that the program proposes for it.
                  {createAccountTemplate, {"next-year-new-account", next}},
                  {126, {"next-year-check-chart", next}}});
    return steps;
}

namespace {

// The balances of this year that a SIE file gives: its closing balances and its results.
std::map<int, double> SieBalances(const QString& path)
{
    std::map<int, double> balances;
    CSieFile file(SieEncoding::Oem);
    if (!file.OpenForRead(path))
        return balances;
    for (QString line; file.ReadLine(line);) {
        const QString label = SieGetField(line, 0).toUpper();
        if ((label == "#UB" || label == "#RES") && SieGetField(line, 1) == "0")
            balances[SieGetField(line, 2).toInt()] = SieGetField(line, 3).toDouble();
    }
    file.Abort();
    return balances;
}

} // namespace

bool CheckNextYear(WalkUser& user, const YearEndFacts& facts, const QString& sieFile)
{
    CMainFrame& frame = user.Window();
    const Books& books = frame.Data().books;
    user.Picture(frame, "next-year-opened");
    user.Note(QString("[Nästa år] %1, %2 - %3\n")
                  .arg(books.closing.closingName, books.closing.ThisYear().start.ToString(), books.closing.ThisYear().end.ToString()));
    QStringList wrong;
    double opening = 0;
    for (const auto& [number, balance] : facts.closingBalances) {
        const double previous = books.accounts.GetPreviousYearBalance(number).ToDouble();
        opening += previous;
        if (std::abs(previous - balance) >= 0.005)
            wrong << QString("%1 (%2 i stället för %3)").arg(number).arg(Amount(previous), Amount(balance));
    }
    if (!wrong.isEmpty())
        user.Stop("Nästa års ingående balans skiljer sig från årets utgående på " + wrong.join(", "));
    const int appendices = int(frame.Data().appendixTree.ListBlocks().size());
    user.Note(QString("[Nästa år] ingående balans för %1 konton, summa %2; %3 bilagor av %4\n")
                  .arg(facts.closingBalances.size())
                  .arg(Amount(opening))
                  .arg(appendices)
                  .arg(facts.appendices));
    if (appendices < facts.appendices)
        user.Stop("Bilagorna följde inte med till nästa år");
    // Last year's income statement is that of this year's closing.
    QStringList wrongResults;
    double lastYearsResult = 0;
    for (const auto& [number, balance] : facts.resultBalances) {
        const double previous = books.accounts.GetPreviousYearBalance(number).ToDouble();
        // A balance account of five digits (11110) is compared here too, and counts in no result.
        if (const int four = FourDigitAccountNumber(number); four >= firstResultAccount && four < 8990)
            lastYearsResult -= previous;
        if (std::abs(previous - balance) >= 0.005)
            wrongResults << QString("%1 (%2 i stället för %3)").arg(number).arg(Amount(previous), Amount(balance));
    }
    if (!wrongResults.isEmpty())
        user.Stop("Nästa års föregående år skiljer sig från årets resultaträkning på " + wrongResults.join(", "));
    if (sieFile.isEmpty())
        return user.Going();
    // This year's balances are the file's.
    const std::map<int, double> fromFile = SieBalances(sieFile);
    QStringList differing;
    for (const auto& [number, balance] : fromFile)
        if (const double booked = books.accounts.GetBookedBalance(number).ToDouble(); std::abs(booked - balance) >= 0.005)
            differing << QString("%1 (%2 i stället för %3)").arg(number).arg(Amount(booked), Amount(balance));
    if (fromFile.empty())
        user.Stop("Nästa års SIE-fil gav inga saldon");
    else if (!differing.isEmpty())
        user.Stop("Nästa års saldon skiljer sig från SIE-filens på " + differing.join(", "));
    user.Note(QString("[Nästa år] %1 saldon från %2, %3 verifikationer; föregående års resultat %4, årets %5\n")
                  .arg(fromFile.size())
                  .arg(QFileInfo(sieFile).fileName())
                  .arg(frame.Data().books.importedVouchers.GetCount())
                  .arg(Amount(lastYearsResult), Amount(books.accounts.GetYearResult().ToDouble())));
    return user.Going();
}
