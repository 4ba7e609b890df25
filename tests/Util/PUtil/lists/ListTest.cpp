/*
 * Checks a multi-column list through what a user meets: sorting, selection, searching, column
 * widths, caption drawing and the tip over a cut cell. The fixture shows five rows whose cells are
 * one character each, so that a whole column reads as one short string after a sort. Tests that
 * need another size, style or cell source build a list of their own. Painting is checked by
 * grabbing the widget, which draws it at once, and mouse rest and leave by sending the events
 * straight to the viewport.
 */
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/lists/PList.h"
#include "support/ScriptedUser.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int listId = 10;

class ListTest : public testing::Test {
protected:
    ListTest()
    {
        list->SetRows({{"b\t1", "B"}, {"A\t2"}, {"a\t3"}, {"Å\t4"}, {"Z"}});
        ShowActive(dialog);
        list->setFocus();
    }

    QString Column(int column) const
    {
        QString cells;
        for (int row = 0; row < list->GetCount(); ++row)
            cells += list->GetCellText(row, column);
        return cells;
    }

    QList<int> Widths() const { return {list->columnWidth(0), list->columnWidth(1), list->columnWidth(2)}; }
    void ClickCaption(int column)
    {
        // Twenty pixels into the column keeps the click clear of the border, where a press would
        // start a resize instead of a sort.
        QTest::mouseClick(list->Header().viewport(), Qt::LeftButton, {}, {list->columnViewportPosition(column) + 20, 5});
    }

    CPList* list = nullptr;
    TestDialog dialog{
        ui::List(listId, {{"&Namn", 50}, {"Nr", 25}, {.caption = "Not", .percent = 25, .sortable = false}}).Into(list).MinSize(50, 12)};
};

TEST_F(ListTest, ACaptionSortsInSwedishOrderAndTheSelectionFollows)
{
    list->SelectByItemString(u"b");
    ClickCaption(0);
    // Å comes after Z in Swedish order, and the selected b moves from row 0 to row 2 along with
    // its row.
    EXPECT_EQ(Column(0), "AabZÅ");
    EXPECT_EQ(list->GetCurSel(), 2);
    ClickCaption(0);
    EXPECT_EQ(Column(0), "ÅZbaA");
    ClickCaption(2);
    EXPECT_EQ(User().beeps, 1);
    // The state reads as number of columns, sort column and direction, with -1 for descending.
    // Column 2 is not sortable, so clicking it beeps and leaves the state as it was.
    EXPECT_EQ(list->GetHeaderState(), "3;0;-1");
    EXPECT_EQ(list->GetCurSelItemString(), "B");
}

TEST_F(ListTest, SeveralSelectedRowsSurviveSorting)
{
    list->SetMultiSelect(true);
    list->SetSel(0, true);
    list->SetSel(3, true);
    list->SortByColumn({0});
    // The selected b and Å, first at rows 0 and 3, stand at 2 and 4 in the sorted order A, a, b,
    // Z, Å.
    EXPECT_EQ(list->GetSelectedRows(), QList({2, 4}));
}

TEST_F(ListTest, OnlyTheUsersSelectionIsAskedAboutAndReported)
{
    list->SetSelectionRequired(true);
    EXPECT_FALSE(dialog.AreAllCtrlsValid());
    // A selection made from code is neither asked about nor logged: the list compared below holds
    // only the pair from the End key.
    list->SetCurSel(1);
    PressKey(Qt::Key_End);
    EXPECT_EQ(dialog.events, QStringList({"changed 10", "committed 10"}));
    dialog.allowsChanges = false;
    PressKey(Qt::Key_Up);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetItemRect(0).center());
    EXPECT_EQ(list->GetCurSel(), 4);
    EXPECT_EQ(dialog.events.mid(2), QStringList({"denied 10", "denied 10"}));
    list->DeleteString(4);
    // Deleting the selected row leaves nothing selected; no neighbour takes its place.
    EXPECT_EQ(list->GetCurSel(), NoRow);
}

