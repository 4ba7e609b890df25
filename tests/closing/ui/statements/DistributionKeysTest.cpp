#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/PUtil/grid/fixtures/GridTesting.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/statements/FordDlg.h"
#include "closing/ui/statements/FordelningsNyckelDlg.h"
#include "closing/ui/statements/MallDialogView.h"
#include "closing/ui/statements/PrintKonto.h"
#include "closing/ui/statements/RRFunkDlg.h"
#include "report/ui/fixtures/ModalDialogs.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/PUtil/print/job/PrintHost.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

constexpr int goodsPercent = static_cast<int>(KeyColumn::GoodsPercent);
constexpr int sellingPercent = static_cast<int>(KeyColumn::SellingPercent);

} // namespace

TEST(DistributionKeys, ABadPercentSumIsQuestionedAndNothingIsStoredBeforeOk)
{
    TestFrame frame;
    CFordelningsNyckelArray& keys = frame.GetBooks().distributionKeys;
    ASSERT_FALSE(keys.isEmpty());
    CFordDlg dialog;
    dialog.Create();
    dialog.useKeys = 1;
    ASSERT_TRUE(dialog.GridData().SetCellText(0, goodsPercent, "50"));
    EXPECT_TRUE(keys.front().goods.IsEmpty() || keys.front().goods != CNum2(50));

    User().Answer(u"Avbryt");
    dialog.EndWithOK();
    EXPECT_TRUE(User().LastText().startsWith("Summan av procenten på rad 1 är felaktig (50")) << User().LastText();
    EXPECT_NE(frame.GetBooks().closing.distributionKeysUsed.GetValue(), 1);

    ASSERT_TRUE(dialog.GridData().SetCellText(0, sellingPercent, "50"));
    dialog.EndWithOK();
    EXPECT_EQ(CNum2(keys.front().goods), CNum2(50));
    EXPECT_EQ(CNum2(keys.front().selling), CNum2(50));
    EXPECT_EQ(frame.GetBooks().closing.distributionKeysUsed.GetValue(), 1);
}

TEST(DistributionKeys, TheKeysAreSwitchedOnOnlyAfterTheOverwriteWarningSoThatAvbrytKeepsWhatWasEntered)
{
    TestFrame frame;
    RegisterStatementPages(frame);
    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    const CRRFunkData& statement = page.Statement();
    int selling = -1;
    for (int index = 0; index < statement.GetRowCount(); ++index)
        if (statement.GetCell(index) == statement.FindByType(FunctionRowType::Selling))
            selling = index;
    ASSERT_GE(selling, 0);
    const int column = static_cast<int>(FunctionColumn::Distribution);
    ASSERT_TRUE(page.GridData().SetCellText(selling, column, "1000"));
    const QString entered = statement.GetCellText(selling, FunctionColumn::Distribution);
    ASSERT_EQ(CNum2::FromText(entered), CNum2(1000));

    CFordDlg dialog;
    dialog.Create();
    QCoreApplication::processEvents(); // the hint of an unticked box
    auto* useKeys = dialog.GetItem<CPCheckButton>(CFordDlg::UseKeys);
    User().Answer(u"Avbryt");
    useKeys->click();
    EXPECT_EQ(User().LastText(),
              "Eventuellt inmatade fördelningsvärden i den funktionsindelade resultaträkningen kommer att skrivas över om du fortsätter.");
    EXPECT_FALSE(useKeys->isChecked());
    EXPECT_EQ(dialog.useKeys.GetValue(), 0);
    dialog.EndWithOK();
    EXPECT_NE(frame.GetBooks().closing.distributionKeysUsed.GetValue(), 1);
    page.RefreshStatement();
    EXPECT_EQ(statement.GetCellText(selling, FunctionColumn::Distribution), entered);

    // "OK" lets the keys take over the distribution.
    CFordDlg again;
    again.Create();
    QCoreApplication::processEvents();
    User().Answer(u"OK");
    again.GetItem<CPCheckButton>(CFordDlg::UseKeys)->click();
    EXPECT_EQ(again.useKeys.GetValue(), 1);
}

