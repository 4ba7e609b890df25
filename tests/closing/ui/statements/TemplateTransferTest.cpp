/*
 * Runs the export and import of balance sheet and income statement templates against real files in
 * a temporary folder. The tests judge the outcome by comparing each statement serialized to bytes
 * before and after, together with the last text shown to the user. Every dialog is scripted in
 * advance: User() is given button answers and file picks in the order the code will ask for them,
 * and a ModalScript handles the dialog where statements are chosen. Both must therefore be set up
 * before the call under test. Edits made between taking the bytes and running the transfer decide
 * what a comparison can prove, so the order of those lines matters.
 */
#include "closing/ui/statements/TemplateTransfer.h"
#include "app/base/CommandIds.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/UserTemplates.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/MallDialogView.h"
#include "report/statements/StatementFile.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Adds to TestFrame a temporary folder and a serialized snapshot of one statement. Each test
// builds its own frame, so edits to templates, company or closing don't carry over to the next
// test.
struct TransferFrame : TestFrame {
    Statements& GetStatements() { return Data().statements; }
    // The snapshot covers the whole tree in file form, so one comparison catches a changed text, a
    // removed row or a changed interval. A statement that yields no bytes gives an empty array.
    QByteArray Bytes(StatementKind kind) { return StatementFileBytes(GetStatements().GetTree(kind)).value_or(QByteArray()); }
    TempFolder folder;
};

} // namespace

TEST(TemplateTransfer, AnExportIntoAFreshClosingGivesTheSameTemplates)
{
    TransferFrame frame;
    RegisterStatementPages(frame);
    Statements& statements = frame.GetStatements();
    // The templates must differ from the standard ones, or the import further down would have
    // nothing to carry over. One statement loses a subtree and the other gets a new text, so both
    // a structural and a textual change make the trip.
    statements.balanceSheet.DeleteSubtree(statements.balanceSheet.GetAt(1));
    statements.incomeStatement.GetAt(1)->text = "Ändrad";
    statements.RebuildAccountRows();
    // Taken after the edits and the rebuilt account rows, since this is the state the exported
    // file should reproduce.
    const QByteArray balance = frame.Bytes(StatementKind::BalanceSheet), income = frame.Bytes(StatementKind::IncomeStatement);

    // Both statements are chosen; the file goes where the user says.
    const QString path = frame.folder.Path(u"BR_RR_mall.mal");
    // The cast is to a reference, so a dialog of another type throws std::bad_cast instead of
    // being filled in wrongly.
    ModalScript script({{214, [](CPDialog& dialog) {
                             auto& choice = dynamic_cast<CBrRrValDlg&>(dialog);
                             choice.balanceSheet = 1;
                             choice.incomeStatement = 1;
                             choice.EndWithOK();
                         }}});
    User().Answer(u"Fortsätt...").Pick(path).Answer(u"OK");
    ASSERT_TRUE(ExportBrRrTemplates(frame.GetBooks(), statements));
    EXPECT_EQ(User().LastText(), "Export av datafil klar.");
    EXPECT_EQ(User().fileRequests.back().filter, "MAL-filer (*.mal)|*.mal|Alla filer (*.*)|*.*||");
    EXPECT_EQ(User().fileRequests.back().fileName, GetTemplateExportName(frame.GetBooks(), StatementSet::Both));

    // A closing of its own, with the standard templates, takes both over through its page.
    ExampleClosing fresh;
    // Guards the comparison below: if the new closing already had the edited balance sheet, the
    // test would pass even with an import that did nothing.
    ASSERT_NE(StatementFileBytes(fresh.statements.balanceSheet).value_or(QByteArray()), balance);
    ASSERT_TRUE(ImportStatementTemplateFile(fresh.statements, path, StatementSet::Both));
    EXPECT_EQ(StatementFileBytes(fresh.statements.balanceSheet).value_or(QByteArray()), balance);
    EXPECT_EQ(StatementFileBytes(fresh.statements.incomeStatement).value_or(QByteArray()), income);
}

TEST(TemplateTransfer, AnIncomeStatementByFunctionIsNotExported)
{
    TransferFrame frame;
    frame.GetBooks().closing.incomeStatementType = IncomeStatementType::ByFunction;
    // Chooses the income statement and leaves balanceSheet as the dialog opened with it.
    ModalScript script({{214, [](CPDialog& dialog) {
                             dynamic_cast<CBrRrValDlg&>(dialog).incomeStatement = 1;
                             dialog.EndWithOK();
                         }}});
    User().Answer(u"Fortsätt...").Answer(u"OK");
    EXPECT_FALSE(ExportBrRrTemplates(frame.GetBooks(), frame.GetStatements()));
    EXPECT_EQ(User().LastText(), "Eftersom du har funktionsindelad resultaträkning så går det inte att exportera resultaträkningen.\n"
                                 "Endast balansräkningen kommer att exporteras.");
    // No file request at all shows that the export stops before the user is asked where to save.
    EXPECT_TRUE(User().fileRequests.empty());
}

