#pragma once

// The key figures and equity rows as they were last computed for the open closing, by which changes are noticed.

#include <QHash>
#include <QString>

class CSaldoFromRadID;

// The annual report, as far as it follows the key figures.
class IKeyFigureUser {
public:
    virtual ~IKeyFigureUser() = default;
    // The rubrics that are marked done and use the field become changed.
    virtual void MarkRubricsUsingField(CSaldoFromRadID& values, const QString& field) = 0;
    // Follows every computation.
    virtual void RefreshFields() = 0;
};

struct KeyFigureHistory {
    // Set and owned by the annual report; null while there is none.
    IKeyFigureUser* user = nullptr;

    QHash<QString, qint64> lastMillionths; // by name; 0 when absent
    bool hasBeenComputed = false;          // until then there is nothing to compare with
    bool isComputing = false;

    // For another closing.
    void Forget()
    {
        lastMillionths.clear();
        hasBeenComputed = false;
    }
};