TEST(DistributionKeys, ANewKeyTakesItsAccountsFromAnotherOnlyWhenTheUserSaysSo)
{
    TestFrame frame;
    CFordData rows(frame.GetBooks().accounts, frame.GetBooks().distributionKeys);
    rows.rows.clear();
    rows.AddRow(CFordelningsNyckel("Lokaler", "5000..5099", 0));
    CFordRad key(1);
    CFordelningsNyckelDlg dialog(rows, key);
    dialog.Create();

    dialog.interval = QString("5010-5020");
    dialog.EndWithOK();
    EXPECT_EQ(User().LastText(), "Beskrivningsfältet får inte vara tomt.");

    dialog.heading = QString("El");
    User().Answer(u"&Nej");
    dialog.EndWithOK();
    EXPECT_TRUE(User().LastText().startsWith("Ett konto i baskontointervallet finns redan på en annan rad."));
    EXPECT_TRUE(rows.rows[0]->HasAccount(5010));

    User().Answer(u"&Ja");
    dialog.EndWithOK();
    EXPECT_EQ(key.GetInterval(), "5010..5020");
    EXPECT_FALSE(rows.rows[0]->HasAccount(5015));
    EXPECT_TRUE(rows.rows[0]->HasAccount(5000));
    EXPECT_TRUE(rows.rows[0]->HasAccount(5099));
}

TEST(DistributionKeys, ATemplateGivesBackTheKeys)
{
    TestFrame frame;
    TempFolder folder;
    CFordDlg dialog;
    dialog.Create();
    dialog.useKeys = 1;
    const int count = static_cast<int>(dialog.Rows().rows.size());
    const QString path = folder.Path(u"Fordelningsnycklar.mal");
    ASSERT_TRUE(dialog.SaveAsTemplate(path));
    dialog.Rows().RemoveRow(dialog.Rows().rows.front()->identifier);
    ASSERT_TRUE(dialog.LoadTemplate(path));
    EXPECT_EQ(static_cast<int>(dialog.Rows().rows.size()), count);
    EXPECT_EQ(User().LastText(), "Import av mallfil klar.");
    EXPECT_FALSE(dialog.LoadTemplate(folder.Path(u"saknas.mal")));
    EXPECT_EQ(User().LastText(), "Import av mallfil misslyckades.");
}

TEST(DistributionKeys, PrintsTheAccountsOfEachKeyWithTheirParts)
{
    TestFrame frame;
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    CFordData rows(accounts, frame.GetBooks().distributionKeys);
    rows.rows.clear();
    CFordelningsNyckel premises("Lokaler", "5010", 0);
    premises.goods = CNum2(25);
    premises.other = CNum2(75);
    rows.AddRow(premises);
    rows.AddRow(CFordelningsNyckel("Tom nyckel", "5012", 1)); // no such account
    rows.Recalculate();
    ASSERT_EQ(rows.rows[0]->assignedAccounts.size(), 1);
    const CNum2 rent = accounts.GetBalanceWithTransactions(*accounts.FindAccount(5010)); // 396 000,00 in the example

    CPrintKonto printout(rows, accounts, frame.GetBooks().closing);
    const PageLines pages = PrintedLines(printout);
    ASSERT_EQ(pages.size(), 1u);
    const QString all = pages[0].join(u'\n');
    EXPECT_TRUE(all.contains("Lokaler")) << all;
    EXPECT_FALSE(all.contains("Tom nyckel")) << all;
    EXPECT_EQ(rent, CNum2(396000));
    // A quarter and three quarters of the rent.
    EXPECT_TRUE(all.contains("5010 Lokalhyra | 396 000,00 | 99 000,00 | 297 000,00")) << all;
    EXPECT_TRUE(all.contains("Summa Lokaler | 396 000,00 | 99 000,00 | 0,00 | 0,00 | 297 000,00")) << all;
}

namespace {

// The texts of a page that run into the next text of their line.
QStringList OverlappingTexts(const RecordedPage& page)
{
    std::vector<const TextShape*> texts;
    for (const PageShape& shape : page.shapes)
        if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty())
            texts.push_back(text);
    std::ranges::sort(texts, {}, [](const TextShape* text) { return std::pair(text->topLeft.y(), text->topLeft.x()); });
    QStringList overlapping;
    for (size_t index = 1; index < texts.size(); ++index) {
        const TextShape& left = *texts[index - 1];
        const TextShape& right = *texts[index];
        if (left.topLeft.y() == right.topLeft.y() && left.topLeft.x() + TextWidth(*left.font, left.text) > right.topLeft.x())
            overlapping << left.text + " / " + right.text;
    }
    return overlapping;
}

} // namespace

