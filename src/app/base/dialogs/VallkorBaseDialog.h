// The base of the pages and dialogs that change the open closing: the first change of a locked one asks whether to unlock it.
#pragma once

#include "app/base/FrameServices.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "closing/model/BaseBokfData.h"

class CVallkorBaseDialog : public CBaseDialog2 {
public:
    explicit CVallkorBaseDialog(QWidget* parent = nullptr, LockScope scope = LockScope::Closing);

    /// May ask. True when the change may go ahead.
    bool CheckLocked();
    /// Asks nothing.
    bool IsLocked() const;
    bool OnCtrlQueryChange(int, ChangeKind) override { return CheckLocked(); }

protected:
    CBokfData& closingData = Frame().Data();
    Books& books = Frame().GetBooks();

private:
    LockScope scope;
};
