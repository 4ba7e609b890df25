/*
 * Drives pages inside a frame: opening, leaving, refreshing and closing them, sending them
 * commands, and stepping between them and between records. A test frame registers the pages and
 * opens them in view windows. Leaving a page goes through its errors and its save result, and can
 * raise a question that User() answers from a queue filled beforehand. RecordView and Pane are
 * small concrete versions of the record view and the navigation tree. The last tests give
 * HeaderBand fixed widths and measure how its buttons, search field and title banner share the
 * room.
 */
#include "SamplePages.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "app/base/NavigateDlg.h"
#include "app/base/views/DialogView2.h"
#include "app/base/views/HeaderBand.h"
#include "app/base/views/PMDIChildWnd.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(PageView, KeepsItsPageForTheSamePathAndTitlesItsWindow)
{
    FrameWithPages frame;
    // The 7 marks this page object. Opening the same path again must return the same object, as a
    // newly built page would not carry the mark.
    frame.Open<PlainPage>(Page::BasicData).created = 7;
    EXPECT_EQ(frame.Open<PlainPage>(Page::BasicData).created, 7);
    EXPECT_EQ(frame.GetActiveChildWindow()->windowTitle(), "Start - Grunduppgifter");
    EXPECT_TRUE(frame.GetActiveChildWindow()->isMaximized());
    EXPECT_EQ(CtrlIdOf(*QApplication::focusWidget()), PlainPage::Name);

    // Opening a page that cannot be shown still succeeds, and a page with a title saying so takes
    // its place.
    EXPECT_TRUE(frame.GetActiveDialogView()->OpenPath(PathOfPage(Page::ReportBasicData)));
    EXPECT_EQ(frame.GetActiveDialogView()->GetPage()->GetPageTitle(), "Sidan är inte tillgänglig");
}

TEST(PageView, IsLeftOnlyWhenTheUserAcceptsItsErrors)
{
    for (const int target : {Page::Accounts, Page::AccountSummary}) {
        FrameWithPages frame;
        frame.Open<PlainPage>(Page::BasicData).error = "Ort saknas.";
        // The answer is queued first because the question comes up inside NavigateToPage, which
        // does not return until it is answered.
        User().Answer(u"Avbryt");
        EXPECT_FALSE(frame.NavigateToPage(target));
        EXPECT_EQ(User().LastText(), "Ort saknas.");
        EXPECT_EQ(frame.ShownPage(), Page::BasicData);
        // Staying also puts the keyboard in the field that the error is about, not just back on
        // the page.
        EXPECT_EQ(CtrlIdOf(*QApplication::focusWidget()), PlainPage::Town);

        // The error is still there, so the same question comes again and this time the answer lets
        // the page go.
        User().Answer(u"Fortsätt ändå");
        EXPECT_TRUE(frame.NavigateToPage(target));
        EXPECT_EQ(frame.ShownPage(), target);
    }
    EXPECT_EQ(User().unexpectedBoxes, 0);
}

TEST(PageView, ComesBackWhenAnotherWindowIsActivatedAndItCannotBeSaved)
{
    FrameWithPages frame;
    frame.Open(Page::AccountSummary);
    auto& page = frame.Open<PlainPage>(Page::BasicData);
    page.error = "Ort saknas.";
    page.saveResult = SaveResult::Failed;
    // Cancelling brings the first page back, while continuing leaves the other window in front
    // even though the save fails.
    for (const auto& [answer, shown] : {std::pair(u"Avbryt", Page::BasicData), std::pair(u"Fortsätt ändå", Page::AccountSummary)}) {
        User().Answer(answer);
        frame.window.setActiveSubWindow(frame.pages.GetView(PageView::Closing)->GetParentFrame());
        // The pending events are run before the check, so that a return to the first page has been
        // carried out.
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.ShownPage(), shown);
    }
    // One box for each activation: coming back to the page must not ask a second time.
    EXPECT_EQ(User().boxes.size(), 2U);
}

