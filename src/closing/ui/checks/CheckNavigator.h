#pragma once

// Where "Gå till" of a finding leads in the main window: to its page, and then through a request to the row, rubric or appendix that
// the finding is about, when the folder that owns that page serves it. While nobody serves a request, the finding's page is shown.

#include "blocks/engine/checks/Check.h"

namespace Cmd {
enum CheckPlaceId {
    /// A request with an int: the number of the account whose mapping the chart of accounts is to show.
    ShowAccountMapping = 33200,
    /// A request with a jump::Rubric: the rubric of the annual report to select, by title or id.
    SelectReportRubric = 33201,
    /// A request with an int: the closing transaction to select.
    SelectClosingTransaction = 33202,
    /// A request with a jump::Appendix: the appendix to open, with the focus on its cell.
    OpenCheckedAppendix = 33203,
};
} // namespace Cmd

class FrameServices;

class CFrameCheckNavigator : public ICheckNavigator {
public:
    explicit CFrameCheckNavigator(FrameServices& frame) : frame(frame) {}

    void NavigateToPage(int page) override;
    void NavigateToPageUnchecked(int page) override;
    void PostCommand(int command) override;
    void OpenAppendix(const jump::Appendix& appendix) override;
    bool IsIncomeStatementByFunction() const override;
    void SelectRubricByTitle(const QString& title) override;
    void SelectRubricById(const QString& id) override;
    void ShowMappingDialogForAccount(int account) override;
    void SelectTransaction(int number) override;

private:
    FrameServices& frame;
};
