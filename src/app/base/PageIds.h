// The ids of the nodes of the navigation tree, and of the windows that show their pages.
#pragma once

#include "Util/PUtil/values/NavigatePath.h"

namespace Page {
enum Id {
    Home = 10000,
    StartGroup = 11000,
    StartFront = 11001,
    BasicData = 11002,
    ReportBasicData = 11003,
    Accounts = 11004,
    BalanceTemplate = 11005,
    IncomeTemplate = 11006,
    FunctionTemplate = 11007,
    ClosingGroup = 12000,
    ClosingFront = 12001,
    Appendices = 12002,
    Transactions = 12003,
    GeneralActions = 12004,
    AccountSummary = 12006,
    ReportGroup = 13000,
    ReportFront = 13001,
    Report = 13002,
    ReportActions = 13003,
    FinishGroup = 14000,
    FinishFront = 14001,
    ClosingCheck = 14002,
    LockAndExport = 14003,
    Submission = 14004,
    Signing = 14005,
    ControlBalance = 14500,
    Printouts = 15000,
    MyPage = 46000,
};
} // namespace Page

namespace PageView {
enum Id { None = -1, Home, MyPage, Start, Closing, Report, Finish, Templates, Transactions, Appendices, ControlBalance };
} // namespace PageView

/// Follow only moves the selection in the tree.
enum class PathUse { Follow, Open };

/// The page's group, if it has one, and the page.
CNavigatePath PathOfPage(int pageId);
