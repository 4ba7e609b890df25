// The rows of a statement template with their base-account intervals, as the template page prints them.
#pragma once

#include "Util/PUtil/print/PrintData.h"
#include "report/statements/Statements.h"

class TemplateListing : public CPrintData {
public:
    explicit TemplateListing(const StatementTree& tree) : tree(tree) {}

    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;

private:
    const StatementTree& tree;
};
