#pragma once

// The tab-separated UTF-8 tables of resources/charts.

#include <QStringList>

#include <optional>

QString ShippedChartFolder();

// The rows, each filled up to the number of columns, without comment lines. Nothing for a missing or empty file.
std::optional<QList<QStringList>> ReadTableFile(const QString& path, int columns);
