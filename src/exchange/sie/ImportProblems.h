#pragma once

// The accounts about which one import has something to say.

#include <QSet>
#include <QStringList>

#include <vector>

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

// What a file's lines held that the import left out or took otherwise than written, each with its line number.
class LineRemarks {
public:
    // A box shows the first 20.
    LineRemarks() = default;
    explicit LineRemarks(int kept) : kept(kept) {}

    void Add(int line, const QString& remark);
    // Those of another from its `from`th up to its `to`th, in their order, but for its `left`th: a part of a file read by itself keeps
    // one more than are shown, for one that is left out as it is taken over.
    void AddFrom(const LineRemarks& other, int from, int to, int left = -1);
    bool IsEmpty() const { return count == 0; }
    int GetCount() const { return count; }
    // The first ones in the order of their lines, one a line, and how many more there are.
    QString Listed() const;

private:
    int kept = 20;
    std::vector<std::pair<int, QString>> shown;
    int count = 0;
};

struct ImportProblems {
    NumberList notImportable;
    NumberList repeated;
    NumberList nameless;
    NumberList differing; // last year's closing balance is not this year's opening balance
    // Which of the two last year's column takes, said after the differing ones.
    QString differingTaken;
    NumberList outsideStatements; // with a balance, and a number too short to reach a row of the statements
    NumberList notMadeByPeriods;  // a file of periods whose own closing balance of the year is not its opening and periods
    LineRemarks lines;

    // One box, when there is any problem. When lines were left out or changed, it asks whether to go on: false when the user stops.
    bool Warn(QStringView lastWords = {}) const;
};
