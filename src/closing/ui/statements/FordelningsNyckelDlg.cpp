/*
 * Edits the heading and base accounts of one distribution key, and keeps an account from standing
 * in two keys. The fields are copies of the key, which is written only when OK has passed the
 * checks for an empty heading, a valid interval and accounts held by other keys. The last check
 * can change those other keys in the shared rows, so it comes after the ones that can only refuse.
 */
#include "closing/ui/statements/FordelningsNyckelDlg.h"

#include "Util/Platform/Prompt.h"
#include "closing/checks/MappingChecks.h"
#include "report/statements/IntervalText.h"

namespace {

constexpr int keyTemplate = 67;

} // namespace

CFordelningsNyckelDlg::CFordelningsNyckelDlg(CFordData& rows, CFordRad& key, bool readOnly, QWidget* parent)
    : CVallkorBaseDialog(parent), rows(rows), key(key), readOnly(readOnly)
{}

void CFordelningsNyckelDlg::Build()
{
    using namespace ui;
    SetTemplate(keyTemplate, u"Fördelningsnycklar");
    SetLayout(Column{Form{{u"&Beskrivning:", Edit(Description, heading).MinSize(40).ReadOnly(readOnly)},
                          {u"Bas&konto:", Edit(BaseAccounts, interval).MinSize(40).ReadOnly(readOnly)}},
                     Buttons{Spring(), Ok(), Cancel(), Help()}});
}

void CFordelningsNyckelDlg::OnInitDialog()
{
    CVallkorBaseDialog::OnInitDialog();
    heading = key.heading;
    interval = key.GetInterval();
}

void CFordelningsNyckelDlg::EndWithOK()
{
    // Ends with IdOk although nothing is written, so a caller cannot take that result as proof of
    // a change.
    if (readOnly) {
        EndDialog(IdOk);
        return;
    }
    // Dashes become dots and spaces go before any check, so validation, the duplicate search and
    // the stored key all work on the same text.
    interval = ReplaceDashWithDots(interval.trimmed()).remove(u' ');
    if (heading.trimmed().isEmpty()) {
        PMessageBoxWarning(u"Beskrivningsfältet får inte vara tomt.");
        GotoCtrl(Description);
        return;
    }
    if (QString message; !ValidateAccountInterval(IntervalMessage::Dialog, interval, message)) {
        PMessageBoxWarning(message);
        GotoCtrl(BaseAccounts);
        return;
    }
    // Nothing after this may refuse, since accounts may by now have been taken from other keys.
    if (!CheckDuplicateAccounts())
        return;
    key.heading = heading.trimmed();
    key.ChangeInterval(interval);
    EndDialog(IdOk);
}

bool CFordelningsNyckelDlg::CheckDuplicateAccounts()
{
    const QList<AccountInterval> mine = ParseRowIntervals(interval);
    QList<CFordRad*> others;
    QStringList lines;
    for (const auto& row : rows.rows) {
        // The rows may hold the stored version of the key being edited; without this test it would
        // be reported as a duplicate of itself.
        if (row->identifier == key.identifier)
            continue;
        // Tries the accounts one by one, both ends included, and stops at the first hit: 4000 to
        // 4010 takes at most 11 lookups for each key.
        const bool overlaps = std::ranges::any_of(mine, [&](const AccountInterval& range) {
            for (int account = range.low; account <= range.high; ++account)
                if (row->HasAccount(account))
                    return true;
            return false;
        });
        if (overlaps) {
            others.append(row.get());
            lines.append(QString("%1 %2").arg(row->GetInterval(), row->heading));
        }
    }
    if (others.isEmpty())
        return true;
    const QString question = "Ett konto i baskontointervallet finns redan på en annan rad. Kontot finns på nedanstående rad(er):\n\n" +
                             lines.join(u'\n').replace(u'\t', u' ') +
                             (others.size() == 1 ? "\n\nSka alla dubblettkonton tas bort från ovanstående rad?"
                                                 : "\n\nSka alla dubblettkonton tas bort från ovanstående rader?");
    // Declining returns to the open dialog with no key changed, so the user can correct the
    // interval.
    if (PMessageBoxQuestion(question, u"&Ja;&Nej", 1, 2) != 1)
        return false;
    // Each key listed in the question loses the accounts at once, in the rows shared with the
    // calling dialog.
    for (const CFordRad* other : others)
        RemoveAccountsFromKey(interval, rows, other->identifier);
    return true;
}

void CFordelningsNyckelDlg::RemoveAccountsFromKey(const QString& newInterval, CFordData& keys, int identifier)
{
    // The key is looked up by identifier, and one that is not among the rows changes nothing.
    for (const auto& row : keys.rows)
        if (row->identifier == identifier)
            row->ChangeInterval(RemoveAccountsFromIntervalText(row->GetInterval(), newInterval));
}
