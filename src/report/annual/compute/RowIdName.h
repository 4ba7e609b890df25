#pragma once

// The names by which a text refers to a statement row: option letters, a full stop and the row's id, as in "KF.123".

#include "closing/model/ClosingKinds.h"

#include <QString>

#include <optional>

struct RowIdName {
    QString options;
    QString rest;
};

// Nothing for a name without a full stop, and for the abbreviated title of a signatory.
std::optional<RowIdName> SplitRowIdName(const QString& name);
std::optional<QString> GetRowIdOptions(const QString& name);
bool RowIdHasOption(const QString& name, QChar letter);
// Its options hold no digit and no 'T'.
bool IsPlainRowIdName(const QString& name);

struct RowIdOptions {
    bool optionT = false;
    bool optionK = false;
    Year year = Year::Current;
};
QString MakeRowIdOptions(const RowIdOptions& options);