TEST(TemplateTransfer, AFileForAnotherClosingIsRefusedAndChangesNothing)
{
    TransferFrame frame;
    RegisterStatementPages(frame);
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    const QByteArray balance = frame.Bytes(StatementKind::BalanceSheet), income = frame.Bytes(StatementKind::IncomeStatement);
    // The smallest balance sheet with a row in it. Appended to a header it gives the file real
    // content, so the refusal must come from the header. Compare the case with #BR directly
    // followed by #BRSLUT, which is refused for holding no template.
    const QString rows = "#BR\r\n#RUBRIK \"TILLGÅNGAR\"\r\n#NIVÅ 0\r\n#SLUT\r\n#BRSLUT\r\n";
    const QString partnershipRefusal =
        "Mallen du försöker importera är anpassad för handelsbolag K2-vallkor och kan inte importeras i detta vallkor.";
    // The first three fields describe the receiving closing, while the header lines in content
    // describe where the file came from. A file without #BFL counts as drawn up under ÅRL: "#K3"
    // alone is refused by a K3 closing under BookkeepingAct, and "#K3" with "#BFL" by one under
    // AnnualReportAct. Where #K2 and #K2ARSVALLKOR both occur, the latter decides the message.
    const struct {
        RuleSet rules;
        bool partnership;
        LegalBasis law;
        QString content;
        QString message;
    } cases[] = {
        {RuleSet::K2, false, LegalBasis::AnnualReportAct, "Det här är ett brev, ingen mall.\r\n",
         "Mallen du försöker importera är inte anpassad för K2-vallkor och kan inte importeras i detta vallkor."},
        {RuleSet::K2, false, LegalBasis::AnnualReportAct, "#K2\r\n#VERSION 3\r\n",
         "Filen innehåller ingen exporterad mall. Importen avbröts."},
        {RuleSet::K2, false, LegalBasis::AnnualReportAct, "#K2\r\n#BR\r\n#BRSLUT\r\n",
         "Filen innehåller ingen exporterad mall. Importen avbröts."},
        {RuleSet::K2, false, LegalBasis::AnnualReportAct, "#K2HB\r\n" + rows, partnershipRefusal},
        {RuleSet::K3, false, LegalBasis::AnnualReportAct, "#K2HB\r\n" + rows, partnershipRefusal},
        {RuleSet::K2, true, LegalBasis::AnnualReportAct, "#K2\r\n" + rows,
         "Mallen du försöker importera är inte anpassad för handelsbolag K2-vallkor och kan inte importeras i detta vallkor."},
        {RuleSet::K2, false, LegalBasis::AnnualReportAct, "#K2\r\n#K2ARSVALLKOR\r\n" + rows,
         "Mallen du försöker importera är anpassad för BFNAR 2017:3-vallkor och kan inte importeras i detta vallkor."},
        {RuleSet::K3, false, LegalBasis::AnnualReportAct, "#K2\r\n" + rows,
         "Mallen du försöker importera är anpassad för K2-vallkor och kan inte importeras i detta vallkor."},
        {RuleSet::K3, false, LegalBasis::AnnualReportAct, "#K2ARSVALLKOR\r\n" + rows,
         "Mallen du försöker importera är anpassad för BFNAR 2017:3-vallkor och kan inte importeras i detta vallkor."},
        {RuleSet::K2AnnualAccounts, false, LegalBasis::BookkeepingAct, "#K3\r\n#BFL\r\n" + rows,
         "Mallen du försöker importera är inte anpassad för BFNAR 2017:3-vallkor och kan inte importeras i detta vallkor."},
        {RuleSet::K3, false, LegalBasis::AnnualReportAct, "#K3\r\n#BFL\r\n" + rows,
         "Vallkoret som filen är exporterad från är uppställd enligt BFL. Det vallkoret du vill importera till är uppställt enligt ÅRL. "
         "Importen kan därför inte genomföras."},
        {RuleSet::K3, false, LegalBasis::BookkeepingAct, "#K3\r\n" + rows,
         "Vallkoret som filen är exporterad från är uppställd enligt ÅRL. Det vallkoret du vill importera till är uppställt enligt BFL. "
         "Importen kan därför inte genomföras."},
    };
    Books& books = frame.GetBooks();
    // The cases share one frame and one open page, so each iteration sets all three properties of
    // the closing again, and the snapshots from before the loop must hold through every refusal.
    for (const auto& [rules, partnership, law, content, message] : cases) {
        books.closing.framework = rules;
        books.company.KundTyp = partnership ? CompanyType::Partnership : CompanyType::LimitedCompany;
        books.closing.legalBasis = law;
        const QString path = frame.folder.Write(u"mall.mal", content.toUtf8());
        User().Answer(u"Import av egen mall").Pick(path);
        // A refused import must not leave an undo step behind, or the next Undo would take back a
        // change that never happened.
        const int undoCount = page.GetUndoCount();
        EXPECT_FALSE(page.ImportBrRrTemplates()) << content;
        EXPECT_EQ(User().LastText(), message);
        EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), balance);
        EXPECT_EQ(frame.Bytes(StatementKind::IncomeStatement), income);
        EXPECT_EQ(page.GetUndoCount(), undoCount);
    }
    // This path is never written, so the import fails on opening the file. The closing still has
    // the settings of the last case, which don't affect the message.
    const QString missing = frame.folder.Path(u"borta.mal");
    User().Answer(u"Import av egen mall").Pick(missing);
    EXPECT_FALSE(page.ImportBrRrTemplates());
    EXPECT_EQ(User().LastText(), "Mallen kunde inte läsas in, eftersom filen '" + missing + "' inte går att öppna.");
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), balance);
}

