#pragma once

// The appendices in a print run: the selection of appendices that the print centre offers and the run walks, the appendix index,
// and each appendix queued through its block's own printout. An embedded (OLE) appendix is never printed from here, and an external
// document goes only into a merged PDF; the user is told which were left out.

#include <QString>

#include <vector>

class CBilageTreeNodePtrList;
class CBlkData2;
class CPrintHandler;
class PrintRun;

// One appendix in use, as the selection shows it.
struct AppendixSelectionRow {
    enum class Statement { None, BalanceSheet, IncomeStatement }; // that of its main appendix
    QString number;
    QString name;
    int level = 1; // in the appendix tree, 1 for a main appendix
    bool hasContent = true;
    bool isMainAppendix = false;
    Statement statement = Statement::None;
    bool chosen = false;
    int blockKind = -1;
    int appendixNumber = -1;
};

// The appendices of the tree that are in use, in tree order, none chosen. With `allMarks`, a main appendix counts by its own use mark
// too; without, only by its content.
std::vector<AppendixSelectionRow> CollectAppendices(CBilageTreeNodePtrList& tree, bool allMarks);

// The selection of appendices that the print list refers to: the opener of the print centre builds it with all marks, the user
// marks entries in "Skriv ut utvalda bilagor", and the run prints the chosen ones.
class CBlkSel {
public:
    void Build(CBilageTreeNodePtrList& tree, bool allMarks) { entries = CollectAppendices(tree, allMarks); }
    void Clear() { entries.clear(); }

    std::vector<AppendixSelectionRow> entries;
};

// Whether a node of the appendix tree has the id (the id of a node, not the number of its appendix); 0 is none.
bool IsTreeNodeIdUsed(const CBilageTreeNodePtrList& tree, int nodeId);

// What an appendix is queued with.
struct AppendixVariants {
    bool withoutActions = true;
    bool withActions = true;
    bool includeOle = false;
    bool withStatus = true;
};

enum class AppendixQueued { NoBlock = 0, Embedded = 1, Queued = 2, EmbeddedLeftOut = 3 };

// Queues one appendix in a print job: block 000 with its page head, in the variant without actions, with actions or both; any other
// through its pages. An embedded appendix is only queued when asked for.
AppendixQueued AddAppendixToJob(CPrintHandler& job, CBlkData2* block, const AppendixVariants& variants);

// The index of the appendices, under "Bilageförteckning". It is made by the part of the program that lists the closing's
// appendices, which hands its queuing function over at start; without one the index prints nothing.
using QueueAppendixIndexFunction = void (*)(PrintRun& run, bool withSubAppendices);
void SetAppendixIndexQueue(QueueAppendixIndexFunction queue);
void AddAppendixIndex(PrintRun& run);

// The appendix kind of the print centre: the bookmark "Bilagor", the index and the appendices of the print list's selection.
void QueueAppendices(PrintRun& run);

// "1.2 Kassa": the appendix's number and name, the title of its part and of its line in a log.
QString AppendixTitle(const CBlkData2& block);
