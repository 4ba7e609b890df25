/*
 * Builds the short-cut list for a window kind and maps the list's dialog commands back to record
 * commands. QuickChoiceItems starts the list with the print item, AppendQuickItems adds the rows
 * of the kind, and a list that did not grow marks a kind without rows of its own. Kinds build on
 * each other: AccountCell and Actions end with the rows of Records, which end with those of Moves.
 */
#include "app/main/QuickChoice.h"

#include "app/base/CommandIds.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

using namespace QuickChoice;

constexpr QuickItem printItem{Cmd::PrintCentre, u"Skriv &ut ...\tCtrl+P"};
constexpr QuickItem separatorItem{};
// Rows here and in moveItems are also taken by index in the functions below, so their order
// matters.
constexpr QuickItem recordItems[] = {{Cmd::New, u"Ny\tCtrl+N"}, {Cmd::Change, u"Ändra\tCtrl+Ä"}, {Cmd::Delete, u"Radera\tCtrl+R"}};
constexpr QuickItem moveItems[] = {{Cmd::First, u"Första\tCtrl+Home"},
                                   {Cmd::Previous, u"Föregående\tCtrl+PgUp"},
                                   {Cmd::Next, u"Nästa\tCtrl+PgDn"},
                                   {Cmd::Last, u"Sista\tCtrl+End"}};
constexpr QuickItem dialogMoveItems[] = {{Cmd::DialogFirst, u"Första\tCtrl+Home"},
                                         {Cmd::DialogPrevious, u"Föregående\tCtrl+PgUp"},
                                         {Cmd::DialogNext, u"Nästa\tCtrl+PgDn"},
                                         {Cmd::DialogLast, u"Sista\tCtrl+End"}};
constexpr QuickItem chooseAccountItem{Cmd::ChooseAccount, u"Välj &konto ...\tCtrl+K"};

// The list must already hold the print item, which ChartOfAccounts disables through front().
// Records adds 3 + 1 + 4 = 8 rows, so AccountCell adds 4 + 8 = 12 and the full list has 13.
void AppendQuickItems(QList<QuickItem>& items, int kind)
{
    const auto append = [&](std::span<const QuickItem> more) { items.append(QList<QuickItem>(more.begin(), more.end())); };
    switch (kind) {
    case AccountCell:
        items << chooseAccountItem << separatorItem << QuickItem{Cmd::ShowList, u"Lista\tCtrl+L"} << separatorItem;
        AppendQuickItems(items, Records);
        break;
    case Actions:
        items << QuickItem{Cmd::AccountActions, u"Åtgärder\tCtrl+Å"} << separatorItem;
        AppendQuickItems(items, Records);
        break;
    case Records:
        append(recordItems);
        items << separatorItem;
        AppendQuickItems(items, Moves);
        break;
    case Moves: append(moveItems); break;
    case ChartOfAccounts:
        items.front().enabled = false;
        // Same texts as the record rows but with dialog ids, which RecordCommandOf turns back.
        items << QuickItem{Cmd::DialogNew, recordItems[0].text} << QuickItem{Cmd::DialogDelete, recordItems[2].text} << separatorItem;
        append(dialogMoveItems);
        break;
    case StatementTemplate:
        items << QuickItem{Cmd::DialogNew, recordItems[0].text} << QuickItem{Cmd::DialogChange, recordItems[1].text}
              << QuickItem{Cmd::DialogDelete, recordItems[2].text} << separatorItem;
        append(dialogMoveItems);
        break;
    case MappingTable: append(dialogMoveItems); break;
    default: break;
    }
}

} // namespace

QList<QuickItem> QuickChoiceItems(int kind, QuickWindow window)
{
    if (kind == NoQuickChoice)
        return {};
    QList<QuickItem> items{printItem};
    AppendQuickItems(items, kind);
    // PrintPreview has no case above, so it must be named here to get its list of the print item
    // alone.
    if (items.size() > 1 || kind == PrintPreview)
        return items;
    // An appendix window has a list of its own; other windows have none.
    if (window != QuickWindow::Appendix)
        return {};
    // Eight rows in all, separators included; of the moves only Previous and Next.
    return items << QuickItem{Cmd::AccountActions, u"Åtgärder ...\tCtrl+Å"} << chooseAccountItem << separatorItem << recordItems[0]
                 << separatorItem << moveItems[1] << moveItems[2];
}

int RecordCommandOf(int dialogId)
{
    constexpr std::pair<int, int> records[] = {{Cmd::DialogNew, Cmd::New},           {Cmd::DialogChange, Cmd::Change},
                                               {Cmd::DialogDelete, Cmd::Delete},     {Cmd::DialogFirst, Cmd::First},
                                               {Cmd::DialogPrevious, Cmd::Previous}, {Cmd::DialogNext, Cmd::Next},
                                               {Cmd::DialogLast, Cmd::Last}};
    const auto* found = std::ranges::find(records, dialogId, &std::pair<int, int>::first);
    return found == std::end(records) ? 0 : found->second;
}