TEST(PageView, ClosingStopsAtThePageThatStays)
{
    FrameWithPages frame;
    frame.Open(Page::AccountSummary);
    // The pointer turns null when the page is deleted, which is how the test sees below that
    // closing really destroys it.
    const QPointer page = &frame.Open<PlainPage>(Page::BasicData);
    // Stay stops the closing without a message, and the window of the other page is kept too,
    // although that page made no objection.
    page->saveResult = SaveResult::Stay;
    EXPECT_FALSE(frame.CloseClosingWindows());
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_TRUE(frame.pages.GetView(PageView::Closing));

    page->saveResult = SaveResult::Saved;
    EXPECT_TRUE(frame.CloseClosingWindows());
    EXPECT_FALSE(page) << "it must be gone before the closing is reset";
    // No page is shown any more, which ShownPage tells with -1, and a page can be opened anew
    // afterwards.
    EXPECT_EQ(frame.ShownPage(), -1);
    frame.Open(Page::BasicData);
    EXPECT_EQ(frame.ShownPage(), Page::BasicData);
}

TEST(PageView, RefreshesEachPageOnceAndSurvivesEscape)
{
    FrameWithPages frame;
    const auto& behind = frame.Open<PlainPage>(Page::AccountSummary);
    const auto& page = frame.Open<PlainPage>(Page::BasicData);
    // The page behind is refreshed as well as the one in front, and one notice gives each of them
    // a single refresh.
    emit frame.GetBooks().notices.BalancesChanged();
    EXPECT_EQ(std::pair(behind.refreshes, page.refreshes), std::pair(1, 1));
    // Escape, which closes a dialog, must leave a page in its view, and the F1 after it still asks
    // for that page's help.
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_F1);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(User().helpContexts, std::vector{0x20000 + 116});
}

TEST(PageView, HandsTheSearchedNumberToItsPage)
{
    FrameWithPages frame;
    const auto& page = frame.Open<PlainPage>(Page::BasicData);
    // The field belongs to the view around the page, so it is looked up there and not among the
    // page's own items.
    auto* field = qobject_cast<QLineEdit*>(FindCtrl(*page.GetHostView(), SearchFieldId));
    field->setFocus();
    TypeText(u"1930 Bank");
    PressKey(Qt::Key_Return);
    // The number is taken from the start of the text, 1930 out of "1930 Bank". The field is then
    // emptied and the keyboard goes back into the page.
    EXPECT_EQ(page.sought, 1930);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(page.isAncestorOf(QApplication::focusWidget()));
}

TEST(Commands, ReachTheActivePageBeforeTheFrame)
{
    FrameWithPages frame;
    int ofFrame = 0;
    frame.commands.Add(Cmd::New, [&] { ++ofFrame; });
    // With no page open the frame's own handler runs, and a command that nobody handles is
    // disabled.
    EXPECT_TRUE(frame.RunCommand(Cmd::New));
    EXPECT_FALSE(frame.GetCommandState(Cmd::Backup).enabled);

    auto& page = frame.Open<PlainPage>(Page::BasicData);
    auto* button = qobject_cast<QPushButton*>(FindCtrl(*page.GetHostView(), Cmd::New));
    // The direct call, the button and Ctrl+N each reach the page, which makes three, while the
    // frame's count stays at the 1 from before the page was opened.
    frame.RunCommand(Cmd::New);
    button->click();
    PressKey(Qt::Key_N, Qt::ControlModifier);
    // A page that handles a command but does not allow it stops it there: the call fails and the
    // frame's handler does not step in.
    page.mayCreate = false;
    EXPECT_FALSE(frame.RunCommand(Cmd::New));
    EXPECT_EQ(std::pair(ofFrame, page.created), std::pair(1, 3));
    // The button takes its new state when the view updates its commands, so this call has to come
    // before the check.
    page.GetHostView()->UpdateCommandStates();
    EXPECT_FALSE(button->isEnabled());
}

