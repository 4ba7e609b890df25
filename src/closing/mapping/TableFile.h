#pragma once

// The tab-separated UTF-8 tables of resources/charts.

#include <QStringList>

#include <functional>
#include <optional>
#include <span>

QString ShippedChartFolder();

// The rows, each filled up to the number of columns, without comment lines. Nothing for a missing or empty file.
std::optional<QList<QStringList>> ReadTableFile(const QString& path, int columns);

// The same rows, handed one at a time to `take` as views of the file's text, which last only for the call. False for a missing or
// empty file, and as soon as `take` refuses a row or the table is refused.
bool ReadTableRows(const QString& path, int columns, const std::function<bool(std::span<const QStringView> row)>& take);