TEST(TemplateTransfer, AFileCutShortOrDamagedIsRefusedAndChangesNothing)
{
    TransferFrame frame;
    RegisterStatementPages(frame);
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    Statements& statements = frame.GetStatements();
    const QString whole = frame.folder.Path(u"BR_RR_mall.mal");
    ASSERT_TRUE(WriteStatementTemplateFile(frame.GetBooks(), &statements.balanceSheet, &statements.incomeStatement, whole));
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Edited after the file was written, so that file and statements differ. Otherwise an import
    // that wrongly went through would put back identical templates and the byte comparisons would
    // not notice.
    statements.balanceSheet.GetAt(1)->text = "Ändrad rubrik";
    statements.incomeStatement.GetAt(1)->text = "Ändrad rubrik";
    const QByteArray balance = frame.Bytes(StatementKind::BalanceSheet), income = frame.Bytes(StatementKind::IncomeStatement);

    // Cut in the middle of the balance sheet, whose rows alone the file then holds, and in the middle of the income statement; or
    // whole, with an interval that names no accounts, which would leave the net sales without theirs.
    const qsizetype incomeStart = bytes.indexOf("#RR\r\n");
    // Rules out both -1, when the marker is not found, and 0, when no balance sheet precedes it.
    // With incomeStart 4000 and a size of 10000, the cuts below keep 2000 bytes, inside the
    // balance sheet, and 4000 + 3000 = 7000, inside the income statement.
    ASSERT_GT(incomeStart, 0);
    const QByteArray netSales("#INTERVALL 3000..3799\r\n");
    // Without this interval in the file, the replacement below would change nothing and the third
    // case would be an undamaged file.
    ASSERT_TRUE(bytes.contains(netSales));
    // QByteArray::replace works in place, so the third case replaces in a copy and leaves bytes
    // whole.
    const struct {
        QByteArray content;
        QString message;
    } cases[] = {
        {bytes.left(incomeStart / 2), "Filen innehåller inte hela balansräkningsmallen: den tar slut mitt i mallen. Importen avbröts."},
        {bytes.left(incomeStart + (bytes.size() - incomeStart) / 2),
         "Filen innehåller inte hela resultaträkningsmallen: den tar slut mitt i mallen. Importen avbröts."},
        {QByteArray(bytes).replace(netSales, "#INTERVALL 30x0..37\r\n"),
         "Raden 'Nettoomsättning' i filen har ett felaktigt kontointervall (30x0..37). Importen avbröts."},
    };
    // Accepts the dialog with the choices it opened with.
    ModalScript script({{214, [](CPDialog& dialog) { dialog.EndWithOK(); }}});
    for (const auto& [content, message] : cases) {
        const QString path = frame.folder.Write(u"avbruten.mal", content);
        User().Answer(u"Import av egen mall").Pick(path);
        const int undoCount = page.GetUndoCount();
        EXPECT_FALSE(page.ImportBrRrTemplates()) << message;
        EXPECT_EQ(User().LastText(), message);
        EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), balance);
        EXPECT_EQ(frame.Bytes(StatementKind::IncomeStatement), income);
        EXPECT_EQ(page.GetUndoCount(), undoCount);
    }

    // The whole file still comes in.
    User().Answer(u"Import av egen mall").Pick(whole).Answer(u"OK");
    ASSERT_TRUE(page.ImportBrRrTemplates());
    // The import replaced the edited heading, which shows that the refusals above were due to the
    // damage and not to the page or the closing.
    EXPECT_NE(frame.Bytes(StatementKind::BalanceSheet), balance);
}

