#pragma once

// The standard appendix list: which forms can be created as sub-appendices, how they nest, and which base accounts make each of them
// fit. It is read from "bilagor.mal" in the "mall" folder each time it is needed; the program never writes it.

#include <QString>
#include <QStringList>

#include <vector>

class Books;
class CBlkCollection;

class CStandardListObject {
public:
    struct Range {
        int from, to;
    };

    static constexpr int topLevel = 3;

    int level = topLevel;
    QString name; // may hold line breaks
    QString code; // a block code, perhaps followed by "." and a parameter, as "070_2019.startDatum"
    std::vector<Range> ranges;

    // The number that the text begins with, after any blanks.
    bool ContainsAccount(const QString& account) const;
};

using StandardAppendixList = std::vector<CStandardListObject>;

inline constexpr QStringView standardAppendixListName = u"bilagor.mal";

// True when the file could be opened, also when it has no usable line. Names that depend on the fiscal year follow it.
bool ReadStandardAppendixList(StandardAppendixList& list, const QString& path, const Books& books);
// The list of the "mall" folder; empty when there is none.
StandardAppendixList ReadStandardAppendixList(const Books& books);

// Whether one more appendix of the entry's form may be created. A refused entry adds its name, when its form is known.
bool CanCreateStandardEntry(const CStandardListObject& entry, const CBlkCollection& blocks, QStringList& refusedNames);
