/*
 * Prints the account mapping reports into memory and checks their text. One test prints the two
 * report classes directly from the frame's books; the other drives the dialog that offers the
 * reports and captures what it previews through the fake print host. Both flatten the printed
 * pages to one list of lines and find a line by how it starts, so an expected order in print
 * becomes a comparison of indexes.
 */
#include "closing/ui/accounts/MappingReports.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/store/BokfData.h"
#include "print/reports/KopplingPr.h"
#include "print/reports/SRUPr.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

QStringList AllLines(const PageLines& pages)
{
    QStringList all;
    for (const QStringList& page : pages)
        all += page;
    return all;
}

// Matches the start of a line and gives -1 when none matches. Callers that go on to index the list
// assert a result of 0 or more first.
int IndexOf(const QStringList& lines, QStringView start)
{
    for (int index = 0; index < lines.size(); ++index)
        if (lines[index].startsWith(start))
            return index;
    return -1;
}

} // namespace

TEST(MappingReports, PrintTheAccountsWithTheirBaseAccountsAndFieldCodes)
{
    TestFrame frame;
    CKopplingPr byAccount(frame.GetBooks());
    const QStringList lines = AllLines(PrintedLines(byAccount));
    EXPECT_GE(IndexOf(lines, u"Konto | Baskonto | Fältkod 1 | Fältkod 2 | saldo"), 0) << lines.join('\n').toStdString();
    const int bank = IndexOf(lines, u"1930 Företagskonto");
    ASSERT_GE(bank, 0);
    EXPECT_TRUE(lines[bank].contains(u"2.26")) << lines[bank].toStdString();
    // An account with a base account for each sign has a line for each.
    const int tax = IndexOf(lines, u"1630");
    ASSERT_GE(tax, 0);
    EXPECT_TRUE(lines[tax].contains(u"| Debet |")) << lines[tax].toStdString();
    EXPECT_TRUE(lines[tax + 1].startsWith(u"Kredit |")) << lines[tax + 1].toStdString();

    SavePagePictures(PrintedPages(byAccount), "mapping-by-account");

    CSRUPr fieldCode1(frame.GetBooks(), &frame.Data().blocks);
    const QStringList codes = AllLines(PrintedLines(fieldCode1, 1));
    EXPECT_GE(IndexOf(codes, u"2.26"), 0) << codes.join('\n').toStdString();
}

TEST(MappingReports, PrintsTheChosenReportsInAFixedOrderAndOnlyWhenOneIsChosen)
{
    TestFrame frame;
    FakePrintHost host;
    CKopplingPrintDlg dialog;
    ShowActive(dialog);
    EXPECT_FALSE(dialog.GetDlgItem(CKopplingPrintDlg::Print)->isEnabled());
    // Clicked in the opposite order to the one expected in print, so the order cannot come from
    // the clicks.
    dialog.GetItem<CPCheckButton>(CKopplingPrintDlg::FieldCode2)->click();
    dialog.GetItem<CPCheckButton>(CKopplingPrintDlg::ByAccount)->click();
    EXPECT_TRUE(dialog.GetDlgItem(CKopplingPrintDlg::Preview)->isEnabled());
    dialog.OnPreview();
    EXPECT_EQ(dialog.result(), IdOk);
    ASSERT_EQ(host.previews.size(), 1u);
    const QStringList lines = AllLines(PrintedLines(*host.previews.front()));
    const int byAccount = IndexOf(lines, u"Konto | Baskonto");
    // The heading of the report by account also holds "Fältkod 2", but that line starts with
    // "Konto", so this search passes it by and finds the later report.
    const int fieldCode = IndexOf(lines, u"Fältkod 2");
    EXPECT_GE(byAccount, 0);
    EXPECT_GT(fieldCode, byAccount);

    // With neither flag set and no field codes, nothing is printed: the result is 0 and the user
    // is told so.
    EXPECT_EQ(PrintMappingReports(nullptr, false, false, {}), 0);
    EXPECT_EQ(User().LastText(), "Det fanns inget att skriva ut");
}
