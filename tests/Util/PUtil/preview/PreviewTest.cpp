/*
 * Drives the print preview as a user would, from the bare page view up to the selection dialog,
 * the modal dialog, the preview window and the desktop print host. The view tests start from a
 * ShownPreview, act on its boxes or viewport, and read back zoom, page and the recorded drawing.
 * The modal tests that print do so to a FakePrintHost, whose documents are then inspected, while
 * User() supplies answers to message boxes and keeps what they said. That record outlives a single
 * call, so a test clears it before counting or reading where earlier entries could mislead. Page
 * indices are zero-based in the code, but the fields show numbers from one.
 */
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/preview/DesktopPrintHost.h"
#include "Util/PUtil/preview/PreviewCtrl.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/preview/fixtures/PreviewPages.h"
#include "Util/PUtil/print/fixtures/DrawingModule.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/Platform/ProgramModule.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QPrinterInfo>
#include <QTest>
#include <QTimer>

using namespace preview;

namespace {

// Records which pages are drawn.
class CountingPreview : public CPreviewCtrlMeta {
public:
    // Zero-based indices in the order of drawing. Showing and scrolling may already have painted,
    // so a test clears this right before the grab it wants to check.
    std::vector<int> drawn;

protected:
    // The index is noted before the base class paints, so the real drawing code still runs under
    // the test.
    void DrawPage(QPainter& painter, int index, const QRect& playRect) override
    {
        drawn.push_back(index);
        CPreviewCtrlMeta::DrawPage(painter, index, playRect);
    }
};

// The order of the members matters. The job comes first and so is destroyed last, after the view
// that shows its pages, and the page box likewise outlives the view that writes to it. The zoom
// box needs the view as its parent, so it is declared after it, and Qt deletes it together with
// the view.
struct ShownPreview {
    explicit ShownPreview(int pages, QSize size = {600, 500}) : job(NumberedPages(pages))
    {
        zoom->setEditable(true);
        view.SetPageBox(&pageBox);
        view.SetZoomBox(zoom);
        view.resize(size);
        view.show();
        view.SetStorage(&job->GetPages());
        view.FillZoomCombo();
    }

    // The point is in viewport coordinates, the same that PageRect is used with.
    void Click(QPoint at) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at); }
    // Puts the text in the box as if typed and then has the view read it at once, so the tests
    // need no key presses or focus changes.
    void Choose(const QString& text)
    {
        zoom->setEditText(text);
        view.ReadZoomCombo();
    }

    std::unique_ptr<CPrintDocument> job;
    CPEdit pageBox;
    CountingPreview view;
    CPCombo* zoom = new CPCombo(ComboKind::Editable, &view);
};

} // namespace

TEST(PreviewCtrl, ReadsTheZoomBoxAndWritesItBackInItsMode)
{
    ShownPreview preview(3);
    EXPECT_EQ(preview.view.GetZoom(), 100);
    // A zoom of -1 means that the percentage is not compared, since a fitted zoom depends on the
    // size of the view. The start of a name in lower case is enough, as "hel" for the whole page.
    // Text without a number, 0 and 10000 end at 100 percent. The cases share one view, so "xyz"
    // also shows that a fitted mode is left for 100 percent.
    const struct {
        QString text;
        int mode, zoom;
    } cases[] = {{"250%", CPreviewCtrl::Percent, 250}, {"hel", CPreviewCtrl::WholePage, -1}, {"Full bredd", CPreviewCtrl::FullWidth, -1},
                 {"xyz", CPreviewCtrl::Percent, 100},  {"0", CPreviewCtrl::Percent, 100},    {"10000", CPreviewCtrl::Percent, 100}};
    for (const auto& [text, mode, zoom] : cases) {
        preview.Choose(text);
        EXPECT_EQ(preview.view.GetZoomMode(), mode) << text;
        if (zoom > 0) {
            EXPECT_EQ(preview.view.GetZoom(), zoom) << text;
        }
        // What the box shows reads back as the same zoom.
        const int before = preview.view.GetZoom();
        preview.Choose(preview.zoom->GetText());
        EXPECT_EQ(preview.view.GetZoom(), before) << text;
        EXPECT_EQ(preview.view.GetZoomMode(), mode) << text;
    }
}

