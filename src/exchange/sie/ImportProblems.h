#pragma once

// The accounts about which one import has something to say.

#include <QSet>
#include <QStringList>

// Account numbers, each once, in the order in which they were met.
class NumberList {
public:
    // False when it was there already.
    bool Add(const QString& number);
    bool Add(int number) { return Add(QString::number(number)); }
    bool IsEmpty() const { return numbers.isEmpty(); }
    // The first nine, and "... m fl." when there are more.
    QString Shortened() const;

private:
    QStringList numbers;
    QSet<QString> known;
};

struct ImportProblems {
    NumberList notImportable;
    NumberList repeated;
    NumberList nameless;
    NumberList differing; // last year's closing balance is not this year's opening balance

    // One box, when there is any problem.
    void Warn(QStringView lastWords = {}) const;
};