TEST_F(ListTest, TypingSearchesTheSortColumnAndEscapeGoesBack)
{
    list->SetRows({{"Viklund"}, {"Åsa"}, {"Ölund"}});
    list->SetCurSel(1);
    // Swedish order can treat V and W as one letter, so w finds Viklund. The typing opens a search
    // dialog as a child of the list, and Escape has to go to that dialog to bring back row 1.
    TypeText(u"w");
    EXPECT_EQ(list->GetCurSel(), 0);
    QTest::keyClick(list->findChild<CPDialog*>(), Qt::Key_Escape);
    EXPECT_EQ(list->GetCurSel(), 1);
    list->SearchRow(0, "öx");
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(User().beeps, 1);
}

TEST_F(ListTest, ColumnsFillTheListAndKeepWhatTheUserSets)
{
    CPListHeader& header = list->Header();
    // Each share is rounded down and the last column gets the rest: 50 % of 403 is 201, 25 % is
    // 100, and 102 remain.
    header.LayoutColumns(403);
    EXPECT_EQ(Widths(), QList({201, 100, 102}));
    // The width asked for is cut to what the next column can give. That one stops at 5 and the
    // last keeps its 102, which leaves 403 - 5 - 102 = 296.
    header.resizeSection(0, 1000);
    EXPECT_EQ(list->GetHeaderState(), "3;0;0;296;5;102");
    // The 7 new pixels are shared as 3, 2 and 2, near the percentages and not the present widths,
    // which would give the column of 5 nothing. Shrinking by 37 then takes 18 from the first, only
    // 2 from the second, which is back at 5, and the other 17 from the last.
    header.LayoutColumns(410);
    EXPECT_EQ(Widths(), QList({299, 7, 104}));
    header.LayoutColumns(373);
    EXPECT_EQ(Widths(), QList({281, 5, 87}));

    // A state saved for four columns does not fit this list of three and is ignored, so the rows
    // keep their unsorted order.
    list->SetHeaderState(u"4;1;-1");
    EXPECT_EQ(Column(1), "1234");
    list->SetHeaderState(u"3;1;-1;100;200;73");
    EXPECT_EQ(Widths(), QList({100, 200, 73}));
    EXPECT_EQ(Column(1), "4321");
    // Saved on a narrower list, the columns keep their proportions: 200, 50 and 50 of 300 become 249, 62 and 62 of 373.
    list->SetHeaderState(u"3;1;-1;200;50;50");
    EXPECT_EQ(Widths(), QList({249, 62, 62}));
}

TEST_F(ListTest, AColumnIsNeverNarrowerThanItsWidestTextAndTheListScrollsInstead)
{
    const QString widest = QStringLiteral("-888\u00A0888\u00A0888,88");
    list->SetColumns({{"Namn", 50}, {.caption = "Belopp", .percent = 25, .align = ColumnAlign::Right, .widest = widest}, {"Not", 25}});
    const int least = list->fontMetrics().horizontalAdvance(widest) + 10;
    CPListHeader& header = list->Header();
    const struct {
        int width;
        // At four times least, 25 % is exactly least and nothing has to give. At least + 40 the
        // other two columns share the 40 pixels that are left. At half of least the column alone
        // is wider than the list, so the total exceeds the width.
        bool widerThanList;
    } cases[] = {{4 * least, false}, {least + 40, false}, {least / 2, true}};
    for (const auto& [width, widerThanList] : cases) {
        header.LayoutColumns(width);
        EXPECT_GE(list->columnWidth(1), least) << width;
        const int total = list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2);
        EXPECT_EQ(total > width, widerThanList) << width;
        EXPECT_GE(total, width) << width;
    }
    // Where there is room, the percentages hold as before.
    header.LayoutColumns(4 * least);
    EXPECT_EQ(list->columnWidth(0), 2 * least);
}