TEST(PreviewCtrl, FitsAWholePageAgainWhenResizedButKeepsAPercent)
{
    ShownPreview preview(2, {400, 500});
    // Fitting uses the viewport as it is after the choice, which is why its size is read below and
    // not taken from the constructor.
    preview.Choose("Hel sida");
    const int fitted = preview.view.GetZoom();
    const QSize page = preview.view.GetMaxPageSize(false);
    // The smaller of the two ratios, in percent and truncated, less one.
    const QSize client = preview.view.viewport()->size();
    // For example, a client of 400 by 500 and a page of 800 by 1120 give 50 and 44, so the zoom
    // would be 43. The division must truncate before the one is taken off.
    EXPECT_EQ(fitted, std::min(client.width() * 100 / page.width(), client.height() * 100 / page.height()) - 1);
    preview.view.resize(800, 1000);
    EXPECT_GT(preview.view.GetZoom(), fitted);

    // A percentage is the user's own choice, so a new size must leave it alone, unlike the fitted
    // zoom above.
    preview.Choose("75%");
    preview.view.resize(500, 600);
    EXPECT_EQ(preview.view.GetZoom(), 75);
}

TEST(PreviewCtrl, ClicksOnAPageCycleFullWidthHundredAndWholePage)
{
    ShownPreview preview(2);
    // Starts at a zoom outside the cycle: the first click must still lead to the full width.
    preview.Choose("50%");
    std::vector<int> modes;
    for (int click = 0; click < 4; ++click) {
        // The rectangle is asked for anew before each click, because the previous click changed
        // the zoom and with it the place of the page.
        preview.Click(preview.view.PageRect(preview.view.GetCurrentPage()).center());
        // Percent mode is noted as its zoom and a fitted mode as its own value, so one list can
        // tell 100 percent from the two fits. The fourth click shows that the cycle starts over.
        modes.push_back(preview.view.GetZoomMode() == CPreviewCtrl::Percent ? preview.view.GetZoom() : preview.view.GetZoomMode());
    }
    EXPECT_EQ(modes, (std::vector<int>{CPreviewCtrl::FullWidth, 100, CPreviewCtrl::WholePage, CPreviewCtrl::FullWidth}));
}

TEST(PreviewCtrl, DrawsOnlyThePagesInViewAndShowsTheirNumbers)
{
    ShownPreview preview(40);
    preview.Choose("50%");
    preview.view.GoToPage(20);
    preview.view.drawn.clear();
    // Grabbing paints the viewport at once, without waiting for the event loop.
    preview.view.viewport()->grab();
    ASSERT_FALSE(preview.view.drawn.empty());
    EXPECT_EQ(preview.view.drawn.front(), 20);
    // At 50 percent a page is about 560 pixels high, more than the 500 of the view. Page 20 is at
    // the top, and at most the start of the next one may be drawn below it.
    EXPECT_LE(preview.view.drawn.size(), 2u);
    EXPECT_EQ(preview.pageBox.GetText(), "21");
    EXPECT_EQ(preview.view.GetCurrentPage(), 20);
    // An index past the end goes to the last page: 99 of 40 pages becomes index 39, shown as 40.
    preview.view.GoToPage(99);
    EXPECT_EQ(preview.view.GetCurrentPage(), 39);
    EXPECT_EQ(preview.pageBox.GetText(), "40");

    // At 10 % a page is 112 pixels high with a gap of 2, so 500 pixels show five pages.
    preview.Choose("10%");
    preview.view.GoToPage(0);
    preview.view.drawn.clear();
    preview.view.viewport()->grab();
    // Page tops are 114 pixels apart, so the fifth page starts near 456 and is partly seen, while
    // a sixth would start near 570, below the view. It still counts in the range that the page box
    // shows.
    EXPECT_EQ(preview.view.drawn, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(preview.pageBox.GetText(), "1-5");
}

TEST(PreviewCtrl, DrawsNothingWithoutPages)
{
    // No pages and no boxes are attached, so painting has to manage without them. The current page
    // is then -1, which is no valid index.
    CountingPreview view;
    view.resize(300, 300);
    view.show();
    view.viewport()->grab();
    EXPECT_TRUE(view.drawn.empty());
    EXPECT_EQ(view.GetCurrentPage(), -1);
}

TEST(PreviewCtrl, TurnsTheWheelOnlyWithoutCtrlOrShift)
{
    ShownPreview preview(5);
    const auto wheel = [&](Qt::KeyboardModifiers keys) {
        // An angle of -120 is one notch towards the user, which scrolls down.
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), {}, QPoint(0, -120), Qt::NoButton, keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.view.viewport(), &event);
        return preview.view.ScrollPosition().y();
    };
    EXPECT_EQ(wheel(Qt::ControlModifier), 0);
    EXPECT_EQ(wheel(Qt::ShiftModifier), 0);
    // The plain turn comes last, since it moves the view away from the 0 that the two others are
    // compared with.
    EXPECT_GT(wheel(Qt::NoModifier), 0);
}

