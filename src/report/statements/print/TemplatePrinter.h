#pragma once

// Prints the rows of a statement template with their intervals of base accounts.

#include "Util/PUtil/print/PrintData.h"
#include "report/statements/BrRrTreeNodePtrList.h"

class TemplatePrinter : public CPrintData {
public:
    explicit TemplatePrinter(const StatementTree& tree) : tree(tree) {}

    bool Print(int flags) override;
    void PrintPageHeader(int flags, int page) override;

    // Leaves out the headings under which no account has an amount, as the template's page does while it shows the used rows.
    bool onlyUsedRows = false;

private:
    const StatementTree& tree;
};
