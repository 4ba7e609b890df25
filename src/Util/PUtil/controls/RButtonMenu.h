// The right-button menu of controls and dialogs. Whoever is clicked makes one, adds its items, lets its hosts add theirs and shows it.
#pragma once

#include "Util/PUtil/controls/CtrlHost.h"

#include <QPoint>
#include <QPointer>

#include <functional>
#include <vector>

class CPEditCtrl;
class QMenu;

class CRButtonMenu {
public:
    static constexpr int MaxItems = 48;
    static constexpr int FirstItemId = 35280;

    struct EditState {
        bool editable = false;
        bool hasSelection = false;
        std::optional<bool> canUndo; ///< Without a value the item is left out.
    };

    CRButtonMenu(QWidget& owner, QPoint screenPosition);
    ~CRButtonMenu();
    Q_DISABLE_COPY_MOVE(CRButtonMenu)

    /// The text loses its single '&'. Items beyond MaxItems are not added.
    void AddCommand(QStringView text, std::function<void()> run, bool enabled = true);
    /// The command goes to OnCommand of `target`; without one, of the owner or its host.
    void AddCommand(QStringView text, int command, bool enabled = true, CtrlHost* target = nullptr);
    void AddEditCommands(CPEditCtrl& edit, const EditState& state);
    void AppendSeparator();
    /// Asks the owner's hosts, nearest first, until one answers true.
    bool RequestParentMenuItems(MenuCell cell = {});

    /// Shows the menu, if it has items, and runs the chosen one.
    void Track();
    QMenu& Menu() const;

private:
    QWidget& owner;
    QPoint screenPosition;
    QPointer<QObject> menu;
    std::vector<std::function<void()>> commands;
};
