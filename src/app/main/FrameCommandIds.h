// The ids of the commands that only the main frame gives: its pages, its windows and its help. Those that other folders name are in
// app/base/CommandIds.h.
#pragma once

namespace Cmd {
enum FrameId {
    // The file menu.
    CloseWindow = 33001,
    // The platform's own open, which here opens a closing.
    PlatformOpen = 57601,
    BureauProduct = 33023,
    ExportToTaxProgramsBureau = 33090,
    SubmissionLabel = 33155,
    PrinterSetup = 57606,
    Exit = 57665,

    // Pages.
    HomePage = 32803,
    MyPageCommand = 33094,
    StartFrontPage = 33101,
    BasicDataPage = 33102,
    BasicDataCommand = 33013,
    AccountsCommand = 32852,
    ReportBasicDataPage = 33103,
    AccountsPage = 33104,
    BalanceTemplatePage = 33105,
    IncomeTemplatePage = 33106,
    ClosingFrontPage = 33109,
    GeneralActionsPage = 33111,
    AccountSummaryPage = 33113,
    ReportFrontPage = 33114,
    ReportPage = 33115,
    FinishFrontPage = 33116,
    ClosingCheckPage = 33117,
    PrintCentrePage = 33118,
    LockAndExportPage = 33119,
    ExportPage = 33120,
    SendPage = 33121,
    TransactionsPage = 33122,
    SubmissionPage = 33135,
    IncomeTemplatePage2 = 33136,
    IncomeTemplatePage3 = 33137,
    FinishGroupPage = 33144,
    ClosingGroupPage = 33145,
    StartGroupPage = 33146,
    ReportGroupPage = 33147,
    ReportActionsPage = 33158,
    ControlBalancePage = 33165,
    SigningPage = 33095,
    GeneralActions = 33054,

    // The navigation bar and the professional bodies' reports.
    ToggleNavigateBar = 33098,
    FocusNavigateBar = 33143,
    FarReport = 33159,
    SrfReport = 33160,

    // Windows.
    PreviousWindow = 33002,
    NextWindow = 33003,
    CascadeWindows = 57650,
    TileWindows = 57651,
    CloseActiveWindow = 40776,
    // Back to the page or appendix window before the present one.
    Back = 33190,

    // Help.
    HelpContents = 57670,
    FocusHelpSearch = 40774,
    HelpIndex = 40780,
    HelpIndex2 = 57666,
    HelpDefault = 57668,
    SupportProgram = 40821,
    UpdateProgram = 40832,
    About = 57664,

    // Places on the tool bar.
    PageTitleField = -2,
    SearchField = 40831,
};
} // namespace Cmd
