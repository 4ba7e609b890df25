// What the stand-ins for the closing store's opening, saving and import functions were asked, in this test program.
#pragma once

#include "closing/store/lifecycle/BalanceImport.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/OpenClosing.h"

struct LifecycleCalls {
    QStringList opened;
    int autoSaves = 0;
    QStringList deleted;
    QList<SieFiles> balanceUpdates;
    bool openSucceeds = true;
};

LifecycleCalls& Calls();
