#pragma once

// The shipped charts of accounts: the base chart, the standard chart of each chart type, and the base accounts proposed for its accounts.

#include "closing/mapping/AccountingXml.h"
#include "closing/model/AccountNumbers.h"

#include <map>

constexpr int noProposal = -1;

class Charts {
public:
    // Nothing, and the path of the culprit, when a file is missing or damaged.
    static std::optional<Charts> Read(const QString& folder, QString& unreadablePath);

    using Accounts = std::map<int, AccountEntry>;

    const Accounts& BaseChart() const { return baseChart; }
    // The types are "BAS95", "EUBAS" and "NE2007". Any other has no accounts and no proposals.
    const Accounts& StandardChart(const QString& type) const;
    // Goes by the first four digits. The entry carries the number asked for, and noProposal for a side without a base account.
    AccountEntry Propose(const QString& type, int number) const;
    QString GetBaseName(int base) const;

private:
    struct Rule {
        AccountInterval accounts;
        int base = noProposal;
        int creditBase = noProposal;
    };

    struct Chart {
        Accounts accounts;
        QList<Rule> rules;

        const Rule* FindRule(int number) const;
    };

    bool ReadBaseChart(const QString& path);
    bool ReadChart(const QString& type, const QString& path);

    Accounts baseChart;
    std::map<QString, Chart> charts;
};
