/*
 * Runs three guide pages from one class, where templateId picks the texts and the table command.
 * The chart and mapping pages have a button that asks the frame to open a table; the finishing
 * page has none. Opening a page also sorts the accounts in the frame's books, and the mapping page
 * may open its table by itself when balances lack a base account.
 */
#include "closing/ui/start/StartGuideKnapp.h"

#include "app/base/FrameServices.h"
#include "closing/model/Books.h"

#include <QPushButton>

namespace {

enum Control { TableButton = 2659, Explanation = 9577 };

// Invalid, empty and zero amounts all count as no balance.
bool HasValue(const CNum2E& value)
{
    return !value.IsInvalid() && !value.IsEmpty() && !value.IsZero();
}

} // namespace

CStartGuideKnapp::CStartGuideKnapp(int templateId, QWidget* parent) : CStartGuidePage(parent), templateId(templateId) {}

// One balance is enough: BASKONTO 0 with BOKSALDO 500 and an empty FGSALDO gives true, whereas
// BASKONTO 0 with both zero is passed over.
bool CStartGuideKnapp::HasUnmappedBalances(const CKontoHanterare& accounts)
{
    for (const CKonto& account : accounts.All())
        if (account.BASKONTO == 0 && (HasValue(account.BOKSALDO) || HasValue(account.FGSALDO)))
            return true;
    return false;
}

void CStartGuideKnapp::Build()
{
    using namespace ui;
    switch (templateId) {
    case chartTemplate:
        SetTemplate(templateId, u"Nytt Vallkor - steg 4: Kontrollera kontoplan");
        SetLayout(Column{Info(Explanation, u"SGuide4"), Row{Button(TableButton, u"&Kontoplan ...", [this] { OpenTable(); }), Spring()},
                         Stretch(Spring()), GuideButtons(Back::Shown)});
        break;
    case mappingTemplate:
        SetTemplate(templateId, u"Nytt Vallkor - steg 5: Kopplingstabell");
        SetLayout(Column{Info(Explanation, u"SGuide5"),
                         Row{Button(TableButton, u"K&opplingstabell ...", [this] { OpenTable(); }), Spring()}, Stretch(Spring()),
                         GuideButtons(Back::Shown)});
        break;
    default:
        SetTemplate(templateId, u"Nytt Vallkor - steg 6: Slutför");
        SetLayout(Column{Info(Explanation, u"SGuide6"), Stretch(Spring()), GuideButtons(Back::Shown, u"&Slutför")});
        break;
    }
}

void CStartGuideKnapp::OnInitDialog()
{
    FrameServices* frame = FrameIfAny();
    const bool tableAvailable = frame && frame->commands.Serves(templateId == chartTemplate ? Cmd::GuideChart : Cmd::GuideMappingTable);
    EnableItem(TableButton, tableAvailable);
    // The table is only offered for a look: Enter goes on.
    if (auto* table = GetItem<QPushButton>(TableButton))
        table->setAutoDefault(false);
    GotoCtrl(IdOk);
    if (!frame)
        return;
    CKontoHanterare& accounts = frame->GetBooks().accounts;
    // The call is queued, so the table opens only after this method has returned, with the page
    // set up and the accounts sorted.
    if (templateId == mappingTemplate && tableAvailable && frame->GetBooks().closing.chartVersion != ChartType::None &&
        HasUnmappedBalances(accounts))
        QMetaObject::invokeMethod(
            this, [this] { OpenTable(); }, Qt::QueuedConnection);
    accounts.SortAccounts();
}

void CStartGuideKnapp::OpenTable()
{
    FrameServices* frame = FrameIfAny();
    if (!frame)
        return;
    // The chart request's result is ignored, while mappingUnchecked is cleared only when the
    // mapping request returns true.
    if (templateId == chartTemplate)
        frame->commands.Request(Cmd::GuideChart, tables);
    else if (frame->commands.Request(Cmd::GuideMappingTable, tables))
        mappingUnchecked = false;
}
