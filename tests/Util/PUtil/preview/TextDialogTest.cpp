#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/preview/AbortDlg2.h"
#include "Util/PUtil/preview/MLTextDlg.h"
#include "Util/PUtil/preview/ReportSetup.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "support/ScriptedUser.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

TEST(TextWnd, GivesItsTextWithoutCodes)
{
    const struct {
        QString text, plain;
    } cases[] = {{"@1BRubrik@0B@Rrad", "Rubrik\r\nrad"}, {"a@hb@v12c", "a\tb\tc"}, {"@l1234567x", "x"}, {"a@@b", "ab"}, {"slut@", "slut@"}};
    for (const auto& [text, plain] : cases) {
        CTextWnd window;
        window.SetText(text);
        EXPECT_EQ(window.GetPlainText(), plain) << text;
    }
}

TEST(TextWnd, KeepsItsScrollBarAndScrollsByWholeLines)
{
    CTextWnd window;
    window.SetAlwaysShowScrollBar(true);
    window.resize(300, 200);
    window.show();
    window.SetText("Kort text");
    EXPECT_EQ(window.verticalScrollBar()->maximum(), 1);
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(window.GetScrollOffset(), 0);

    QStringList lines;
    for (int line = 1; line <= 60; ++line)
        lines << QString("Rad %1").arg(line);
    window.SetText(lines.join("@R"));
    const int line = window.GetLineHeight();
    ASSERT_GT(line, 0);
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(window.GetScrollOffset() % line, 0);
    EXPECT_EQ(window.GetScrollOffset(), (window.GetPageHeight() - line) / line * line);
    QTest::keyClick(&window, Qt::Key_End);
    EXPECT_EQ(window.GetScrollOffset() % line, 0);
    QTest::keyClick(&window, Qt::Key_Home);
    EXPECT_EQ(window.GetScrollOffset(), 0);

    // The scroll bar's own page area and thumb.
    QScrollBar* bar = window.verticalScrollBar();
    bar->setSliderPosition(3 * line + line / 2);
    EXPECT_EQ(window.GetScrollOffset(), 3 * line);
    ASSERT_NE(bar->pageStep() % line, 0);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(window.GetScrollOffset(), 3 * line);
    EXPECT_EQ(window.GetScrollOffset() % line, 0);
}

TEST(MLTextDlg, PrintsItsTextAndNothingWhenEmpty)
{
    FakePrintHost host;
    CMLTextDlg dialog(true, 903);
    dialog.SetText("Första raden@RAndra raden");
    const auto pages = PrintedLines(dialog);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains("Första raden"));
    EXPECT_TRUE(pages[0].contains("Andra raden"));

    CMLTextDlg empty(true, 903);
    EXPECT_TRUE(PrintedLines(empty).empty());
    EXPECT_EQ(CMLTextDlg(true, 707).GetHelpId(), 707 + 0x20000);
    EXPECT_EQ(CMLTextDlg(true, 903).GetHelpId(), 0);
}

TEST(ReportSetup, ReadsTheSizeAsTheUserWroteItAndSetsTheFontOnOk)
{
    const struct {
        QString text;
        int size;
    } cases[] = {{"12", 12}, {"12pt", 12}, {"abc", 0}, {"-3", -3}, {"1\u00A0000", 1000}, {" 9 ", 9}};
    for (const auto& [text, size] : cases)
        EXPECT_EQ(CReportSetup::ReadSize(text), size) << text;

    SetReportFont({"Liberation Serif", 11});
    CReportSetup dialog;
    dialog.Create();
    auto* size = dialog.GetItem<CPEditCtrl>(2834);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->GetText(), "11");
    size->SetText("7");
    dialog.EndWithOK();
    EXPECT_EQ(GetReportFont().points, 7);
    SetReportFont({});
}

// The faces offered are the ones that the pages are set in, and the faces that the printouts name: Qt's own list named a family that
// two foundries install as "URW Gothic [urw]", which printed in the stand-in for Arial.
TEST(ReportSetup, OffersTheFacesThatThePagesAreSetIn)
{
    SetReportFont({"Liberation Serif", 11});
    CReportSetup dialog;
    dialog.Create();
    const auto* faces = dialog.GetItem<CPCombo>(2833);
    ASSERT_NE(faces, nullptr);
    QStringList offered;
    for (int index = 0; index < faces->count(); ++index)
        offered << faces->itemText(index);
    EXPECT_EQ(offered, InstalledFontFamilies());
    for (const QString face : {"Arial", "Times New Roman", "Courier New", "Liberation Serif"})
        EXPECT_TRUE(offered.contains(face)) << face;
    dialog.EndDialog(IdCancel);
    SetReportFont({});
}

// The settings keep a size from 6 to 32 points from one run to the next. Any other is refused with what to enter, the dialog staying
// open with the font as it was, where it printed for the rest of the run and was silently 10 points at the next start (and no points
// laid out every printout without a line). The sizes at the ends are accepted and come back from the settings as they were chosen.
TEST(ReportSetup, AcceptsTheSizesThatTheSettingsKeepAndRefusesTheOthers)
{
    for (const QString text : {"abc", "0", "-3", "2", "5", "33", "72"}) {
        SetReportFont({"Liberation Serif", 11});
        CReportSetup dialog;
        dialog.Create();
        dialog.GetItem<CPEditCtrl>(2834)->SetText(text);
        dialog.EndWithOK();
        EXPECT_EQ(User().LastText(), "Ange storleken som ett helt antal punkter, från 6 till 32.") << text;
        EXPECT_NE(dialog.result(), IdOk) << text;
        EXPECT_EQ(GetReportFont().points, 11) << text;
    }
    for (const int points : {6, 32}) {
        CReportSetup dialog;
        dialog.Create();
        dialog.GetItem<CPEditCtrl>(2834)->SetText(QString::number(points));
        dialog.EndWithOK();
        EXPECT_EQ(dialog.result(), IdOk) << points;
        ASSERT_TRUE(WriteReportFont());
        SetReportFont({});
        ReadReportFont();
        EXPECT_EQ(GetReportFont().points, points);
    }
    SetReportFont({});
}

TEST(AbortDlg2, CountsStepsAndShowsThemAtMostOnceAnInterval)
{
    CAbortDlg2 progress({.text = "Läser in SIE-filer. Vänta ..."});
    progress.SetRange(0, 200, 10);
    ASSERT_TRUE(progress.Start(true));
    EXPECT_EQ(progress.SetPos(50), 0);
    EXPECT_EQ(progress.GetLastPercent(), 25);
    progress.OffsetPos(-10);
    EXPECT_EQ(progress.GetPos(), 40);
    EXPECT_FALSE(progress.StepAndPump());
    EXPECT_EQ(progress.GetPos(), 50);

    progress.SetUpdateInterval(60'000);
    progress.StepIt();
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 50); // both wait for the next one that is shown
    EXPECT_EQ(progress.SetStep(5), 10);
}

TEST(AbortDlg2, ShowsTheWholePercentageAndAFullBarForAnEmptyRange)
{
    CAbortDlg2 progress;
    progress.SetRange(0, 300);
    ASSERT_TRUE(progress.Start(true));
    auto* bar = progress.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    progress.SetPos(100);
    EXPECT_EQ(bar->text(), "33%");
    progress.SetPos(101); // still 33 %
    EXPECT_EQ(progress.GetLastPercent(), 33);
    EXPECT_EQ(bar->text(), "33%");

    progress.SetRange(5, 5);
    progress.SetPos(5);
    EXPECT_EQ(bar->text(), "100%");
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_GT(bar->maximum(), 0);
}
