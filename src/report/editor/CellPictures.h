// The choice of a picture for an empty cell of a report table: the file is copied into the closing's folder under a new name, and
// the cell gets the reference to it. The editor inserts the answer into the current cell.
#pragma once

#include <QString>

#include <optional>

class Books;

/// Nothing when the cell is not empty, the user cancels or the picture cannot be used; each but the cancel is told.
std::optional<QString> ChooseCellPicture(const Books& books, const QString& cellText);
