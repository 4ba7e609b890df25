#pragma once

// Writes a comma-separated list of four-digit accounts as the account ranges of the template language ("1910..1930,1960"). Two
// accounts follow each other when no account of the base chart lies between them. Finished lists are kept, so a list met again costs
// one lookup.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class AccountIntervalLists {
public:
    // The base chart's account numbers, asked for once, the first time they are needed.
    using ChartSource = std::function<QList<int>()>;
    explicit AccountIntervalLists(ChartSource chart) : chartSource(std::move(chart)) {}

    bool IsBaseAccount(int number);
    // The nearest account of the chart below the number, down to 1000; -1 for none, and for a number outside the chart.
    int PreviousBaseAccount(int number);
    // Accounts that are not in the chart are left out.
    QString CompressAccountList(const QString& list);

private:
    ChartSource chartSource;
    QSet<int> baseAccounts;
    bool loaded = false;
    QHash<QString, QString> finished;
};
