// How the stand-ins for the closing store's functions answer, in this test program.
#pragma once

#include "closing/store/lifecycle/BalanceImport.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/OpenClosing.h"

struct LifecycleCalls {
    /// Whether the stand-in for opening succeeds; the store's own opens what is there.
    bool openSucceeds = true;
};

LifecycleCalls& Calls();
