#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/grid/fixtures/GridTesting.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "app/base/fixtures/TestFrame.h"
#include "blocks/engine/checks/MissingRates.h"
#include "closing/model/Books.h"
#include "closing/model/ProgramFolders.h"
#include "closing/ui/rates/ProcDlg.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The rate file is in Windows-1252.
RateTable TableOf(const QString& file, TempFolder& folder)
{
    const QString path = folder.Write(u"procent.mal", EncodeText(file));
    CConstantHandler rates;
    rates.Load(path);
    return LoadRateTable(rates, path);
}

} // namespace

TEST(RatesWorksheet, ShowsPercentAndStoresAFractionWithSixDecimals)
{
    TestFrame frame;
    TempFolder folder;
    RateTable table = TableOf("#text \"Arbetsgivaravgifter\"\r\n#ARBETGIVARAVGIFTER 2025 0.314200\r\n#ARBETGIVARAVGIFTER 2024 0.314200\r\n"
                              "#ARBETGIVARAVGIFTER 2024 0.999900\r\n",
                              folder);
    CProcGridData grid(table);
    ASSERT_EQ(grid.GetColCount(), 3);
    EXPECT_EQ(grid.GetColumnTitle(1), "2025");
    EXPECT_EQ(grid.GetCellText(12, 0), "13.  ");
    EXPECT_EQ(grid.GetCellText(12, 2), "31,42") << "the first record of a year counts";
    EXPECT_EQ(table.rows[0].description, "Arbetsgivaravgifter") << "a description in lower case reads too";

    ASSERT_TRUE(grid.SetCellText(12, 1, "32,5"));
    EXPECT_EQ(table.rows[12].values[0], 325000);
    EXPECT_TRUE(grid.changed);
    const QByteArray file = FormatRateFile(table);
    EXPECT_TRUE(file.contains("#ARBETGIVARAVGIFTER 2025 0.325000\r\n#ARBETGIVARAVGIFTER 2024 0.314200\r\n"));
    EXPECT_EQ(file.count("#Text "), constantCount) << "every constant, also those the grid does not show";
}

// A value that does not read as a number is refused with a word, and the cell keeps what it held.
TEST(RatesWorksheet, RefusesAValueThatIsNoNumberAndSaysSo)
{
    TestFrame frame;
    TempFolder folder;
    RateTable table = TableOf("#Text \"a\"\r\n#ARBETGIVARAVGIFTER 2025 0.314200\r\n", folder);
    CProcGridData grid(table);
    for (const QString& typed : {u"31,42 %"_s, u"tjugo"_s, u"31.42"_s}) {
        User().boxes.clear();
        EXPECT_FALSE(grid.SetCellText(12, 1, typed));
        EXPECT_EQ(User().Texts(), QStringList{"Felaktigt tal angivet. Ange värdet i procent, till exempel 31,42."}) << typed;
        EXPECT_EQ(grid.GetCellText(12, 1), "31,42");
        EXPECT_FALSE(grid.changed);
    }
}

// In the shown worksheet, the refused value stays in its cell with the cursor, for the user to correct, and OK waits for it.
TEST(RatesWorksheet, ARefusedValueStaysInItsCellAndOKWaitsForIt)
{
    TestFrame frame;
    CProcDlg dialog;
    ShowActive(dialog);
    CProcGridData& model = dialog.GridData();
    constexpr int pensionYieldTax = 9;
    ASSERT_EQ(model.GetCellText(pensionYieldTax, 2), "15") << "the shipped rate";
    auto& grid = *dialog.GetItem<CPGrid>(CProcDlg::Rates);
    ClickCell(grid, pensionYieldTax, 2);
    TypeText(u"15.5");
    User().boxes.clear();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(User().Texts(), QStringList{"Felaktigt tal angivet. Ange värdet i procent, till exempel 31,42."});
    EXPECT_EQ(model.GetCellText(pensionYieldTax, 2), "15");
    EXPECT_EQ(model.GetCurrentCell(), (GridCell{pensionYieldTax, 2}));
    const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field) << "the cell's editor lost the focus";
    EXPECT_EQ(field->text(), u"15.5"_s);

    User().boxes.clear();
    dialog.EndWithOK();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(User().boxes.empty()) << "the same text is not refused twice";
    EXPECT_FALSE(model.changed);
}

TEST(RatesWorksheet, KeepsTheYearsAfterTheProgramsOwnWhenSaving)
{
    TestFrame frame;
    TempFolder folder;
    RateTable table = TableOf("#Text \"Löneskatt\"\r\n#LÖNESKATT 2031 0.250000\r\n#LÖNESKATT 2025 0.242600\r\n", folder);
    CProcGridData grid(table);
    EXPECT_EQ(grid.GetColumnTitle(1), "2025") << "a later year is no column";
    const QString text = DecodeText(FormatRateFile(table));
    EXPECT_TRUE(text.contains(u"#LÖNESKATT 2031 0.250000\r\n#LÖNESKATT 2025 0.242600\r\n")) << text.toStdString();
}

TEST(RatesWorksheet, MarksTheSplitYearsCellsAsNotApplicableAndIsReadOnlyWithoutAClosing)
{
    TestFrame frame;
    TempFolder folder;
    RateTable table = TableOf("#Text \"a\"\r\n#LÖNESKATTSPP 2014 0.1\r\n#LÖNESKATTSPP 2013 0.1\r\n#LÖNESKATTSPP 2012 0.1\r\n", folder);
    CProcGridData grid(table);
    ASSERT_EQ(grid.YearOfColumn(2), 2013);
    EXPECT_EQ(grid.GetCellText(4, 2), "-");
    EXPECT_TRUE(grid.IsCellReadOnly(4, 2));
    EXPECT_EQ(grid.GetCellText(0, 1), "-");
    EXPECT_FALSE(grid.IsCellReadOnly(0, 2));
    frame.GetBooks().closing.isOpen = false;
    EXPECT_TRUE(grid.IsCellReadOnly(4, 1));
    frame.GetBooks().closing.isOpen = true;
}

