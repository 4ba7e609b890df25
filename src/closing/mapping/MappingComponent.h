#pragma once

// The mapping component: answers command documents with the charts, with proposals, and by reading and writing mapping-table files.
// It shows nothing; a failure is a reply with the parameters Felnr, Feltext and Feldetaljer.

#include "closing/mapping/Charts.h"

#include <future>

struct CommandDocument;

class MappingComponent {
public:
    explicit MappingComponent(QString chartFolder);

    // The one with the shipped charts, which it reads once.
    static MappingComponent& Shipped();

    QString Execute(const QString& commandXml);
    // The reply to a command that a caller in this process has at hand, which the command's text would only copy.
    CommandDocument Answer(const CommandDocument& command);

    // For a caller in this process: the lists of the reading commands' answers, each entry as a reader of the answer gets it back,
    // without the documents between. Nothing when the charts cannot be read, which the command answers with its failure.
    std::optional<QList<AccountEntry>> ListBaseAccounts();
    std::optional<QList<AccountEntry>> ListChart(const QString& chartType);
    std::optional<QList<AccountEntry>> ListProposals(const QString& chartType, const QList<int>& numbers);

    // Reads the charts on a thread of its own while the caller has time, such as a dialog waiting for the user: the first that
    // needs them takes what it read, and waits only for the rest of that reading. A reading that failed is tried again then, as
    // when none was read ahead.
    void ReadAhead();

private:
    struct Reading {
        std::optional<Charts> charts;
        QString unreadablePath;
    };

    const Charts* ReadCharts();

    QString chartFolder;
    std::optional<Charts> charts;
    QString unreadablePath;
    std::future<Reading> readAhead;
    // Each chart's list, made once: the charts do not change once read.
    std::optional<QList<AccountEntry>> baseList;
    std::map<QString, QList<AccountEntry>> chartLists;
    // The last reply to each command that only reads the charts, which do not change once read, with the command's text.
    std::map<QString, std::pair<QString, QString>> lastReadings;
};
