// A control in the header band of a view.
#pragma once

#include <QList>
#include <QString>

/// In place of a button, the drop-down field that searches the page.
constexpr int SearchFieldId = 8031;

/// A button runs the command of its id, and is enabled when that is.
struct HeaderButton {
    int id = -1;
    QString caption{};   ///< As for CPButton: "b_lC_PICTURE:text\ntooltip".
    int gap = 0;         ///< Further pixels after it.
    QString statusTip{}; ///< Shown in the status bar while the mouse is over it.
};

using HeaderButtons = QList<HeaderButton>;

/// The header rows of the pages of the "Start" and "Vallkor" groups. A page shows those that it uses; the gaps are those after each button.
namespace HeaderRow {
inline const HeaderButton NewAccount{40800, QStringLiteral("b_lC_BTNNEWVALLKOR:&Ny\nNytt konto"), 10};
inline const HeaderButton NewAction{40800, QStringLiteral("b_lC_BTNNEWVALLKOR:&Ny\nNy åtgärd"), 10};
inline const HeaderButton ChangeAccount{40801, QStringLiteral("b_lC_BTNCHANGE:&Ändra\nÄndra konto"), 45};
inline const HeaderButton Search{SearchFieldId, {}, 10};
inline const HeaderButton MarkAccountReady{33033, QStringLiteral("b_lC_KLARUTANTEXT:Klar\nKlarmarkera Konto (Ctrl+Skift+K)"), 10};
/// The chart of accounts.
inline const HeaderButtons Accounts{NewAccount, ChangeAccount, Search};
/// The account summary.
inline const HeaderButtons AccountSummary{NewAccount, ChangeAccount, Search, MarkAccountReady};
/// The general actions.
inline const HeaderButtons Actions{NewAction};
} // namespace HeaderRow
