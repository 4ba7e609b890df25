// The page view of the statement templates: the balance-sheet template and the two income-statement templates of the "Start" group.
#pragma once

#include "app/base/views/DialogView.h"

class FrameServices;

class CMallDialogView : public CDialogView {
public:
    CMallDialogView();

    /// A K3 closing whose income statement is by nature shows that template in place of the one by function.
    bool OpenPath(const CNavigatePath& wanted) override;
    int GetNavigationId() const override { return 0; }

protected:
    HeaderButtons GetHeaderButtons() const override;
};

void RegisterStatementPages(FrameServices& frame);
