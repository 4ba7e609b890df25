#pragma once

// The plain income statement lists accounts under headings that print no amounts. This follows the printed rows and says when a
// heading is due for a sum line that the template does not have. It also keeps any sum text from being printed twice.

#include "report/statements/BrRrTreeNodePtrList.h"

struct ClosingSettings;

// Texts that have been met, whatever their case. Switched off, it remembers nothing.
class CSeenTextList {
public:
    explicit CSeenTextList(bool on) : on(on) {}

    bool IsOn() const { return on; }
    void Add(const QString& text);
    bool Contains(const QString& text) const { return texts.contains(text, Qt::CaseInsensitive); }

private:
    bool on;
    QStringList texts;
};

class GeneratedSums {
public:
    GeneratedSums(const ClosingSettings& closing, int flags);

    void NotePrinted(const StatementRow& row);
    // The heading to be summed before the next row, which is null at the end; or null.
    const StatementRow* TakeHeadingToSum(const StatementRow* next);
    // False when a sum with that text has been printed.
    bool ClaimSumText(const QString& text);

private:
    bool IsDue(const StatementRow* next) const;

    const ClosingSettings& closing;
    CSeenTextList seen;
    const StatementRow* heading = nullptr; // the last one, until a sum follows it
    int accounts = 0;                      // under it
    int levelTwoAccounts = 0;
};