TEST(PrintSelection, StepsAPageRangeThatStaysWhole)
{
    // Stepping one end past the other takes the other along: 5 to 5 with the last page stepped
    // down becomes 4 to 4. Steps stop at 1 and at 9999. An empty field steps to 1; stepping an
    // empty last page also fills in the first, but stepping the first leaves an empty last page
    // empty. A step of 0 changes nothing.
    const struct {
        PageEdit stepped;
        QString first, last;
        int step;
        QString newFirst, newLast;
    } cases[] = {
        {PageEdit::Last, "5", "5", -1, "4", "4"},  {PageEdit::First, "5", "5", 1, "6", "6"}, {PageEdit::First, "9999", "", 1, "9999", ""},
        {PageEdit::First, "1", "3", -1, "1", "3"}, {PageEdit::First, "", "", 1, "1", ""},    {PageEdit::Last, "", "", 1, "1", "1"},
        {PageEdit::Last, "2", "7", 0, "2", "7"},
    };
    for (const auto& [stepped, first, last, step, newFirst, newLast] : cases) {
        CPEdit from, to;
        from.SetTextValue(first);
        to.SetTextValue(last);
        StepPageRange(stepped, from, to, step);
        EXPECT_EQ(from.GetText(), newFirst) << first << " " << last << " " << step;
        EXPECT_EQ(to.GetText(), newLast) << first << " " << last << " " << step;
    }
}

TEST(PrintSelection, TurnsItsFieldsIntoASelection)
{
    CPrintSelectionDlg dialog;
    // The page is given as the user sees it, from one, and before Create. Choosing the current
    // page below therefore gives index 4.
    dialog.SetCurrentPage(5);
    dialog.Create();
    auto* first = dialog.GetItem<CPEdit>(FirstPage);
    auto* last = dialog.GetItem<CPEdit>(LastPage);
    auto* copies = dialog.GetItem<CPEdit>(Copies);
    auto* range = dialog.GetItem<CPRadio>(All);

    CPageSelection all = dialog.GetSelection();
    EXPECT_EQ(all.first, 0);
    // Choosing all leaves the end open with INT_MAX, so the dialog need not know how many pages
    // there are.
    EXPECT_EQ(all.last, INT_MAX);
    EXPECT_EQ(all.copies, 1);

    range->Select(CurrentPage);
    EXPECT_EQ(dialog.GetSelection().first, 4);
    EXPECT_EQ(dialog.GetSelection().last, 4);

    // Typing a page chooses the range; clearing both chooses all again.
    first->SetText("3");
    dialog.OnCtrlChanged(FirstPage);
    EXPECT_TRUE(range->IsSelected(Pages));
    last->SetText("8");
    // The fields are read when the selection is asked for, so the 8 counts although no change was
    // reported for it. Pages 3 to 8 become the indices 2 to 7.
    EXPECT_EQ(dialog.GetSelection().first, 2);
    EXPECT_EQ(dialog.GetSelection().last, 7);
    first->SetText("");
    last->SetText("");
    dialog.OnCtrlChanged(LastPage);
    EXPECT_TRUE(range->IsSelected(All));

    // Copies are kept within 1 to 20 when the field is left: 25 becomes 20, while 0 and an empty
    // field become 1.
    for (const auto& [typed, kept] : {std::pair{"25", "20"}, {"0", "1"}, {"", "1"}, {"7", "7"}}) {
        copies->SetText(typed);
        dialog.OnCtrlCommitted(Copies);
        EXPECT_EQ(copies->GetText(), kept) << typed;
    }

    auto* parity = dialog.GetItem<CPCombo>(Parity);
    // Index 1 sets the odd flag alone and index 2 the even flag alone, so the two never hold
    // together here.
    parity->setCurrentIndex(1);
    EXPECT_TRUE(dialog.GetSelection().oddPages);
    EXPECT_FALSE(dialog.GetSelection().evenPages);
    parity->setCurrentIndex(2);
    EXPECT_FALSE(dialog.GetSelection().oddPages);
    EXPECT_TRUE(dialog.GetSelection().evenPages);
}

