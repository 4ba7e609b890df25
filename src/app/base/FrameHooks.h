// Where the main window hands work on to the folders below it. The commands and requests go into Frame().commands; while nobody has
// added one, the frame does without.
#pragma once

#include "Util/PUtil/values/Int.h"
#include "Util/PUtil/values/Num.h"
#include "closing/model/UserSettings.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace Cmd {
enum HookId {
    /// Each tick of the autosave timer. None comes while OpeningState::busy is set or a modal window is open.
    AutoSave = 888,
    /// A request with a QString: the full path of the closing that the command line names.
    OpenNamedClosing = 57601,
    /// A request with a FindingSummary.
    SummarizeFindings = 33132,
    // The dialogs behind the buttons of the program settings.
    ReportProperties = 1784,
    /// A request with a ReportFont, which the dialog changes and answers true after OK.
    ReportFontDialog = 1854,
    Rates = 8003,
    // Commands of the menus and keys.
    ShowMonitoringActivity = 33088,
    /// A request with a TransactionProposal: an appendix offers to book a difference.
    ProposeTransaction = 45002,
    /// A request with a ClosingCheckCount.
    CountClosingCheck = 45003,
    /// A request with an account number (int): the cell that has the focus is on that account, which the account analysis follows.
    TrackAccount = 45004,
    /// A request with a QString: the closing's status as the bureau product's client manager answers it, its fields tab-separated.
    ClientClosingStatus = 45006,
};
} // namespace Cmd

/// What the commands that open and create closings share with the frame, which reads it at start and stores it at exit.
struct OpeningState {
    LastOpened recent;
    int autoSaveMinutes = 0;
    bool busy = false; ///< A closing is being opened, created or imported.
};

/// The checks that the front page of the start group sums up.
struct FindingSummary {
    enum class Subject { Mapping, Statements };
    Subject subject = Subject::Mapping;
    QStringList findings{}; ///< The answer: each entry's text, a blank and its detail text, with chained entries after their head.
};

enum class ProposalSide { None = 0, Debit = 1, Credit = 2 };

/// A row that a caller wants booked: the amount goes to its side, negated when negative.
struct ProposalRow {
    CInt account{}; ///< 0 or empty: none
    CNum2 amount{};
    ProposalSide side = ProposalSide::None;
};

/// Shown to the user as a closing transaction to save, or to add to the last one.
struct TransactionProposal {
    QString text{};
    std::vector<ProposalRow> rows{};
    QString notice{};    ///< A warning shown before the proposal: the accounts that the chart lacks.
    bool booked = false; ///< The answer.
};

/// The findings of the closing check that are not marked done.
struct ClosingCheckCount {
    int errors = 0;
    int warnings = 0;
};

/// The maker's update service.
class IUpdater {
public:
    virtual ~IUpdater() = default;
    /// True when there is an update.
    virtual bool Check(const QString& productNumber, bool atStart) = 0;
    virtual bool IsReadyToInstall() = 0;
    /// True when the installation begins now, so that the program must end.
    virtual bool Install() = 0;
};