TEST(DistributionKeys, ThePrintoutShowsTheKeyGridAndThenTheAccountsWithNoTextOverAnother)
{
    struct RecordingHost : IPrintHost {
        void ShowPreview(std::unique_ptr<CPrintDocument> shown, PreviewKind) override { job = std::move(shown); }
        std::unique_ptr<CPrintDocument> job;
    } host;
    SetPrintHost(&host);
    TestFrame frame;
    CFordDlg dialog;
    dialog.Create();
    dialog.useKeys = 1;
    // The premises 60/30/10 over production, sales and administration, and the purchases in thirds that do not divide evenly.
    const auto type = [&](QStringView heading, std::initializer_list<std::pair<KeyColumn, const char*>> percentages) {
        const auto key = std::ranges::find(dialog.Rows().rows, heading.toString(), &CFordRad::heading);
        ASSERT_NE(key, dialog.Rows().rows.end());
        for (const auto& [column, percent] : percentages)
            ASSERT_TRUE(
                dialog.GridData().SetCellText(static_cast<int>(key - dialog.Rows().rows.begin()), static_cast<int>(column), percent));
    };
    type(u"Hyreskostnader", {{KeyColumn::GoodsPercent, "60"}, {KeyColumn::SellingPercent, "30"}, {KeyColumn::AdministrationPercent, "10"}});
    type(u"Råvaror och förnödenheter",
         {{KeyColumn::GoodsPercent, "33,33"}, {KeyColumn::SellingPercent, "33,33"}, {KeyColumn::AdministrationPercent, "33,34"}});
    dialog.PrintKeysAndAccounts();
    SetPrintHost(nullptr);
    ASSERT_TRUE(host.job);

    const PageLines lines = PrintedLines(*host.job);
    ASSERT_FALSE(lines.empty());
    // First the grid, with each key's percentages, then the accounts of each key.
    const QString first = lines[0].join(u'\n');
    EXPECT_TRUE(first.contains("Hyreskostnader | 436 700,07 | 262 020,04 | 131 010,02 | 43 670,01 | 0,00\n5000..5199 | 60% | 30% | 10%\n"))
        << first.toStdString();
    // 4010's parts of 3 115 147,66 round to an öre more than the balance, which the first function gives back; 4960's -64 200 divide
    // evenly. The parts add up to the balance, and the columns to the total.
    EXPECT_TRUE(first.contains("Råvaror och förnödenheter | 3 050 947,66 | 1 016 880,85 | 1 016 880,86 | 1 017 185,95 | 0,00"))
        << first.toStdString();
    EXPECT_TRUE(first.contains("Summa | 6 394 817,78 | 1 278 900,89 | 1 147 890,88 | 1 060 855,96 | 0,00")) << first.toStdString();
    const QString all = [&] {
        QStringList pages;
        for (const QStringList& page : lines)
            pages << page.join(u'\n');
        return pages.join(u'\n');
    }();
    EXPECT_TRUE(all.contains("5010 Lokalhyra | 396 000,00 | 237 600,00 | 118 800,00 | 39 600,00")) << all.toStdString();

    for (const CMetaPage* page : host.job->GetPages().SelectPages({}))
        EXPECT_THAT(OverlappingTexts(page->drawing), testing::IsEmpty()) << all.toStdString();
}

// Both dialogs have their "Hjälp", which opens the topic that names their buttons.
TEST(DistributionKeys, HelpOfBothDialogsIsTheStatementsTopic)
{
    TestFrame frame;
    CFordDlg keys;
    keys.Create();
    keys.show();
    CFordelningsNyckelDlg key(keys.Rows(), *keys.Rows().rows.front());
    key.Create();
    key.show();
    for (QWidget* dialog : std::initializer_list<QWidget*>{&keys, &key}) {
        ASSERT_TRUE(FindCtrl(*dialog, IdHelp));
        const HelpShown help = AskForHelp(*dialog);
        EXPECT_EQ(help.topic, QString("funktionsindelad.md"));
        EXPECT_EQ(help.unnamed, QStringList());
    }
}

