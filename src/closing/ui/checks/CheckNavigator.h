#pragma once

// Where "Gå till" of a finding leads in the main window: to its page, and then through a request to the row, rubric or appendix that
// the finding is about, when the folder that owns that page serves it (the requests of "Gå till" in CommandIds.h). While nobody
// serves a request, the finding's page is shown.

#include "app/base/CommandIds.h"
#include "blocks/engine/checks/Check.h"

class FrameServices;

class CFrameCheckNavigator : public ICheckNavigator {
public:
    explicit CFrameCheckNavigator(FrameServices& frame) : frame(frame) {}

    void NavigateToPage(int page) override;
    void NavigateToPageUnchecked(int page) override;
    void PostCommand(int command) override;
    void RunCommandAtField(int command, int field) override;
    void OpenAppendix(const jump::Appendix& appendix) override;
    bool IsIncomeStatementByFunction() const override;
    void SelectRubricByTitle(const QString& title) override;
    void SelectRubricById(const QString& id) override;
    void FocusControl(int control) override;
    void FocusGridRow(int control, int row) override;
    void ShowMappingDialogForAccount(int account) override;
    void SelectAccountBalance(const jump::AccountBalance& balance) override;
    void SelectTransaction(int number) override;

private:
    FrameServices& frame;
};