// A column's widest cell takes its room from the last column, which keeps at least as much.
TEST_F(ListTest, AColumnWidensToItsWidestCellAtTheCostOfTheLast)
{
    list->SetColumns({{"Kod", 20}, {"Beskrivning", 20}, {"Text", 60}});
    CPListHeader& header = list->Header();
    header.LayoutColumns(1000);
    ASSERT_EQ(Widths(), QList({200, 200, 600}));
    const QString medium(300 / list->fontMetrics().horizontalAdvance(QStringLiteral("x")), u'x');
    const int mediumWidth = list->fontMetrics().horizontalAdvance(medium);
    const struct {
        QString widest;
        // The bounds follow from widths of 200, 200 and 600. A single x fits already, so 200
        // stays. The medium text gets its own width plus a small margin. The huge one stops at
        // 400, where it and the last column share their 800 equally.
        int least, most;
    } cases[] = {{QStringLiteral("x"), 200, 200}, {medium, mediumWidth + 1, mediumWidth + 20}, {QString(10000, u'x'), 400, 400}};
    for (const auto& [widest, least, most] : cases) {
        header.SetWidestCell(1, widest);
        EXPECT_GE(Widths()[1], least) << widest.size();
        EXPECT_LE(Widths()[1], most) << widest.size();
        EXPECT_EQ(Widths()[0], 200) << widest.size();
        EXPECT_EQ(Widths()[0] + Widths()[1] + Widths()[2], 1000) << widest.size();
    }
}

TEST_F(ListTest, TheHeaderMenuOffersWhatTheColumnAllows)
{
    const auto items = [&](int column) {
        QMenu menu;
        list->Header().FillContextMenu(menu, column);
        QStringList texts;
        for (const QAction* action : menu.actions())
            texts << action->text();
        return texts.join('|');
    };
    // A separator has an empty text and so shows as two bars in a row. The & of the caption &Namn
    // marks a shortcut letter and is left out of the menu text.
    EXPECT_EQ(items(0), "Stigande sortering|Fallande sortering||Sök på Namn\t<Tkn>||Återställ kolumnbredder");
    EXPECT_EQ(items(2), "Återställ kolumnbredder");
}

// Each text that the style draws, with the rectangle that it is drawn in and the width it takes there.
class TextRecorder : public QProxyStyle {
public:
    TextRecorder() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled, const QString& text,
                      QPalette::ColorRole role) const override
    {
        // Measured with the painter's font at the moment of drawing, since a caption may be drawn
        // in another size than the widget's own font.
        drawn.push_back({text, rect.width(), painter->fontMetrics().horizontalAdvance(text), QFontInfo(painter->font()).pixelSize()});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
    struct Text {
        QString text;
        int room, width, pixelSize;
    };
    mutable std::vector<Text> drawn;
};

// Right-aligned, with and without the sort mark beside it.
TEST(List, ElidesACaptionThatItsColumnCannotHold)
{
    CPList list;
    auto* style = new TextRecorder;
    // QWidget::setStyle() does not take ownership, so the list is made the parent that deletes the
    // style.
    style->setParent(&list);
    list.Header().setStyle(style);
    const ColumnSpec balance{"Saldo f. vallk.tr.", 25, ColumnAlign::Right};
    list.SetColumns({{"Konto", 50}, balance, balance});
    list.resize(600, 100);
    ShowActive(list);
    list.SortByColumn({1});
    const int narrow = list.Header().fontMetrics().horizontalAdvance("Saldo f. vall") + 12;
    for (const auto& [width, elided] : {std::pair{narrow, true}, {250, false}}) {
        list.Header().resizeSection(1, width);
        list.Header().resizeSection(2, width);
        style->drawn.clear();
        list.Header().viewport()->grab();
        int shown = 0;
        for (const auto& [text, room, textWidth, pixelSize] : style->drawn) {
            if (!text.startsWith("Sald"))
                continue;
            ++shown;
            EXPECT_LE(textWidth, room) << text.toStdString();
            EXPECT_EQ(text.endsWith(u"..."), elided) << text.toStdString();
        }
        // Both balance columns must have been drawn, the sorted and the unsorted one; without this
        // count a grab that drew neither would pass.
        EXPECT_EQ(shown, 2) << width;
    }
    // With the style that forbids it, no caption is cut.
    list.Header().SetStyles(ListStyle::NoEllipsis);
    list.Header().resizeSection(1, narrow);
    style->drawn.clear();
    list.Header().viewport()->grab();
    for (const auto& drawn : style->drawn)
        EXPECT_FALSE(drawn.text.endsWith(u"...")) << drawn.text.toStdString();
}