// A key's percents pasted from a spreadsheet: one copied cell is the percent; a row of them is refused with a
// word, where 5 and 3 ran together into 53 %.
TEST(DistributionKeys, APastedPercentFromASpreadsheetIsTakenAndARowIsRefused)
{
    TestFrame frame;
    ASSERT_FALSE(frame.GetBooks().distributionKeys.isEmpty());
    CFordDlg dialog;
    dialog.Create();
    ShowActive(dialog);
    User().Answer(u"OK");
    dialog.GetItem<CPCheckButton>(CFordDlg::UseKeys)->click();
    ASSERT_EQ(dialog.useKeys.GetValue(), 1);
    auto& grid = *dialog.GetItem<CPGrid>(CFordDlg::KeyGrid);
    const CPGridData& model = dialog.GridData();
    const auto paste = [&](const QString& text) {
        User().boxes.clear();
        ClickCell(grid, 0, goodsPercent);
        QGuiApplication::clipboard()->setText(text);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        PressKey(Qt::Key_Tab);
    };
    paste(QStringLiteral("75\r\n"));
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_EQ(model.GetCellText(0, goodsPercent), "75%");

    paste(QStringLiteral("5\t3\r\n"));
    EXPECT_EQ(User().Texts(), QStringList{"Det som klistras in innehåller flera värden, åtskilda av tabbar eller radbrytningar, men fältet "
                                          "tar ett tal. Kopiera ett värde i taget."});
    EXPECT_EQ(model.GetCellText(0, goodsPercent), "75%");
}

// Half of 20 996 400,31 and of 13 013 158,83 each round up by half an öre, so that the first function takes an öre less of each, as the
// statement books them: the printout gives each account parts that add up to its balance, and sums that are the grid's.
TEST(DistributionKeys, ThePrintedPartsOfAnAccountAddUpToItsBalanceAsTheGridShowsThem)
{
    TestFrame frame;
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    accounts.FindAccount(7210)->BOKSALDO = CNum2::FromText(u"20996400,31");
    accounts.FindAccount(7220)->BOKSALDO = CNum2::FromText(u"13013158,83");
    accounts.InvalidateResults();
    CFordData rows(accounts, frame.GetBooks().distributionKeys);
    rows.rows.clear();
    CFordelningsNyckel wages("Löner", "7210,7220", 0);
    wages.goods = CNum2(50);
    wages.selling = CNum2(50);
    rows.AddRow(wages);
    rows.Recalculate();
    EXPECT_EQ(rows.GetCellText(0, KeyColumn::Goods), u"17\u00a0004\u00a0779,56");
    EXPECT_EQ(rows.GetCellText(0, KeyColumn::Selling), u"17\u00a0004\u00a0779,58");

    CPrintKonto printout(rows, accounts, frame.GetBooks().closing);
    const QString all = PrintedLines(printout).front().join(u'\n');
    EXPECT_THAT(all.toStdString(), testing::HasSubstr("| 20 996 400,31 | 10 498 200,15 | 10 498 200,16"));
    EXPECT_THAT(all.toStdString(), testing::HasSubstr("| 13 013 158,83 | 6 506 579,41 | 6 506 579,42"));
    EXPECT_THAT(all.toStdString(), testing::HasSubstr("Summa Löner | 34 009 559,14 | 17 004 779,56 | 17 004 779,58"));
}

// A percent cell's editor holds the bare number: what is typed takes the place of the text, or goes where the user clicked in
// the open editor, where an empty cell's "%" took the typing behind it as "%50".
TEST(DistributionKeys, APercentTypedOnACellReplacesItsText)
{
    TestFrame frame;
    ASSERT_FALSE(frame.GetBooks().distributionKeys.isEmpty());
    CFordDlg dialog;
    dialog.Create();
    ShowActive(dialog);
    User().Answer(u"OK");
    dialog.GetItem<CPCheckButton>(CFordDlg::UseKeys)->click();
    auto& grid = *dialog.GetItem<CPGrid>(CFordDlg::KeyGrid);
    const CPGridData& model = dialog.GridData();
    ClickCell(grid, 0, goodsPercent);
    TypeText(u"50");
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "50");
    PressKey(Qt::Key_Tab);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rect().center());
    TypeText(u"50");
    EXPECT_EQ(editor->text(), "50");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(model.GetCellText(0, goodsPercent), "50%");
    EXPECT_EQ(model.GetCellText(0, sellingPercent), "50%");
    ClickCell(grid, 0, goodsPercent);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "50");
}

