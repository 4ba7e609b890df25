// The board list of the company details page: role, names, personal number and e-mail address of each contact, read-only.
#pragma once

#include "Util/PUtil/grid/PGridData.h"

#include <functional>

class CStyrelseKontaktArray;

class CStyrelseKontaktGridData : public CPGridData {
public:
    CStyrelseKontaktGridData();

    CStyrelseKontaktArray* board = nullptr;
    std::function<void()> onDoubleClick; ///< The page's change command.

    int GetRowCount() const override;
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int, int, const QString&) override { return true; }
    bool IsCellReadOnly(int, int) const override { return true; }
    bool AreTitlesBold() const override { return true; }
    bool HideHorzScrollBar() const override { return true; }
    bool OnLeftDoubleClick(int row, int col) override;
};
