#include "app/base/fixtures/TestFrame.h"
#include "closing/model/UserTemplates.h"
#include "app/base/CommandIds.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/MallDialogView.h"
#include "closing/ui/statements/TemplateTransfer.h"
#include "report/statements/StatementFile.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct TransferFrame : TestFrame {
    Statements& GetStatements() { return Data().statements; }
    QByteArray Bytes(StatementKind kind) { return StatementFileBytes(GetStatements().GetTree(kind)).value_or(QByteArray()); }
    TempFolder folder;
};

} // namespace

TEST(TemplateTransfer, AnExportedTemplateImportsAsItWas)
{
    TransferFrame frame;
    Statements& statements = frame.GetStatements();
    const QByteArray balance = frame.Bytes(StatementKind::BalanceSheet), income = frame.Bytes(StatementKind::IncomeStatement);
    const QString path = frame.folder.Path(u"BR_RR_mall.mal");
    ASSERT_TRUE(WriteStatementTemplateFile(frame.GetBooks(), &statements.balanceSheet, &statements.incomeStatement, path));
    EXPECT_EQ(CheckTemplateFile(frame.GetBooks(), path), "");

    // The closing's templates change; the import gives back the exported ones.
    statements.balanceSheet.DeleteSubtree(statements.balanceSheet.GetAt(1));
    statements.incomeStatement.GetAt(1)->text = "Ändrad";
    statements.RebuildAccountRows();
    ASSERT_TRUE(ImportStatementTemplateFile(statements, path, StatementSet::Both));
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), balance);
    EXPECT_EQ(frame.Bytes(StatementKind::IncomeStatement), income);
}

TEST(TemplateTransfer, AFileThatIsNoTemplateIsRefusedAndChangesNothing)
{
    TransferFrame frame;
    Statements& statements = frame.GetStatements();
    const QByteArray balance = frame.Bytes(StatementKind::BalanceSheet), income = frame.Bytes(StatementKind::IncomeStatement);
    const struct {
        QByteArray content;
        QString message;
    } cases[] = {
        {"Det här är ett brev, ingen mall.\r\n", "Mallen du försöker importera är inte anpassad för K2-vallkor och kan inte importeras i detta vallkor."},
        {"#K2\r\n#VERSION 3\r\n", "Filen innehåller ingen exporterad mall. Importen avbröts."},
        {"#K2\r\n#BR\r\n#BRSLUT\r\n", "Filen innehåller ingen exporterad mall. Importen avbröts."},
        {"#K3\r\n#BR\r\n#RAD 0 \"TILLGÅNGAR\"\r\n#BRSLUT\r\n",
         "Mallen du försöker importera är inte anpassad för K2-vallkor och kan inte importeras i detta vallkor."},
        {"#K2\r\n#K2HB\r\n#BR\r\n#BRSLUT\r\n", "Mallen du försöker importera är anpassad för handelsbolag K2-vallkor och kan inte importeras i detta vallkor."},
    };
    for (const auto& [content, message] : cases) {
        const QString path = frame.folder.Write(u"mall.mal", content);
        User().Answer(u"Import av egen mall").Pick(path);
        EXPECT_FALSE(ImportStatementTemplates(frame.GetBooks(), statements, StatementKind::BalanceSheet)) << content.constData();
        EXPECT_EQ(User().LastText(), message);
        EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), balance);
        EXPECT_EQ(frame.Bytes(StatementKind::IncomeStatement), income);
    }
}

TEST(TemplateTransfer, ProposesANameByRuleSetAndCompany)
{
    TransferFrame frame;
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
    ASSERT_TRUE(WriteStatementTemplateFile(frame.GetBooks(), &statements.balanceSheet, nullptr, path));
    statements.balanceSheet.GetAt(1)->text = "Ändrad rubrik";
    const QByteArray changed = frame.Bytes(StatementKind::BalanceSheet);

    User().Answer(u"Import av egen mall").Pick(path);
    EXPECT_TRUE(frame.RunCommand(Cmd::ImportStatementTemplate));
    EXPECT_NE(frame.Bytes(StatementKind::BalanceSheet), changed);
    auto* page = dynamic_cast<CBrRrMallDlg*>(frame.pages.GetOpenPage(Page::BalanceTemplate));
    ASSERT_TRUE(page);
    page->OnUndo();
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), changed);
}
