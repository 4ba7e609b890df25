/*
 * Checks which commands the quick choice offers for a kind of place and a kind of window, and that
 * the key named in an item's text can be read. The first test compares command ids in order, so
 * moving an item in a menu breaks it as surely as removing one. The second looks at the texts
 * alone and runs the kinds in the appendix window.
 */
#include "app/main/QuickChoice.h"
#include "app/base/CommandIds.h"
#include "app/main/MenuTable.h"

#include <gtest/gtest.h>

namespace {

// Reduces the items to their ids, so that one comparison covers content, order and the zeros
// between the groups.
QList<int> Ids(const QList<QuickItem>& items)
{
    QList<int> ids;
    for (const QuickItem& item : items)
        ids << item.id;
    return ids;
}

} // namespace

TEST(QuickChoice, ListsTheShortCutsOfEachKindOfWindow)
{
    using namespace Cmd;
    // The window matters for 4711, a kind without a name here: nothing in Other, a list of its own
    // in Appendix. NoQuickChoice stays empty even in Appendix.
    const struct {
        int kind;
        QuickWindow window;
        QList<int> ids;
    } cases[] = {
        {QuickChoice::Moves, QuickWindow::Other, {PrintCentre, First, Previous, Next, Last}},
        {QuickChoice::Records, QuickWindow::Other, {PrintCentre, New, Change, Delete, 0, First, Previous, Next, Last}},
        {QuickChoice::AccountCell,
         QuickWindow::Other,
         {PrintCentre, ChooseAccount, 0, ShowList, 0, New, Change, Delete, 0, First, Previous, Next, Last}},
        {QuickChoice::ChartOfAccounts,
         QuickWindow::Other,
         {PrintCentre, DialogNew, DialogDelete, 0, DialogFirst, DialogPrevious, DialogNext, DialogLast}},
        {QuickChoice::MappingTable, QuickWindow::Other, {PrintCentre, DialogFirst, DialogPrevious, DialogNext, DialogLast}},
        {QuickChoice::PrintPreview, QuickWindow::Other, {PrintCentre}},
        {QuickChoice::NoQuickChoice, QuickWindow::Appendix, {}},
        {4711, QuickWindow::Other, {}},
        {4711, QuickWindow::Appendix, {PrintCentre, AccountActions, ChooseAccount, 0, New, 0, Previous, Next}},
    };
    for (const auto& [kind, window, ids] : cases)
        EXPECT_EQ(Ids(QuickChoiceItems(kind, window)), ids) << kind;
    // The chart of accounts prints from its own page.
    EXPECT_FALSE(QuickChoiceItems(QuickChoice::ChartOfAccounts, QuickWindow::Other).front().enabled);
    EXPECT_TRUE(QuickChoiceItems(QuickChoice::Moves, QuickWindow::Other).front().enabled);
}

TEST(QuickChoice, ShowsTheKeyOfEveryItemThatNamesOne)
{
    const int kinds[] = {QuickChoice::AccountCell,     QuickChoice::Actions,           QuickChoice::Records,      QuickChoice::Moves,
                         QuickChoice::ChartOfAccounts, QuickChoice::StatementTemplate, QuickChoice::MappingTable, 4711};
    for (const int kind : kinds)
        for (const QuickItem& item : QuickChoiceItems(kind, QuickWindow::Appendix)) {
            // The key follows a tab in the item's text; items without a tab name no key and are
            // passed over.
            if (QStringView(item.text).contains(u'\t')) {
                const QKeySequence key = ParseMenuText(item.text).key;
                // The empty test comes first because key[0] needs at least one key in the
                // sequence.
                EXPECT_TRUE(!key.isEmpty() && key[0].key() != Qt::Key_unknown) << QStringView(item.text).toString().toStdString();
            }
        }
}