TEST(Commands, RequestsCarryAnAnswerBack)
{
    CommandTable commands;
    int account = 1930;
    // Without a handler the request fails and leaves the number alone. The handler added next
    // works on the caller's own variable and makes 1930 into 1931.
    EXPECT_FALSE(commands.Request(Cmd::ChooseAccount, account));
    commands.AddRequest<int>(Cmd::ChooseAccount, [](int& number) { return ++number > 0; });
    EXPECT_TRUE(commands.Request(Cmd::ChooseAccount, account));
    EXPECT_EQ(account, 1931);
}

TEST(ClosingPage, AsksBeforeTheFirstChangeOfALockedClosing)
{
    FrameWithPages frame;
    auto& page = frame.Open<NamePage<CVallkorBaseDialog>>(Page::Accounts);
    frame.GetBooks().closing.closingLocked = 1;
    // The a is refused with the first answer and never reaches the field. The b is let in by the
    // second, which also unlocks the closing, so the c is typed without a question and two boxes
    // remain the total.
    User().Answer(u"Nej").Answer(u"Ja");
    TypeText(u"abc");
    EXPECT_EQ(page.GetItemText(PlainPage::Name), "bc");
    EXPECT_EQ(User().boxes.size(), 2U);
    EXPECT_FALSE(page.IsLocked());
}

namespace {

// Three records without data, where undoing and moving succeed every time and the outcome of
// saving is chosen by the test. That leaves the question about the changed record as the thing
// under test.
struct RecordView : CDataDialogView {
    RecordView() : CDataDialogView(PageView::Start) { hasRecordList = true; }
    int GetRecordCount() const override { return 3; }
    bool SaveRecord() override { return saves; }
    bool UndoRecord(UndoCause) override { return true; }
    bool MoveToRecord(int, int) override { return true; }
    bool ApplyListMode() override { return true; }

    bool saves = true;
};

// A tree of one group with two pages. The group cannot be selected itself, and the pages are
// stepped through in the order they are added here.
struct Pane : CNavigateDlg {
    Pane()
    {
        CPTreeNode* group = AddPageNode(nullptr, "Start", Page::StartGroup, PageView::Start, {.selectable = false});
        AddPageNode(group, "Grunduppgifter", Page::BasicData, PageView::Start, {});
        AddPageNode(group, "Konton", Page::Accounts, PageView::Start, {});
    }
    int GetDefaultPageViewId() const override { return PageView::Start; }
    bool OpenNodePage(CPTreeNode& node, const CNavigatePath& path) override
    {
        // The view is opened first, since GetNodeView needs it to be there, and the path is not
        // tried if that fails.
        return Frame().pages.OpenPageView(GetPageViewId(&node)) && GetNodeView(path)->OpenPath(path);
    }
};

} // namespace

TEST(RecordView, AsksBeforeAChangedRecordIsLeft)
{
    FrameWithPages frame;
    // The view type must be registered before the page is opened. If another type were created,
    // the cast to a reference below would throw.
    frame.pages.Register<RecordView>(PageView::Start);
    auto& view = dynamic_cast<RecordView&>(*frame.Open(Page::BasicData).GetHostView());
    EXPECT_FALSE(frame.GetCommandState(Cmd::Previous).enabled);
    // The rows build on one another. Cancelling, and then a save that fails, both stay at record
    // 0. A save that works moves on to 1, and undoing moves to 2 even though saving would fail.
    const struct {
        QStringView answer;
        bool saves;
        int record;
    } cases[] = {{u"Avbryt", true, 0}, {u"Ja", false, 0}, {u"Ja", true, 1}, {u"Nej, ångra ändringarna", false, 2}};
    for (const auto& [answer, saves, record] : cases) {
        TypeText(u"x");
        // A changed record cannot be deleted, whichever row made the change.
        EXPECT_FALSE(frame.GetCommandState(Cmd::Delete).enabled);
        view.saves = saves;
        User().Answer(answer);
        frame.RunCommand(Cmd::Next);
        EXPECT_EQ(view.GetCurrentRecordIndex(), record);
    }
    // Index 2 is the last of the three records, so there is nowhere further to go.
    EXPECT_FALSE(frame.GetCommandState(Cmd::Next).enabled);

    // A new record that nothing has been typed into may be left at once, so the boxes stay at the
    // four from the rows above.
    view.SetRecordState(RecordFlag::New);
    EXPECT_FALSE(frame.GetCommandState(Cmd::First).enabled);
    EXPECT_TRUE(view.CanLeaveRecord());
    EXPECT_EQ(User().boxes.size(), 4U) << "an untouched new record goes unasked";
}