// Esc in a percent being typed takes back only that cell: the box ticked and the percentages entered before stay, until an Esc with
// nothing typed cancels the dialog.
TEST(DistributionKeys, EscInAPercentBeingTypedGivesBackTheCellAndKeepsTheDialogOpen)
{
    TestFrame frame;
    CFordDlg dialog;
    dialog.Create();
    ShowActive(dialog);
    User().Answer(u"OK");
    dialog.GetItem<CPCheckButton>(CFordDlg::UseKeys)->click();
    auto& grid = *dialog.GetItem<CPGrid>(CFordDlg::KeyGrid);
    const CPGridData& model = dialog.GridData();
    ClickCell(grid, 0, goodsPercent);
    TypeText(u"60");
    PressKey(Qt::Key_Tab);
    ClickCell(grid, 0, sellingPercent);
    TypeText(u"45");
    ASSERT_TRUE(grid.IsEditorModified());
    PressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog.isVisible()) << "Esc closed the dialog and took what was entered with it";
    EXPECT_FALSE(grid.IsEditorModified());
    EXPECT_EQ(model.GetCellText(0, goodsPercent), "60%");
    EXPECT_FALSE(model.GetCellText(0, sellingPercent).contains(u"45"));
    EXPECT_EQ(dialog.useKeys.GetValue(), 1);

    PressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(frame.GetBooks().distributionKeys.front().goods.IsEmpty());
    EXPECT_NE(frame.GetBooks().closing.distributionKeysUsed.GetValue(), 1);
}

// With the box unticked "Ändra" only shows a key: an interval typed there that overlaps another key, and a "&Ja" to the question,
// take no accounts from that other key, neither in the grid nor, on OK, in the closing.
TEST(DistributionKeys, AKeyShownWithoutTheBoxTickedNarrowsNoOtherKey)
{
    TestFrame frame;
    CFordelningsNyckelArray& keys = frame.GetBooks().distributionKeys;
    const auto premises = std::ranges::find(keys, QString("Hyreskostnader"), &CFordelningsNyckel::heading);
    ASSERT_NE(premises, keys.end());
    ASSERT_EQ(premises->GetInterval(), "5000..5199");
    CFordDlg dialog;
    dialog.Create();
    ShowActive(dialog);
    ASSERT_FALSE(dialog.MayEdit());
    auto& grid = *dialog.GetItem<CPGrid>(CFordDlg::KeyGrid);
    grid.SetCurrentCell(0, 0);
    User().Answer(u"&Ja");
    WhenShown<CFordelningsNyckelDlg>([](CFordelningsNyckelDlg& key) {
        key.interval = QString("4000..5099");
        key.EndWithOK();
        if (key.isVisible())
            key.EndDialog(IdCancel);
    });
    dialog.OnChangeKey();
    const auto shown = std::ranges::find(dialog.Rows().rows, QString("Hyreskostnader"), &CFordRad::heading);
    ASSERT_NE(shown, dialog.Rows().rows.end());
    EXPECT_EQ((*shown)->GetInterval(), "5000..5199");
    EXPECT_EQ(dialog.Rows().rows.front()->GetInterval(), "4000..4999");
    dialog.EndWithOK();
    EXPECT_EQ(premises->GetInterval(), "5000..5199");
}