TEST(ModalPreview, AsksBeforePrintingMoreThanAHundredPages)
{
    FakePrintHost host;
    const auto print = [&](int pages, QStringView answer) {
        CModalPreviewDlg dialog(NumberedPages(pages), 0, 10000, 3);
        dialog.Create();
        // The answer is lined up before the command, because the box opens and must be answered
        // while OnCommand is still running.
        User().Answer(answer);
        dialog.OnCommand(Print);
        const QStringList texts = User().Texts();
        User().boxes.clear();
        return texts;
    };
    // A hundred pages is the most that goes through without a question, so the one text here is
    // the closing message.
    EXPECT_EQ(print(100, u"Stäng"), QStringList{"Utskriften är klar.\n100 sidor har skickats till skrivaren"});
    ASSERT_EQ(host.documents.size(), 1u);
    // One copy of every page, whatever the creator asked.
    EXPECT_EQ(host.documents[0].sides.size(), 100u);

    // Emptied so that the check below speaks of the 101 pages alone.
    host.documents.clear();
    EXPECT_EQ(print(101, u"Avbryt"), QStringList{"Utskriften innehåller 101 sidor. Vill du fortsätta?"});
    EXPECT_TRUE(host.documents.empty());
}

TEST(ModalPreview, PrintsASelectionAtFullScaleAndLeavesNoScaleBehind)
{
    FakePrintHost host;
    CModalPreviewDlg dialog(NumberedPages(6), 0, 10000, 2);
    dialog.Create();
    CPrintSelectionDlg selection(&dialog);
    // RunSelection waits in the dialog's own event loop. The timer fires there, fills in the
    // fields and ends the dialog; without it the test would never return.
    QTimer::singleShot(0, &selection, [&] {
        selection.GetItem<CPRadio>(All)->Select(Pages);
        selection.GetItem<CPEdit>(FirstPage)->SetText("2");
        selection.GetItem<CPEdit>(LastPage)->SetText("3");
        selection.EndDialog(IdOk);
    });
    User().Answer(u"Stäng");
    EXPECT_TRUE(dialog.RunSelection(selection));
    // Each copy is a document of its own, holding the two chosen pages.
    ASSERT_EQ(host.documents.size(), 2u); // the preview's two copies
    ASSERT_EQ(host.documents[0].sides.size(), 2u);
    EXPECT_TRUE(host.documents[0].sides[0].contains("Sida 2")) << host.documents[0].sides[0].join(u'/');
    EXPECT_TRUE(host.documents[0].sides[1].contains("Sida 3"));
    for (const auto& document : host.documents) {
        // The zoom of the preview must not reach the paper, so every recorded scale has to be 100
        // by 100, in the second copy too.
        for (const PageScale scale : document.scales)
            EXPECT_EQ(scale, (PageScale{100, 100}));
    }
    EXPECT_EQ(CModalPreviewDlg::OpeningWidth(1024), 800);
    EXPECT_EQ(CModalPreviewDlg::OpeningWidth(1152), 900);
    EXPECT_EQ(CModalPreviewDlg::OpeningWidth(1280), 1200);
}