TEST(NavigateDlg, StepsThroughThePagesAndReturnsToOneThatStays)
{
    FrameWithPages frame;
    Pane pane;
    frame.pane = &pane;
    ShowActive(frame.window);
    // The path ends at the group, which cannot be selected, so its first page is opened in its
    // place.
    EXPECT_TRUE(pane.SelectPath({Page::StartGroup}, PathUse::Open));
    EXPECT_EQ(frame.ShownPage(), Page::BasicData);
    EXPECT_FALSE(frame.GetCommandState(Cmd::PreviousPage).enabled);

    auto& page = frame.Open<PlainPage>(Page::BasicData);
    page.saveResult = SaveResult::Stay;
    // The page refuses to be left, so the selection in the tree has to return to it instead of
    // standing on a page that was never shown.
    frame.RunCommand(Cmd::NextPage);
    EXPECT_EQ(pane.tree.GetCurrentNode()->id, Page::BasicData);

    page.saveResult = SaveResult::Saved;
    frame.RunCommand(Cmd::NextPage);
    EXPECT_EQ(frame.ShownPage(), Page::Accounts);
    EXPECT_FALSE(frame.GetCommandState(Cmd::NextPage).enabled);

    // The given list replaces the pages of the group. Konton was the second page and is now the
    // first, and it stays selected throughout.
    pane.AddPathNode({Page::StartGroup}, {{"Konton", Page::Accounts}});
    EXPECT_EQ(pane.tree.GetCurrentNode()->id, Page::Accounts);
    EXPECT_TRUE(pane.IsAtFirstPage());
    // The frame holds a plain pointer, and the pane is destroyed before the frame because it was
    // declared after it.
    frame.pane = nullptr;
}

// A page whose Enter button is the usual default, as the closing check's "Gå till".
struct PageWithEnterButton : PlainPage {
    void Build() override
    {
        using namespace ui;
        SetTemplate(116, u"Grunduppgifter");
        SetLayout(Column{Form{{u"Na&mn:", Edit(Name, name)}}, Buttons{Default(Go, u"&Gå till")}});
    }
    static constexpr int Go = 200;
};

// The page buttons lie outside every page, where Enter never reaches them: however the keyboard passes over them, they never take the
// look of the button that Enter presses, also when the page whose button had it goes while one of them has the keyboard.
TEST(PageView, ItsPageButtonsNeverLookLikeTheEnterButton)
{
    // Both pages are registered for the same view, so the reference to the view taken below still
    // holds after the second page is opened.
    TestFrame frame;
    frame.pages.AddPage<PageWithEnterButton>(Page::BasicData, PageView::Start);
    frame.pages.AddPage<PageWithEnterButton>(Page::Accounts, PageView::Start);
    ShowActive(frame.window);
    frame.Open(Page::BasicData);
    CDialogView& view = *frame.GetActiveDialogView();
    QPushButton* previous = nullptr;
    for (auto* button : view.findChildren<QPushButton*>())
        if (CtrlIdOf(*button) == Cmd::PreviousPage)
            previous = button;
    ASSERT_NE(previous, nullptr);
    // The button is enabled by hand, because a disabled widget does not accept the focus that the
    // test is about.
    previous->setEnabled(true);
    previous->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(previous->isDefault());
    // The first page goes while the keyboard is on the page button, and with it the Enter button
    // that had the look.
    frame.Open(Page::Accounts);
    // Once the keyboard is inside the new page, that page's own Enter button must have the look
    // again.
    view.GetPage()->GetDlgItem(PageWithEnterButton::Name)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(previous->isDefault());
    const auto* go = static_cast<QPushButton*>(view.GetPage()->GetDlgItem(PageWithEnterButton::Go));
    EXPECT_TRUE(go->isDefault());
}