// A template whose percentage does not read is taken with a "#" in that key, and the user is told the line of the file that holds
// it, counted as an editor counts it, with the empty lines between the keys.
TEST(DistributionKeys, ATemplateWithAPercentageThatDoesNotReadNamesItsLine)
{
    TestFrame frame;
    TempFolder folder;
    CFordDlg dialog;
    dialog.Create();
    dialog.useKeys = 1;
    const QString path = folder.Path(u"Fordelningsnycklar.mal");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "#VERSION 1\r\n"
        "#Rubrik Lokaler\r\n#Intervall 5000-5199\r\n#VarorProc 60\r\n#F\xF6rs\xE4ljProc 40\r\n#AdminProc \r\n#\xD6vrigtProc \r\n#SLUT\r\n"
        "\r\n"
        "#Rubrik Bilar\r\n#Intervall 5600..5699\r\n#VarorProc 5O\r\n#F\xF6rs\xE4ljProc 50\r\n#AdminProc \r\n#\xD6vrigtProc \r\n#SLUT\r\n"
        "\r\n#FILSLUT\r\n");
    file.close();
    ASSERT_TRUE(dialog.LoadTemplate(path));
    EXPECT_EQ(User().LastText(), "Import av mallfil klar.\n\nRad 12 i Fordelningsnycklar.mal kunde inte läsas.");
    ASSERT_EQ(dialog.Rows().rows.size(), 2u);
    EXPECT_EQ(dialog.GridData().GetCellText(0, goodsPercent), "60%");
    EXPECT_TRUE(dialog.GridData().GetCellText(1, goodsPercent).startsWith(u'#'));
}

// At the dialog's first size a percent with its decimals once showed as "33…", and 33,33 % could not be told from 33,34 %.
TEST(DistributionKeys, ShowAPercentWithDecimalsWholeAtTheDialogsFirstSize)
{
    TestFrame frame;
    CFordDlg dialog;
    dialog.Create();
    dialog.useKeys = 1;
    for (const int column :
         {goodsPercent, sellingPercent, static_cast<int>(KeyColumn::AdministrationPercent), static_cast<int>(KeyColumn::OtherPercent)})
        ASSERT_TRUE(dialog.GridData().SetCellText(0, column, "33,33"));
    dialog.show();
    QCoreApplication::processEvents();
    auto& grid = *dialog.GetItem<CPGrid>(CFordDlg::KeyGrid);
    for (const int column :
         {goodsPercent, sellingPercent, static_cast<int>(KeyColumn::AdministrationPercent), static_cast<int>(KeyColumn::OtherPercent)}) {
        CellStyle shown;
        shown.text = dialog.GridData().GetCellText(0, column);
        ASSERT_EQ(shown.text, "33,33%");
        const int needed = grid.GetControl(CellControl::Edit).MeasureContent(shown, AutoSize).width();
        EXPECT_GE(grid.horizontalHeader()->sectionSize(column), needed) << column << " the percent and the cell's padding";
    }
    // The room comes from the headings, which the standard keys do not fill.
    for (int row = 0; row < static_cast<int>(dialog.Rows().rows.size()); ++row) {
        CellStyle heading;
        heading.text = dialog.GridData().GetCellText(row, 0);
        EXPECT_GE(grid.horizontalHeader()->sectionSize(0), grid.GetControl(CellControl::Edit).MeasureContent(heading, AutoSize).width())
            << heading.text.toStdString();
    }
}

// The columns are laid out when the dialog opens, when the standard keys show "%" alone: a percent typed afterwards, as the user does,
// was cut to "…" however wide it would have fitted.
TEST(DistributionKeys, ShowAPercentTypedIntoTheShownDialogWhole)
{
    TestFrame frame;
    CFordDlg dialog;
    dialog.Create();
    dialog.useKeys = 1;
    dialog.show();
    QCoreApplication::processEvents();
    auto& grid = *dialog.GetItem<CPGrid>(CFordDlg::KeyGrid);
    dialog.GotoCtrl(CFordDlg::KeyGrid);
    const int percents[] = {goodsPercent, sellingPercent, static_cast<int>(KeyColumn::AdministrationPercent),
                            static_cast<int>(KeyColumn::OtherPercent)};
    for (const int column : percents) {
        ASSERT_TRUE(grid.SetCurrentCell(0, column));
        TypeText(u"33,33");
        PressKey(Qt::Key_Tab);
    }
    QCoreApplication::processEvents();
    for (const int column : percents) {
        CellStyle shown;
        shown.text = dialog.GridData().GetCellText(0, column);
        ASSERT_EQ(shown.text, "33,33%");
        const int needed = grid.GetControl(CellControl::Edit).MeasureContent(shown, AutoSize).width();
        EXPECT_GE(grid.horizontalHeader()->sectionSize(column), needed) << column;
    }
}
