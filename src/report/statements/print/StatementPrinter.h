#pragma once

// Prints a statement tree on pages or into an RTF document, in the form that the flags choose. As a print job's header provider it
// repeats the closing's page header and the column heading on every page.

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "report/statements/Statements.h"
#include "report/statements/print/ColumnHeading.h"
#include "report/statements/print/StatementPrintFlags.h"

class StatementPrinter : public CPrintDataRTF {
public:
    explicit StatementPrinter(StatementTree& tree, UnitChoice unit = UnitChoice::Report) : tree(tree), unit(unit) {}

    // Calculates the tree and prints it. False for an empty tree.
    bool Print(int flags) override;
    // Prints the amounts that the rows hold.
    bool PrintStatement(int flags);
    // The columns that Print(flags) lays the rows out in, fitted to the amounts on out's page, for a heading that a caller prints above
    // them.
    ColumnEdges FittedEdges(CPrintDataRTF& out, int flags);
    // Copies of the rows that a print of this year alone would show, with the amounts that they hold.
    std::vector<std::unique_ptr<StatementRow>> CollectRows(int flags);

    void PrintPageHeader(int flags, int page) override;
    // Prints the column heading here, and keeps the title for the headers of the pages that follow.
    void PrintStatementHeader(int flags, const QString& title);

    QString printTitle;

private:
    int WithKind(int flags) const;
    // Read at the first page, and kept for the pages that follow.
    const StatementFonts& GetFonts();

    StatementTree& tree;
    UnitChoice unit;
    std::optional<StatementFonts> fonts;
    ColumnEdges edges; // of the statement being printed
};

/// Why a print of the statement laid out no page, in the user's words: it has no rows, or none of its accounts has a balance.
QString NothingToPrintText(const StatementTree& tree);