TEST(TemplateTransfer, TheStandardTemplateOfTheRuleSetComesBackWithTheChosenStatementOnly)
{
    TransferFrame frame;
    RegisterStatementPages(frame);
    auto& page = frame.Open<CBrRrMallDlg>(Page::IncomeTemplate);
    Statements& statements = frame.GetStatements();
    frame.GetBooks().closing.legalBasis = LegalBasis::AnnualReportAct;
    EXPECT_TRUE(GetStandardTemplateFile(frame.GetBooks()).endsWith(u"/k2br_rr_ori.mal"));
    // The two snapshots are taken on either side of the edits on purpose. The income statement is
    // expected to return to its state before them, the balance sheet to keep its edited state.
    const QByteArray income = frame.Bytes(StatementKind::IncomeStatement);
    statements.balanceSheet.GetAt(1)->text = "Ändrad rubrik";
    statements.incomeStatement.GetAt(1)->text = "Ändrad rubrik";
    const QByteArray balance = frame.Bytes(StatementKind::BalanceSheet);

    ModalScript script({{214, [](CPDialog& dialog) {
                             dynamic_cast<CBrRrValDlg&>(dialog).balanceSheet = 0;
                             dialog.EndWithOK();
                         }}});
    // No file pick is queued, because the standard template is found from the rule set instead of
    // being chosen by the user.
    User().Answer(u"Import av standardmall").Answer(u"OK");
    ASSERT_TRUE(page.ImportBrRrTemplates());
    EXPECT_EQ(User().LastText(), "Import av datafil är klar.\n\nOm du vill återgå till de gamla mallarna väljer du Ångra i dialogen "
                                 "Balans-/Resultaträkningsmall.");
    EXPECT_EQ(frame.Bytes(StatementKind::IncomeStatement), income);
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), balance);
}

TEST(TemplateTransfer, ProposesANameByRuleSetAndCompany)
{
    TransferFrame frame;
    // Read once, before the company type changes, so the last expectation shows that the type
    // affects the prefix: K2 becomes K2HB, which together with BR gives "K2HBBR_mall_".
    const QString company = GetCompanyNameForFileName(frame.GetBooks());
    EXPECT_EQ(GetTemplateExportName(frame.GetBooks(), StatementSet::Both), "K2BR_RR_mall_" + company + ".mal");
    EXPECT_EQ(GetTemplateExportName(frame.GetBooks(), StatementSet::IncomeStatement), "K2RR_mall_" + company + ".mal");
    frame.GetBooks().company.KundTyp = CompanyType::Partnership;
    EXPECT_EQ(GetTemplateExportName(frame.GetBooks(), StatementSet::BalanceSheet), "K2HBBR_mall_" + company + ".mal");
}

TEST(TemplateTransfer, TheFileMenuImportsOnTheTemplatePageWhoseUndoTakesItBack)
{
    TransferFrame frame;
    RegisterStatementPages(frame);
    Statements& statements = frame.GetStatements();
    const QString path = frame.folder.Path(u"BR_mall.mal");
    // The null pointer leaves the income statement out of the file.
    ASSERT_TRUE(WriteStatementTemplateFile(frame.GetBooks(), &statements.balanceSheet, nullptr, path));
    // Makes the statement differ from the file, so that both the import and its undo give a
    // visible change.
    statements.balanceSheet.GetAt(1)->text = "Ändrad rubrik";
    const QByteArray changed = frame.Bytes(StatementKind::BalanceSheet);

    User().Answer(u"Import av egen mall").Pick(path).Answer(u"OK");
    EXPECT_TRUE(frame.RunCommand(Cmd::ImportStatementTemplate));
    EXPECT_NE(frame.Bytes(StatementKind::BalanceSheet), changed);
    // The test never opens the page itself; the command has to leave it open. The pointer cast
    // gives null if it is not there or is of another type.
    auto* page = dynamic_cast<CBrRrMallDlg*>(frame.pages.GetOpenPage(Page::BalanceTemplate));
    ASSERT_TRUE(page);
    page->OnUndo();
    // Undo must lead back to the edited heading, the state just before the import, and not to the
    // template the frame started with.
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), changed);
}

TEST(TemplateTransfer, ACancelledFileMenuImportClosesThePageItOpened)
{
    TransferFrame frame;
    RegisterStatementPages(frame);
    User().Answer(u"Import av egen mall").Pick(u"");
    frame.RunCommand(Cmd::ImportStatementTemplate);
    EXPECT_FALSE(frame.pages.GetView(PageView::Templates));

    // A page that was open before stays open.
    ASSERT_TRUE(frame.NavigateToPage(Page::IncomeTemplate));
    User().Answer(u"Import av egen mall").Pick(u"");
    frame.RunCommand(Cmd::ImportStatementTemplate);
    EXPECT_TRUE(frame.pages.GetView(PageView::Templates));
}
