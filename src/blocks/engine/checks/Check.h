#pragma once

// A finding of the closing check: plain data, with the place that it leads the user to. The functions below make the kinds of finding.

#include "Util/PUtil/values/PDate.h"
#include "blocks/engine/BlockKind.h"
#include "blocks/engine/cells/CellIds.h"

#include <optional>
#include <variant>
#include <vector>

enum class Severity { Error = 1, Warning = 2 };

constexpr int noAdvice = 0;
constexpr int noGroup = -1;
constexpr int noReference = -1;
constexpr int appendixListCommand = 33110;

// Where a finding leads.
namespace jump {
struct Appendix {
    BlockRef block;
    CellId cell = 0; // 0 leaves the focus alone
};
struct Command {
    int id;
    int field = 0; // of the command's dialog, to put the cursor in; 0 leaves it where the dialog puts it
};
struct Page {
    int id;
    int control = 0; // the field to mend; 0 leaves the focus where the page puts it
    int row = -1;    // of the field, a grid, the row to mend; -1 for none
};
struct Rubric {
    QString title{};
    std::optional<QString> id{}; // an empty one leads to the annual report as a whole
};
// Both concern the account that the detail text begins with.
struct AccountMapping {};
// An account's balance on the chart of accounts: this year's, or last year's closing balance, which the year opens with.
struct AccountBalance {
    int account = 0;
    bool previousYear = false;
};
struct StatementTemplate {};
struct Transaction {
    std::optional<int> number;
};
} // namespace jump

using Jump = std::variant<std::monostate, jump::Appendix, jump::Command, jump::Page, jump::Rubric, jump::AccountMapping,
                          jump::StatementTemplate, jump::Transaction, jump::AccountBalance>;

// What the windows do for a finding that the user activates.
class ICheckNavigator {
public:
    virtual ~ICheckNavigator() = default;
    virtual void NavigateToPage(int page) = 0;
    // The statement-template page that is left skips its own check.
    virtual void NavigateToPageUnchecked(int page) = 0;
    // Runs a command of the main frame once the activation has returned.
    virtual void PostCommand(int command) = 0;
    // Runs the command's dialog with the cursor in the field, where the dialog's folder serves that; else as PostCommand.
    virtual void RunCommandAtField(int command, int field)
    {
        static_cast<void>(field);
        PostCommand(command);
    }
    // An appendix without a form of the program's own, or theAppendixList, is chosen in the appendix list.
    virtual void OpenAppendix(const jump::Appendix& appendix) = 0;
    virtual bool IsIncomeStatementByFunction() const = 0;
    // These act on the page that has just been asked for, if it is open.
    virtual void SelectRubricByTitle(const QString& title) = 0;
    virtual void SelectRubricById(const QString& id) = 0;
    virtual void FocusControl(int control) = 0;
    // The row of a grid of that page, which gets the focus.
    virtual void FocusGridRow(int control, int row)
    {
        static_cast<void>(row);
        FocusControl(control);
    }
    virtual void ShowMappingDialogForAccount(int account) = 0;
    virtual void SelectAccountBalance(const jump::AccountBalance& balance) = 0;
    virtual void SelectTransaction(int number) = 0;
};

// What a finding says.
struct CheckText {
    QString text{};        // the reference, a tab and the description
    QString detail{};      // one or two fields, parted by a tab
    int advice = noAdvice; // in the string table
};

struct CCheck {
    Severity severity = Severity::Warning;
    int checkId = -1;
    QString text{};
    QString detailText{};
    int adviceId = noAdvice;
    int groupKey = noGroup;
    Jump target{};
    int referenceValue = noReference;
    bool header = false;

    bool done = false;
    CPDate doneDate = CPDate::Unset();
    QString doneBy{};

    // The further findings of its group, when it is the first.
    std::vector<CCheck> chain{};

    const QString& GetText() const { return text; }
    const QString& GetDetailText() const { return detailText; }
    bool IsHeader() const { return header; }
    void Activate(ICheckNavigator& navigator) const;
};

void ShowAnnualReportRubricById(ICheckNavigator& navigator, const QString& id);

CCheck CHeaderCheck(const QString& heading);
// A block that has no form of the program's own leads to the appendix list; so does theAppendixList.
CCheck CBilageCheck(Severity severity, int checkId, const CheckText& says, int group, const jump::Appendix& appendix);
constexpr jump::Appendix theAppendixList{{BlockKind::OleAppendix, 0}};
// True for a place that the appendix list shows: a block without a form of the program's own, or theAppendixList.
bool IsAppendixListPlace(const jump::Appendix& place);
CCheck CMDICheck(Severity severity, int checkId, const CheckText& says, int group, int command);
inline constexpr auto& CDlgCheckVallkor = CMDICheck;

CCheck CARTaxeringCheck(const CheckText& says, int group, const QString& rubricTitle);
CCheck CARTranslationCheck(int checkId, const CheckText& says, int group, const QString& rubricTitle);
CCheck CNotCheck(Severity severity, int checkId, const CheckText& says, int group, const QString& rubricTitle, const QString& rubricId);
CCheck CGenerellaAtgarderCheck(const CheckText& says);
CCheck CAtgarderArsredovisningCheck(const CheckText& says);
CCheck CAtgarderBilagorCheck(const CheckText& says, int group);
CCheck CDigitalProgramInst(const CheckText& says, int group, int field = 0);
// The control is the field of "Grunduppgifter årsredovisning" that "Gå till" puts the cursor in.
CCheck CDigitalGrunduppgifterCheck(int checkId, const CheckText& says, int group, int control = 0, int row = -1);
CCheck CDigitalARCheck(Severity severity, int checkId, const CheckText& says, int group, const QString& rubricId);
CCheck CKopplingsCheck(Severity severity, int checkId, const CheckText& says, int group);
// Leads to the account's balance on the chart of accounts, where it is to be mended.
CCheck CKontoSaldoCheck(Severity severity, int checkId, const CheckText& says, int group, const jump::AccountBalance& balance);
CCheck CBrRrCheck(Severity severity, int checkId, const CheckText& says, int group, int reference = noReference);
// The control is the field of "Grunduppgifter" that "Gå till" puts the cursor in.
CCheck CGrundUppgifterCheck(int checkId, const CheckText& says, int group, int reference = noReference, int control = 0);
CCheck CFuncRRCheck(const CheckText& says, int group, int reference = noReference);
CCheck CRrFunkCheck(const CheckText& says, int group);
CCheck CBrBalansCheck(int checkId, const CheckText& says, int group);
CCheck CTransDlgCheck(Severity severity, int checkId, const CheckText& says, int group, std::optional<int> transaction,
                      int reference = noReference);
