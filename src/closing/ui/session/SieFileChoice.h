// Lets the user choose the SIE files of an import: one for an annual closing, one with balances and one with vouchers otherwise.
#pragma once

#include "closing/store/lifecycle/BalanceImport.h"

class CPPageWindow;

/// In the guide the dialogs have a button that goes back.
enum class ChoicePlace { Command, Guide };

class CSieFileChoice {
public:
    CSieFileChoice(const Books& books, ChoicePlace place);

    /// Starts as the SIE folder.
    QString folder;
    QString preselectedName;
    /// After IdOk.
    SieFiles files;
    /// The guide's window, in which the choice is a page.
    CPPageWindow* pageWindow = nullptr;

    /// IdOk, IdCancel or Cmd::PreviousPage.
    int Choose(ClosingKind kind);

private:
    const Books& books;
    ChoicePlace place;
};