TEST(Gallery, PageView)
{
    FrameWithPages().ShowPageInGallery(Page::BasicData, "sample");
}

TEST(HeaderBand, ANarrowPageNarrowsTheSearchFieldRatherThanCoverIt)
{
    HeaderBand band;
    band.SetTitle(QStringLiteral("Bilagor"));
    // The search field is placed among the buttons by its id and has no caption. Its position in
    // the list matters, as the buttons around it compete for the same width.
    band.SetButtons({{101, QStringLiteral("&Ny bilaga"), 10},
                     {102, QStringLiteral("&Ändra"), 10},
                     {103, QStringLiteral("Visa bilaga"), 40},
                     {SearchFieldId, {}, 10},
                     {104, QStringLiteral("b_CC_SENASTEBILAGAN:\nSenaste bilagan"), 10},
                     {105, QStringLiteral("Åtgärder"), 10}});
    // The band of the appendix list on a page beside the navigation bar of a 1280 pixels wide window, and somewhat narrower.
    for (const int width : {1280, 970, 850}) {
        band.setFixedWidth(width);
        band.show();
        // The layout has to settle at the new width before any geometry is read.
        QCoreApplication::processEvents();
        // Just the direct children are compared. Widgets inside them use coordinates of their own
        // parent, which would make the overlap test meaningless.
        const QList<QWidget*> placed = band.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The second index starts after the first, so each pair is compared once and no widget
        // with itself: six widgets give 15 pairs.
        for (qsizetype first = 0; first < placed.size(); ++first)
            for (qsizetype second = first + 1; second < placed.size(); ++second)
                EXPECT_FALSE(placed[first]->isVisible() && placed[second]->isVisible() &&
                             placed[first]->geometry().intersects(placed[second]->geometry()))
                    << width << ": " << CtrlIdOf(*placed[first]) << " and " << CtrlIdOf(*placed[second]);
    }
}

TEST(HeaderBand, TheBannerGivesWaySoThatEveryButtonKeepsItsCaption)
{
    HeaderBand band;
    band.SetTitle(QStringLiteral("Bilagor"));
    band.SetButtons({{101, QStringLiteral("b_lC_BTNNEWVALLKOR:&Ny bilaga"), 10},
                     {102, QStringLiteral("b_lC_BTNCHANGE:&Ändra"), 10},
                     {103, QStringLiteral("b_LC_BTNLIST:Visa bilaga"), 40},
                     {SearchFieldId, {}, 10},
                     {104, QStringLiteral("b_CC_SENASTEBILAGAN:\nSenaste bilagan"), 10},
                     {105, QStringLiteral("b_LC_ATGARDER:Åtgärder"), 10},
                     {106, QStringLiteral("b_CC_TRANSAKTION:\nFöreslå transaktion"), 10},
                     {107, QStringLiteral("b_CC_KLARUTANTEXT:\nKlarmarkera bilaga"), 10}});
    // Too narrow for the buttons and the banner side by side; as an appendix window beside the navigation bar on a 1024 x 768
    // screen; and wide.
    for (const int width : {800, 690, 1300}) {
        band.setFixedWidth(width);
        band.show();
        QCoreApplication::processEvents();
        int right = 0;
        for (QPushButton* button : band.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            // The size hint is the width that the caption needs, so a narrower button would cut
            // its text.
            EXPECT_GE(button->width(), button->sizeHint().width()) << width << ": " << button->text().toStdString();
            right = std::max(right, button->geometry().right());
        }
        // The right edge of a QRect is its last pixel, so in a band of 800 a button may end at 799
        // at most.
        EXPECT_LT(right, width) << "a button lies beyond the band";
    }
    // An appendix window's band has no title, and its search field takes the banner's place.
    band.SetTitle({});
    band.setFixedWidth(950);
    QCoreApplication::processEvents();
    EXPECT_GE(band.GetSearchField()->width(), band.GetSearchField()->sizeHint().width());
}

