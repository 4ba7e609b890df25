// The index of the closing's appendices: a title page with the company and the fiscal year, and the appendices in the order of the
// appendix tree, each indented by its level, with its number. The parameter of Print is 1 to list the sub-appendices too.
#pragma once

#include "Util/PUtil/print/PrintData.h"

class CBilageNodeInfo;
class CBlkData2;
class CBokfData;
class PrintRun;

class CBilageForteckning : public CPrintData {
public:
    enum Parameter { MainAppendicesOnly = 0, WithSubAppendices = 1 };

    explicit CBilageForteckning(CBokfData& data) : data(data) {}

    bool Print(int parameter) override;
    // The index has no page head.
    void PrintPageHeader(int, int) override {}

private:
    struct Entry {
        const CBilageNodeInfo* node;
        const CBlkData2* block;
        QString title;
        bool incomeStatement; ///< A main appendix of the income statement.
    };
    QList<Entry> Entries(bool withSubAppendices) const;
    QStringList TitleLines(const QString& title, int left) const;

    CBokfData& data;
};

// For the print run of the appendices, which puts the index first.
void QueueAppendixIndex(PrintRun& run, CBokfData& data, bool withSubAppendices);