TEST(PreviewWindow, OffersOnlyTheMovesThatLeadSomewhere)
{
    // The count is shared by all preview windows, so the test compares with the count before and
    // not with zero.
    const int before = CPreviewMDI::GetOpenCount();
    auto* window = new CPreviewMDI(NumberedPages(3), false);
    EXPECT_EQ(CPreviewMDI::GetOpenCount(), before + 1);
    EXPECT_FALSE(window->IsCommandEnabled(CPreviewMDI::First));
    EXPECT_FALSE(window->IsCommandEnabled(CPreviewMDI::Previous));
    EXPECT_TRUE(window->IsCommandEnabled(CPreviewMDI::Next));
    window->activateWindow();
    // Key presses reach the window's shortcuts only while it is active, so the test waits for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->GetPreview(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(window->GetPreview()->GetView()->GetCurrentPage(), 1);
    window->RunCommand(CPreviewMDI::Last);
    EXPECT_EQ(window->GetPreview()->GetView()->GetCurrentPage(), 2);
    EXPECT_FALSE(window->IsCommandEnabled(CPreviewMDI::Next));
    EXPECT_FALSE(window->IsCommandEnabled(CPreviewMDI::Last));
    EXPECT_TRUE(window->IsCommandEnabled(CPreviewMDI::First));

    // Escape closes the window through its dialog.
    QTest::keyClick(window->GetPreview(), Qt::Key_Escape);
    EXPECT_EQ(window->GetDialog(), nullptr);
    // Closing ended the dialog but left the window object, which the test created and still has to
    // delete.
    delete window;
    EXPECT_EQ(CPreviewMDI::GetOpenCount(), before);
}

// As the print centre's "Spara PDF...": with a name of the time, which the file dialog can save under at once.
TEST(ModalPreview, ProposesAFileNameForThePdfFile)
{
    CModalPreviewDlg dialog(NumberedPages(2), 0, 10000, 1);
    dialog.Create();
    dialog.show();
    User().fileRequests.clear();
    // Clicks the real button of a shown dialog, so the path from button to file request is covered
    // as well. The expected name is a constant, so the clock must stand still for the test. Dots
    // part the hours, minutes and seconds, as a colon is not allowed in file names on every
    // platform.
    QTest::mouseClick(dialog.GetDlgItem(Pdf), Qt::LeftButton);
    ASSERT_EQ(User().fileRequests.size(), 1u);
    EXPECT_EQ(User().fileRequests[0].title, "Utskrift till PDF-fil");
    EXPECT_EQ(User().fileRequests[0].fileName, "Utskrift 2026-03-16 10.00.00.pdf");
}

TEST(ModalPreview, TellsOfAFailedPrintAndStaysOpen)
{
    FakePrintHost host;
    // Without a printer the print cannot start, which is the failure wanted here.
    host.printer.reset();
    CModalPreviewDlg dialog(NumberedPages(2), 0, 10000, 1);
    dialog.Create();
    dialog.show();
    dialog.OnCommand(Print);
    EXPECT_EQ(User().LastText(), "Utskriften misslyckades");
    EXPECT_TRUE(dialog.isVisible());
}

