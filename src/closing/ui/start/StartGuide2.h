// The page of the new-closing guide that chooses where the chart of accounts comes from.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "closing/ui/start/GuidePage.h"

/// Where the accounts come from.
class CStartGuide2 : public CStartGuidePage {
public:
    enum Choice { FromBureau = 2744, FromSie = 2608, FromAccountingProgram = 2609, Manual = 2611 };

    explicit CStartGuide2(QWidget* parent = nullptr);
    CDInt choice{FromSie};
    /// The accounting program can be chosen only where one is installed.
    bool accountingProgramInstalled = false;
    bool manualEntryAvailable = true;
    /// The files that the bureau product stores for its client, which the program running on its own has not.
    bool bureauFilesAvailable = false;

protected:
    void Build() override;
};