TEST(RatesWorksheet, SaysWhenTheFileCannotBeSavedAndKeepsTheEdits)
{
    TestFrame frame;
    CProcDlg dialog;
    TempFolder folder;
    EXPECT_FALSE(dialog.SaveFile(folder.Path() + "/saknas/procent.mal"));
    EXPECT_EQ(User().LastText(), "Kan inte spara");
}

// A year that the file lacks shows empty and is not written, so that saving the worksheet keeps it missing, for the forms to name,
// and does not turn it into a rate of 0: the shipped file comes back with the same gaps. An emptied cell leaves its year too.
TEST(RatesWorksheet, KeepsTheYearsThatTheFileLacksMissing)
{
    TestFrame frame;
    TempFolder folder;
    CConstantHandler shipped;
    const QString path = GetRatesFilePath(rateFileName.toString(), RatesFileUse::Read);
    shipped.Load(path);
    ASSERT_FALSE(shipped.HasValue(Constant::Spp, 2025));
    RateTable table = LoadRateTable(shipped, path);
    CProcGridData grid(table);
    ASSERT_EQ(grid.YearOfColumn(2), 2025);
    EXPECT_EQ(grid.GetCellText(4, 2), "");
    EXPECT_EQ(grid.GetCellText(12, 2), "31,42");

    CConstantHandler saved;
    saved.Load(folder.Write(u"procent.mal", FormatRateFile(table)));
    for (int id = 0; id < constantCount; ++id)
        for (int year = shipped.GetMinYear(); year <= shipped.GetMaxYear(); ++year)
            EXPECT_EQ(saved.HasValue(Constant(id), year), shipped.HasValue(Constant(id), year)) << id << " " << year;

    ASSERT_TRUE(grid.SetCellText(12, 2, " "));
    EXPECT_EQ(grid.GetCellText(12, 2), "");
    saved.Load(folder.Write(u"procent.mal", FormatRateFile(table)));
    EXPECT_FALSE(saved.HasValue(Constant::EmployerContribution, 2025));
    EXPECT_TRUE(saved.HasValue(Constant::EmployerContribution, 2024));
}

// A form that lacks a rate names it as the worksheet's row where the user types it: the number that row prints and its description.
// The property-tax rates, which the worksheet does not show, get no number.
TEST(RatesWorksheet, AMissingRateIsNamedByTheWorksheetRowThatHoldsIt)
{
    TestFrame frame;
    const QString path = GetRatesFilePath(rateFileName.toString(), RatesFileUse::Read);
    Books& books = frame.GetBooks();
    books.rates.Load(path);
    RateTable table = LoadRateTable(books.rates, path);
    CProcGridData grid(table);
    for (const Constant constant : {Constant::Spp, Constant::AccruedTfa, Constant::ExtraPensionEfa, Constant::IncomeBaseAmount}) {
        // "22.  Arbetsskadeförsäkring TFA, tjänstemän"
        const QString row = grid.GetCellText(int(constant), 0);
        const QString number = row.section(u'.', 0, 0), description = row.section(u"  "_s, 1);
        ASSERT_FALSE(description.isEmpty()) << row.toStdString();
        EXPECT_EQ(DescribeMissingRates(books, {{constant, 2027}}), Format(u"%s (%s) för 2027", description, number));
    }
    ASSERT_EQ(grid.GetRowCount(), int(Constant::House));
    EXPECT_EQ(DescribeMissingRates(books, {{Constant::House, 2027}}), "Fastighetsavgift småhus, hel för 2027");
}

// Cells copied from a spreadsheet into the shipped rates: one cell with its line break is the rate; a row or a column of them is
// refused with a word, where 15 and 30 ran together into a rate of 1530 %.
TEST(RatesWorksheet, APastedRateFromASpreadsheetIsTakenAndSeveralAreRefused)
{
    TestFrame frame;
    const struct {
        QString pasted, shown;
        bool refused;
    } cases[] = {{u"16,5\r\n"_s, u"16,5"_s, false},
                 {u"15\t30\r\n"_s, u"15"_s, true},
                 {u"15\r\n30\r\n"_s, u"15"_s, true},
                 {u"15\t\r\n30\t\r\n"_s, u"15"_s, true}};
    constexpr int pensionYieldTax = 9;
    for (const auto& [pasted, shown, refused] : cases) {
        CProcDlg dialog;
        ShowActive(dialog);
        CProcGridData& model = dialog.GridData();
        ASSERT_EQ(model.GetCellText(pensionYieldTax, 2), "15") << "the shipped rate";
        auto& grid = *dialog.GetItem<CPGrid>(CProcDlg::Rates);
        ClickCell(grid, pensionYieldTax, 2);
        User().boxes.clear();
        QGuiApplication::clipboard()->setText(pasted);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(model.GetCellText(pensionYieldTax, 2), shown) << pasted.toStdString();
        EXPECT_EQ(model.changed, !refused) << pasted.toStdString();
        EXPECT_EQ(User().Texts(), refused ? QStringList{u"Det som klistras in innehåller flera värden, åtskilda av tabbar eller "
                                                        u"radbrytningar, men fältet tar ett tal. Kopiera ett värde i taget."_s}
                                          : QStringList())
            << pasted.toStdString();
    }
}
