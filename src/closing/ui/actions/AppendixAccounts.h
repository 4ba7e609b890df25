// Which main appendix of the open closing serves which accounts, from its statement templates and its appendix tree: a main appendix
// is linked to statement rows, and a row holds intervals of base accounts.
#pragma once

#include "closing/ui/actions/ActionsFile.h"

class CBokfData;
class CBlkData2;

// The main appendix linked to the statement row whose intervals hold the base account; null when there is none.
CBlkData2* FindAppendixForAccount(const CBokfData& data, int baseAccount);

class ClosingAppendixAccounts : public IAppendixAccounts {
public:
    explicit ClosingAppendixAccounts(const CBokfData& data) : data(data) {}

    // The intervals of the linked rows, in the order of the links, joined by ",". Empty, too, when the appendix has no node.
    QString IntervalsOfAppendix(int appendixNumber) const override;
    std::map<int, int> AppendicesOfAccounts() const override;

private:
    const CBokfData& data;
};
