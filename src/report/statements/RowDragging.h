#pragma once

// The rules for moving the rows of a statement by drag and drop. The rows of a digital report cannot be moved.

#include "report/statements/Statements.h"

// While the row is dragged it may hover over its own place; it cannot be dropped there.
enum class DragPhase { Hovering, Dropping };

// The row that takes the source when the mouse is over `under`; null when there is none.
StatementRow* FindDropTarget(const StatementTree& tree, const StatementRow& source, StatementRow* under, DragPhase phase);

// Moves the source in one of the closing's statements and rebuilds the account rows; false when nothing changed. An account moves by
// way of its base account, which goes from the intervals of one heading to those of the other.
bool DropRow(Statements& statements, StatementKind kind, StatementRow& source, StatementRow* under);