// The previews of the closing's printouts once stopped at page 10 000 without a word.
TEST(ModalPreview, ShowsEveryPageOfAJobLaidOutForIt)
{
    QString count;
    // Set up before the call below, which does not return while its dialog is open. The count has
    // to be read before the dialog is closed.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CModalPreviewDlg*>(QApplication::activeModalWidget())) {
            count = dialog->GetItemText(PageCount);
            dialog->close();
        }
    });
    // One page more than the 10000 that the other tests give the dialog, and not laid out
    // beforehand.
    PreviewEveryPage(NumberedPages(10'001, LaidOut::No));
    EXPECT_EQ(count, " av 10001");
}

TEST(Preview, ShowsItsPagesAtOnceAndThePageCount)
{
    CModalPreviewDlg dialog(NumberedPages(4), 0, 10000, 1);
    dialog.Create();
    EXPECT_EQ(dialog.GetItemText(PageCount), " av 4");
    EXPECT_EQ(dialog.GetItemText(Page), "1");
    EXPECT_EQ(dialog.GetItemText(Zoom), "100%");
    // A page number typed in the field is shown when the field is left.
    auto* page = dialog.GetItem<CPEdit>(Page);
    page->SetText("3");
    dialog.OnCtrlChanged(Page);
    dialog.OnCtrlCommitted(Page);
    EXPECT_EQ(dialog.GetView()->GetCurrentPage(), 2);
    // Its spin strip turns the pages.
    EXPECT_TRUE(dialog.OnCtrlStep(Page, 1));
    EXPECT_EQ(dialog.GetView()->GetCurrentPage(), 3);
    EXPECT_EQ(dialog.GetItemText(Page), "4");

    // A focused button passes the scrolling keys on to the pages.
    dialog.GetView()->GoToPage(0);
    QWidget* close = dialog.GetDlgItem(IdCancel);
    const int top = dialog.GetView()->ScrollPosition().y();
    QTest::keyClick(close, Qt::Key_PageDown);
    EXPECT_GT(dialog.GetView()->ScrollPosition().y(), top);
}

TEST(DesktopPrintHost, OpensPreviewWindowsAndNeedsNoPrinter)
{
    CDesktopPrintHost host;
    SetPrintHost(&host);
    const int before = CPreviewMDI::GetOpenCount();
    // A job without pages opens no window, so the count stays as it was.
    host.ShowPreview(NumberedPages(0), PreviewKind::Window);
    EXPECT_EQ(CPreviewMDI::GetOpenCount(), before);
    host.ShowPreview(NumberedPages(2), PreviewKind::Window);
    host.ShowPreview(NumberedPages(1), PreviewKind::Window);
    EXPECT_EQ(CPreviewMDI::GetOpenCount(), before + 2);
    // Deleting a window also deletes the popups of its lists, which are windows too.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows << window;
    // A popup deleted with its window leaves a null pointer in the list. The cast of null gives
    // null, so the loop passes over it.
    for (const QPointer<QWidget>& window : windows) {
        if (dynamic_cast<CPreviewMDI*>(window.data()))
            delete window.data();
    }
    EXPECT_EQ(CPreviewMDI::GetOpenCount(), before);

    // The result depends on the machine, so this part runs only where no printer is installed.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_FALSE(host.DefaultPrinter());
        auto job = NumberedPages(1);
        for (const PrintDialog dialog : {PrintDialog::Hidden, PrintDialog::Shown}) {
            User().boxes.clear();
            job->printDialog = dialog;
            EXPECT_FALSE(job->PrintRecordedPages());
            EXPECT_EQ(User().LastText(), "Hittar ej uppgifter om aktuell skrivare.");
        }
    }
    // The host is a local object and must be taken out before it goes out of scope, or later
    // printing would use a dangling pointer.
    SetPrintHost(nullptr);
}

// The printers are reached through a module beside the program. Without it nothing is printed, and the user learns why: each time a
// printer is chosen, and once a run where only the default printer is looked up.
TEST(DesktopPrintHost, PrintsNothingWithoutItsModuleAndSaysWhy)
{
    const TempFolder folder;
    CDesktopPrintHost host;
    SetPrintHost(&host);
    // Declared after the host and the folder, so it runs before either is destroyed, however the
    // test is left.
    const auto restore = qScopeGuard([] {
        SetProgramModuleFolder({});
        SetPrintHost(nullptr);
    });
    SetProgramModuleFolder(ModuleFolderWithPageDrawing(folder.Path(u"tom")));
    const QString why = "Utskrift på skrivare går inte att använda: programdelen libvallkorprinter.so saknas eller kan inte läsas in. "
                        "Installera om programmet.";
    auto job = NumberedPages(1);
    job->printDialog = PrintDialog::Shown;
    EXPECT_FALSE(job->PrintRecordedPages());
    EXPECT_EQ(User().LastText(), why);
    EXPECT_FALSE(host.StartDocument(QStringLiteral("Utskrift"), {}));
    EXPECT_EQ(User().boxes.size(), 2);
    // Two lookups in a row add a single box, from 2 to 3, whereas the two attempts to print above
    // gave one each.
    EXPECT_FALSE(host.DefaultPrinter());
    EXPECT_FALSE(GetPrinterNames());
    EXPECT_EQ(User().boxes.size(), 3);
    EXPECT_EQ(User().LastText(), why);
}
