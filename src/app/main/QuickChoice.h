// The list of short cuts that a window offers (the command "Visa en lista över snabbvalstangenter"), by the window's kind: a page's
// template id, or a child window's number.
#pragma once

#include <QList>

namespace QuickChoice {
enum Kind {
    AccountCell = 5,
    Moves = 6,
    Actions = 10,
    NoQuickChoice = 19,
    ChartOfAccounts = 133,
    MappingTable = 134,
    StatementTemplate = 141,
    PrintPreview = 700,
    Records = 950,
};
} // namespace QuickChoice

/// A command with its text, or a separator (id 0).
struct QuickItem {
    int id = 0;
    const char16_t* text = u"";
    bool enabled = true;
};

enum class QuickWindow { Appendix, Other };

/// Always begins with the print centre; empty for a window that has no list.
QList<QuickItem> QuickChoiceItems(int kind, QuickWindow window);

/// The record command (Cmd::New and the others) that a dialog id of the list (Cmd::DialogNew and the others) stands for; 0 for any other.
int RecordCommandOf(int dialogId);
