// The grids of the action lists. The actions of a list, or of one appendix in it, with a last row that starts a new action; and the
// standard actions of a template, to be ticked into a list.
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "closing/model/AtgardHanterare.h"

#include <functional>

class CAtgardsGridData : public CPGridData {
public:
    enum Column { Text, Done, Date, Signature, Comment, Reference, PreviousComment, PreviousReference };
    static constexpr int textLength = 1000;

    struct Weights {
        int text, done, date, signature, other;
    };

    // The posts of the list, or of the appendix with that code.
    CAtgardsGridData(ActionList& list, std::optional<int> code, Weights weights);

    void SetList(ActionList& newList) { list = &newList; }
    int GetRowCount() const override;
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool FilterKey(const QKeyEvent& event) override;
    QColor GetCellTextColor(int row, int col) const override;
    // The appendix dialog's short columns show their text as a tip; the pages of the general and annual-report lists show none.
    bool ShowsTitleTip(int, int col) const override { return code && col != Text && col != Comment && col != Reference; }
    void BuildContextMenu(CRButtonMenu& menu, int row, int col) override;
    bool SortsOnHeaderClick() const override { return false; }
    bool FitsRowHeights() const override { return true; }
    // Room for the title "Klar", and for a whole date, which the appendix dialog's narrow column once cut.
    int GetMinColumnWidth(int col) const override;

    CAtgardPost* PostOfRow(int row) const;
    bool IsNewActionRow(int row) const { return row == PostCount(); }
    // Asked before every change.
    std::function<bool()> mayChange;
    // After every change.
    std::function<void()> changed;

private:
    int PostCount() const;

    ActionList* list;
    std::optional<int> code;
};

// The general and annual-report lists edit in place through the same grid.
using CResAtgardsGridData = CAtgardsGridData;

// The standard actions of a template: all those of a general list that belong to the chosen standard and hold the search text, or
// those of one appendix.
class CStandardActionGridData : public CPGridData {
public:
    enum Column { Included, Text };

    CStandardActionGridData(ActionList& list, std::optional<int> code);

    void ApplyFilter(const QString& search, bool rex);
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool IsCellReadOnly(int row, int col) const override;
    QColor GetCellTextColor(int row, int col) const override;
    bool ShowsTitleTip(int, int) const override { return false; }
    bool SortsOnHeaderClick() const override { return false; }
    bool FitsRowHeights() const override { return true; }
    StandardAction* ActionOfRow(int row) const;

private:
    ActionList& list;
    std::optional<int> code;
    std::vector<int> rows; // positions among the standard actions
};

// The pickers of appendix actions and of general ones.
using CAllaBilageAtgardsGridData = CStandardActionGridData;
using CResStandardAtgardsGridData = CStandardActionGridData;
