/*
 * Lays out the "Vallkor" front page and words the status of the last export. Build places the
 * links once; RefreshData then fills the status line from the event stamps in the books.
 */
#include "closing/ui/program/VallkorStartSidaDlg.h"

#include "Util/PUtil/controls/PText.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"

// A stamp counts as set when `who` is not empty. The direct export wins over the SIE file when
// both are set, without a comparison of their times.
QString TransactionExportStatus(const EventStamps& stamps)
{
    if (const EventStamp& direct = stamps.transactionsExportedToBookkeeping; !direct.who.isEmpty())
        return QString("Export av vallkorstransaktioner gjordes %1 av %2 direkt till bokföring.").arg(direct.when, direct.who);
    if (const EventStamp& sie = stamps.transactionsExportedToSie; !sie.who.isEmpty())
        return QString("Export av vallkorstransaktioner gjordes %1 av %2 till SIE-fil.").arg(sie.when, sie.who);
    return QStringLiteral("Ingen export av vallkorstransaktioner har gjorts.");
}

// The order matters: Build takes the links by index, and the status line belongs right after the
// third, the transactions.
QList<FrontPageLink> CVallkorStartSidaDlg::GetLinks() const
{
    return {{Appendices, "{fss14bUcAB:Vallkorsbilagor}",
             "Bilagorna som dokumenterar balansposterna: avstämningar, specifikationer, avskrivningar och skatter. Varje bilaga "
             "jämförs med bokföringen, och differenser kan bokas som vallkorstransaktioner.",
             Page::Appendices},
            {GeneralActions, "{fss14bUcAB:Generella åtgärder, Reko/Rex}",
             "Åtgärdslistan för hela vallkoret, enligt Reko eller Rex. Bocka av varje åtgärd när den är gjord och anteckna vad som "
             "kom fram.",
             Page::GeneralActions},
            {Transactions, "{fss14bUcAB:Vallkorstransaktioner}",
             "Verifikationerna som vallkoret har gett upphov till. De ändrar saldona i vallkoret och förs sedan över till bokföringen.",
             Page::Transactions},
            {AccountSummary, "{fss14bUcAB:Kontosammanställning}",
             "Alla konton med saldo före och efter vallkorstransaktionerna, de bilagor som kontot stäms av i, och om kontot är "
             "klarmarkerat.",
             Page::AccountSummary}};
}

void CVallkorStartSidaDlg::Build()
{
    using namespace ui;
    SetTemplate(704, frontPageTitle);
    // Indexes 0 to 3 are read below, so GetLinks must give at least four links.
    const QList<FrontPageLink> links = GetLinks();
    SetLayout(Column{Heading(u"Vallkor", u"CC_VALLKOR"), LinkItem(links[0]), LinkItem(links[1]), LinkItem(links[2]),
                     Indent(Row{Label(u"{b:Status:}"), Stretch(Dots(ExportStatus))}), LinkItem(links[3]), Spring()});
}

void CVallkorStartSidaDlg::RefreshData()
{
    // Only this text depends on the closing, so the layout needs no rebuilding at a refresh.
    SetItemText(ExportStatus, TransactionExportStatus(Frame().GetBooks().closing.eventStamps));
}