TEST(List, AStyleSetsTheSortColumnsCaptionTwoPixelsLower)
{
    CPList list;
    auto* style = new TextRecorder;
    style->setParent(&list);
    list.Header().setStyle(style);
    list.SetColumns({{"Konto", 50}, {"Namn", 50}});
    list.resize(400, 100);
    ShowActive(list);
    list.SortByColumn({1});
    const auto sizes = [&] {
        style->drawn.clear();
        list.Header().viewport()->grab();
        std::map<QString, int> size;
        for (const auto& drawn : style->drawn)
            size[drawn.text] = drawn.pixelSize;
        return std::pair{size["Konto"], size["Namn"]};
    };
    const auto [plain, sorted] = sizes();
    EXPECT_EQ(sorted, plain);
    list.SetListStyle(ListStyle::SmallSortCaption);
    // Compares font sizes in pixels, not positions: the sorted caption is drawn 2 pixels smaller
    // and the other one is unchanged.
    EXPECT_EQ(sizes(), std::pair(plain, plain - 2));
}

TEST(List, FetchesOnlyTheCellsThatItShows)
{
    struct CountingList : CPList {
        QString GetCellText(int, int) const override { return QString::number(++fetched); }
        mutable int fetched = 0;
    } list;
    list.SetRows(QList<ListRow>(100'000));
    ShowActive(list);
    list.SetCurSel(99'999);
    list.grab();
    EXPECT_GT(list.GetTopIndex(), 99'900);
    // The counter is never reset, so it covers the first showing, the jump to the last row and the
    // grab. Fetching every row even once would give at least 100,000.
    EXPECT_LT(list.fetched, 200);
}

// The tip that X maps under the resting mouse takes the pointer from the list, whose viewport then gets a Leave: the tip stays while
// the mouse is on the cut cell, and goes when it leaves the cell.
TEST(List, TheTipOfACutCellStaysWhileTheMouseRestsOnIt)
{
    CPList list;
    list.SetColumns({{"Beskrivning", 50}, {"Text", 50}});
    list.SetRows({{"Schablonintäkt på periodiseringsfonder saknas.\tx"}});
    list.resize(200, 100);
    ShowActive(list);
    list.setFocus();
    QWidget* viewport = list.viewport();
    const QRect cell = list.visualRect(list.model()->index(0, 0));
    const auto tip = [&] {
        for (auto* window : viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (window->isWindow() && window->isVisible())
                return true;
        return false;
    };
    QMouseEvent rest(QEvent::MouseMove, cell.center(), viewport->mapToGlobal(cell.center()), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &rest);
    ASSERT_TRUE(tip());
    // The real cursor is moved as well, because a Leave event carries no position: the same event
    // must keep the tip while the cursor is over the cell and close it once the cursor is 30
    // pixels below.
    QCursor::setPos(viewport->mapToGlobal(cell.center()));
    QEvent taken(QEvent::Leave);
    QApplication::sendEvent(viewport, &taken);
    EXPECT_TRUE(tip());
    QCursor::setPos(viewport->mapToGlobal(QPoint(cell.center().x(), cell.bottom() + 30)));
    QEvent left(QEvent::Leave);
    QApplication::sendEvent(viewport, &left);
    EXPECT_FALSE(tip());
}

// A text longer than the room right of its cell moves left, to end at the screen's edge.
TEST(List, TheTipOfACutCellStaysOnTheScreen)
{
    CPList list;
    list.SetColumns({{"Text", 100}});
    list.SetRows({{QString("Periodiseringsfonder vid årets ingång 460 000 kr, men ingen bilaga beräknar schablonintäkten. ").repeated(2)}});
    list.resize(200, 100);
    const QRect screen = list.screen()->geometry();
    // The list, 200 wide, ends about 50 pixels from the screen's right edge, so the long text
    // cannot fit to the right of its cell and the tip has to begin left of the viewport.
    list.move(screen.right() - 250, screen.top() + 50);
    ShowActive(list);
    list.setFocus();
    QWidget* viewport = list.viewport();
    const QPoint point = list.visualRect(list.model()->index(0, 0)).center();
    QMouseEvent rest(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &rest);
    QWidget* shown = nullptr;
    for (auto* window : viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (window->isWindow() && window->isVisible())
            shown = window;
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(shown->geometry().right(), screen.right());
    EXPECT_GE(shown->geometry().left(), screen.left());
    EXPECT_LT(shown->geometry().left(), viewport->mapToGlobal(QPoint(0, 0)).x());
}

} // namespace
