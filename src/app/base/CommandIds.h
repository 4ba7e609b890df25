// The ids of the commands that more than one folder names. Those that only open a page are known to the main frame alone.
#pragma once

namespace Cmd {
enum Id {
    // Of the active page or view.
    DeleteRow = 505,
    InsertRow = 506,
    NextPage = 1412,
    PreviousPage = 1413,
    PageHelp = 1414,
    ShowList = 32802,
    QuickChoice = 32810,
    MarkReady = 33033,
    NextControl = 40784,
    PreviousControl = 40785,
    New = 40800,
    Change = 40801,
    Delete = 40803,
    SaveRecord = 40804,
    UndoRecord = 40805,
    First = 40806,
    Previous = 40807,
    Next = 40808,
    Last = 40809,
    ViewHelp = 40820,
    ToggleList = 40827,
    // The menu's "Bilagor", which an appendix window takes as a request for the list.
    AppendicesPage = 33110,
    // What the keys of the record commands are to a dialog.
    DialogNew = 64126,
    DialogChange = 64127,
    DialogDelete = 64128,
    DialogFirst = 64129,
    DialogPrevious = 64130,
    DialogNext = 64131,
    DialogLast = 64132,
    DialogPrint = 64134,

    // Closings.
    LockClosing = 33043,
    OpenClosing = 33061,
    NewClosing = 33062,
    DeleteClosing = 33083,
    SendClosing = 33084,
    ReceiveClosing = 33085,
    Backup = 33086,
    RestoreBackup = 33087,
    DeleteCompany = 33133,
    Welcome = 33150,
    ClosingCheck = 33046,
    // The requests of "Gå till" of the closing check, each served by the folder of the page that the check has just opened: with an
    // int, the account whose row and mapping to show; with a jump::Rubric, the annual report's rubric to select, by title or id; with
    // an int, the signed number of the closing transaction to show; with a jump::Appendix, the appendix to open with its cell focused.
    ShowAccountMapping = 33200,
    SelectReportRubric = 33201,
    SelectClosingTransaction = 33202,
    OpenCheckedAppendix = 33203,
    // With a jump::Command, the dialog of the command to run with the cursor in the field that the finding is about; answered true
    // by the folder of the dialog.
    RunCommandAtField = 33204,
    // With a jump::AccountBalance, the account's balance to put the cursor in on the chart of accounts.
    SelectAccountBalance = 33205,
    // Requests of the new closing guide's pages, with a GuideTables, answered true after OK: the chart of accounts as a step of the
    // guide, and the mapping table of the closing being made. The folder of those dialogs serves them.
    GuideChart = 33291,
    GuideMappingTable = 33292,

    // Accounts, appendices and actions.
    MappingTable = 32853,
    BalanceReport = 32860,
    IncomeReport = 32861,
    ShowResult = 32867,
    AccountActions = 32883,
    RecentAppendix = 32896,
    AccountAnalysis = 33018,
    CreateAccount = 33032,
    AppendixActions = 33053,
    PrintAppendix = 33091,
    ChooseAccount = 45001,

    // Import and export.
    ExportBalancesToSie = 32886,
    ExportVouchersToSie = 32888,
    ExportReportText = 33034,
    ExportReportTemplate = 33035,
    ImportReportTemplate = 33036,
    ExportControlBalanceText = 33037,
    UpdateFromAccountingProgram = 33039,
    UpdateFromSie = 33040,
    ExportOrderToAccountingProgram = 33041,
    ExportOrderToSie = 33042,
    ExportAuditBasis = 33044,
    UpdateFromBureau = 33045,
    ExportEnglishReportText = 33049,
    DownloadRates = 33066,
    ExportToTaxPrograms = 33067,
    ImportFixedAssets = 33076,
    ExportStatementTemplate = 33092,
    ImportStatementTemplate = 33093,
    DownloadTemplates = 33096,
    DeleteReport = 33123,
    // A request with a BureauExportRequest: the bureau product writes the client's data for the start-data reader to read again.
    BureauCompanyExport = 33290,
    ExportActions = 33124,
    ImportActions = 33131,
    ImportLedgers = 33153,

    // Printing, tools and help.
    PrintCentre = 33056,
    PrintCentreButton = 33141,
    ProgramSettings = 33057,
    WorkflowHelp = 33055,
    Handbook = 33149,
    ChecklistHelp = 33161,
    Calculator = 40772,
    // The appendix value help, "Bilagevärdeshjälp", reached by its key alone.
    AppendixValueHelp = 33064,
    VersionNews = 40775,
    Support = 40779,
};
} // namespace Cmd
