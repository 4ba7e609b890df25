// One finding about a page's input: its kind, its message, and where the user must go to mend it.
#pragma once

#include "Util/PUtil/values/NavigatePath.h"

#include <QSet>
#include <QString>

#include <any>
#include <vector>

class CPCtrlConnector;

enum class DlgCheckKind { Error = 0, Warning = 1, Information = 2 };

// A grid cell, counted from 0 without the headers.
struct CDlgCheckCell {
    int row = 0;
    int column = 0;
    bool skip = false; // never gets the focus

    bool operator==(const CDlgCheckCell& other) const { return row == other.row && column == other.column; }
};

// Build one with designated initialisers: {.message = text, .controlId = Grid, .cells = {{row, column}}}.
struct CDlgCheck {
    using Cells = std::vector<CDlgCheckCell>;
    static constexpr int noControl = -1;
    static constexpr int ownDialog = -1;

    DlgCheckKind kind = DlgCheckKind::Error;
    QString message{};
    CPCtrlConnector* connector = nullptr; // must outlive the check
    int controlId = noControl;
    Cells cells{};
    CNavigatePath path{}; // empty: the page at hand
    int page = ownDialog; // or the index of a tab page
    bool pathOnly = false;
    std::any attachedObject{};

    bool ContainsCell(int row, int column) const;
    bool ContainsAllCells(const Cells& others) const;
    bool SameCells(const Cells& others) const { return cells == others; }
    void CopyCells(const Cells& others) { cells = others; }
    void ClearCells() { cells.clear(); }
    void AddCell(int row, int column, bool skip = false) { cells.push_back({row, column, skip}); }
};

// A set of texts, compared exactly.
class CSetHandler {
public:
    void Add(const QString& text) { texts.insert(text); }
    bool Contains(const QString& text) const { return texts.contains(text); }
    qsizetype GetCount() const { return texts.size(); }
    void RemoveAll() { texts.clear(); }

private:
    QSet<QString> texts;
};