// Where the buttons and the title do not fit side by side, as the appendix list beside the navigation bar of a 1026 x 770 screen, the
// buttons that leave the title no room go on in a second row at their full width, and the title keeps its whole banner. Only a page
// too narrow even for that ends the title in an ellipsis, with the whole title in the tooltip.
TEST(HeaderBand, TheButtonsWrapBeforeTheTitleGivesWay)
{
    HeaderBand band;
    const QString title = QStringLiteral("Bilagor");
    band.SetTitle(title);
    band.SetButtons({{101, QStringLiteral("b_lC_BTNNEWVALLKOR:&Ny bilaga"), 10},
                     {102, QStringLiteral("b_lC_BTNCHANGE:&Ändra"), 10},
                     {103, QStringLiteral("b_LC_BTNLIST:Visa bilaga"), 40},
                     {SearchFieldId, {}, 10},
                     {104, QStringLiteral("b_CC_SENASTEBILAGAN:\nSenaste bilagan"), 10},
                     {105, QStringLiteral("b_LC_ATGARDER:Åtgärder"), 10},
                     {106, QStringLiteral("b_CC_TRANSAKTION:\nFöreslå transaktion"), 10},
                     {107, QStringLiteral("b_CC_KLARUTANTEXT:\nKlarmarkera bilaga"), 10}});
    // At 712 pixels the buttons take two rows, and at 1300 they fit in one with the banner beside
    // them.
    const struct {
        int width;
        bool wrapped;
    } cases[] = {{712, true}, {1300, false}};
    for (const auto& [width, wrapped] : cases) {
        band.setFixedWidth(width);
        band.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(band.IsWrapped(), wrapped) << width;
        // Each row is 40 pixels high, so wrapping doubles the band from 40 to 80.
        EXPECT_EQ(band.height(), wrapped ? 80 : 40) << width;
        EXPECT_EQ(band.GetBannerWidth(), HeaderBannerWidth(title)) << width << ": the title is whole";
        EXPECT_TRUE(band.toolTip().isEmpty());
        // The banner stands at the right end of the first row, so this is where the widgets of
        // that row must stop.
        const int bannerLeft = width - band.GetBannerWidth();
        const QList<QWidget*> placed = band.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* widget : placed) {
            if (!widget->isVisible())
                continue;
            const QRect place = widget->geometry();
            // A widget that starts above 40 is in the first row and has to end before the banner.
            // One in the second row may use the whole width.
            EXPECT_LT(place.right(), place.top() < 40 ? bannerLeft : width) << width << ": " << CtrlIdOf(*widget);
            EXPECT_LE(place.bottom(), band.height()) << width << ": " << CtrlIdOf(*widget);
            if (auto* button = qobject_cast<const QPushButton*>(widget)) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << width << ": " << button->text().toStdString();
            }
            // The widget is left out of its own comparison, since it would overlap itself.
            for (const QWidget* other : placed)
                EXPECT_FALSE(other != widget && other->isVisible() && other->geometry().intersects(place))
                    << width << ": " << CtrlIdOf(*widget) << " and " << CtrlIdOf(*other);
        }
    }
    // At 260 pixels even wrapping is not enough: the banner becomes narrower than the title needs,
    // and the tooltip, empty until now, holds the whole title.
    band.setFixedWidth(260);
    QCoreApplication::processEvents();
    EXPECT_LT(band.GetBannerWidth(), HeaderBannerWidth(title));
    EXPECT_EQ(band.toolTip(), title);
}

TEST(HeaderBand, NeverWidensItsPageBeyondTheWindow)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* band = new HeaderBand;
    band->SetTitle(QStringLiteral("Kassa och bank"));
    HeaderButtons many;
    // Eleven buttons, ids 101 to 111. Side by side in 300 pixels they would have about 27 each,
    // too little for their captions, so a band that claimed their full width would fail the check.
    for (int id = 101; id < 112; ++id)
        many.push_back({id, QStringLiteral("Knapp %1").arg(id), 40});
    band->SetButtons(many);
    // The layout makes the band a child of the page, which then deletes it, and counts the band's
    // minimum width into the page's own.
    column->addWidget(band);
    // The page's scroll area, not the band, decides how narrow the page may be.
    EXPECT_LT(page.minimumSizeHint().width(), 300);
}
