#pragma once

// The mapping component: answers command documents with the charts, with proposals, and by reading and writing mapping-table files.
// It shows nothing; a failure is a reply with the parameters Felnr, Feltext and Feldetaljer.

#include "closing/mapping/Charts.h"

struct CommandDocument;

class MappingComponent {
public:
    explicit MappingComponent(QString chartFolder);

    // The one with the shipped charts, which it reads once.
    static MappingComponent& Shipped();

    QString Execute(const QString& commandXml);

private:
    CommandDocument Answer(const CommandDocument& command);

    QString chartFolder;
    std::optional<Charts> charts;
    // The last reply to each command that only reads the charts, which do not change once read, with the command's text.
    std::map<QString, std::pair<QString, QString>> lastReadings;
};
