/*
 * Builds one tab page of the print centre for its print kind and keeps the controls bound to the
 * record that the owner's print list holds for that kind. Build lays out the controls and must run
 * before OnInitDialog, which fills the document list, settles the starting state and calls
 * Refresh. From then on a changed control reaches OnCtrlCommitted, which runs ApplyRules on the
 * record and then tells the owner. The rules run while the kind is chosen (Vald), and the applying
 * flag, shared with EnableControls, keeps a change made by the rules from starting them again.
 */
#include "print/ui/PrintTab.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "print/reports/PrintList.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/PrintMargins.h"

#include <QListWidget>

namespace {

enum Control {
    // Closing transactions: the radios beside "Urval" 2002.
    Internal = 1680,
    External = 1681,
    // The number ranges of the internal and the external selection.
    InternalArea = 8106,
    ExternalArea = 8108,
    // The appendices: the radios beside "BlkUrval" 7020, and the choice of appendices.
    ChosenAppendices = 7019,
    AllUsedAppendices = 7018,
    AllAppendices = 7022,
    ChooseAppendices = 7021,
    // Moves the appendices on the paper of the default printer.
    AppendixMargins = 7903,
    // The actions: the radios beside "Urval" 2002.
    NotReady = 2007,
    Ready = 2005,
    // The annual report's documents.
    Documents = 9525,
    DocumentCount = 9526,
    MarkedCount = 9527,
    MarkAll = 9528,
    MarkNone = 9529,
};

constexpr int accountLength = 6;

using Bok = CBokForPrintInfoData;
using Rap = CRapportPrintInfoData;
using Bil = CBilagePrintInfoData;
using Map = CKopplingsTabellPrintInfoData;

} // namespace

CPrintTab::CPrintTab(IPrintArParantDlg& owner, PrintKind kind) : owner(owner), kind(kind) {}

QString CPrintTab::GetTitle() const
{
    return GetPrintKindRow(kind).title.toString();
}

bool CPrintTab::IsIncluded(const CPrintList& list) const
{
    return list.Get(kind).Vald;
}

void CPrintTab::SetIncluded(CPrintList& list, bool included) const
{
    list.Get(kind).Vald = included;
}

// Fetched from the owner at each call and returned by reference, so a write through it changes the
// print list at once and this page has nothing to store back.
CPrintInfoData& CPrintTab::Record() const
{
    return owner.GetPrintList().Get(kind);
}

int CPrintTab::ControlOf(int option) const
{
    return GetPrintKindRow(kind).options[option].control;
}

ui::Item CPrintTab::Check(int option, QStringView text) const
{
    return ui::Check(ControlOf(option), text, Record()[option]);
}

void CPrintTab::Build()
{
    const PrintKindRow& row = GetPrintKindRow(kind);
    // The Swedish annual report's page has no template of its own in the table; it is 199.
    SetTemplate(row.tabTemplate ? row.tabTemplate : 199, row.title);
    // BuildContent has to run before the layout is chosen, since it is what sets documents.
    ui::Item content = BuildContent();
    // The annual report's list of documents takes the page's height, so that its rubrics show without scrolling where there is room.
    SetLayout(documents ? ui::Column{ui::Stretch(std::move(content))} : ui::Column{std::move(content), ui::Spring()});
}

// A group of radios writes one option: its first radio has the id from the table, the others have
// ids from Control, and they differ in the value they store. Choosing the internal transactions
// thus sets Bok::Selection to Bok::Internal.
ui::Item CPrintTab::BuildContent()
{
    using namespace ui;
    CPrintInfoData& record = Record();
    switch (kind) {
    case PrintKind::AccountSummary:
        return Column{Check(CKontoPrintInfoData::OnlyUsed, u"E&ndast använda"),
                      Check(CKontoPrintInfoData::DebitCreditColumns, u"Visa &debet och kredit")};
    case PrintKind::ClosingTransactions: {
        RadioGroup selection(record[Bok::Selection]);
        return Column{Check(Bok::OnePerPage, u"En pe&r sida"),
                      selection.Option(ControlOf(Bok::Selection), u"A&lla", Bok::All),
                      selection.Option(Internal, u"I&nterna", Bok::Internal),
                      Indent(Panel(InternalArea, Row{Label(u"Urval:"), Edit(ControlOf(Bok::InternalFrom), record[Bok::InternalFrom]),
                                                     Label(u"-"), Edit(ControlOf(Bok::InternalTo), record[Bok::InternalTo]), Spring()})),
                      selection.Option(External, u"E&xterna", Bok::External),
                      Indent(Panel(ExternalArea, Row{Label(u"Urval:"), Edit(ControlOf(Bok::ExternalFrom), record[Bok::ExternalFrom]),
                                                     Label(u"-"), Edit(ControlOf(Bok::ExternalTo), record[Bok::ExternalTo]), Spring()}))};
    }
    case PrintKind::GeneralLedger:
        return Column{Check(CHuvudBokPrintInfoData::OnlyClosingTransactions, u"Endast &vallkorstransaktioner"),
                      Check(CHuvudBokPrintInfoData::LeaveOutNotToBeBooked, u"Ta &inte med vallkorstransaktioner \"bokföres ej\""),
                      Row{Label(u"&Konto"), Edit(ControlOf(2), record[2]).Width(8).MaxLength(accountLength), Label(u"-"),
                          Edit(ControlOf(3), record[3]).Width(8).MaxLength(accountLength), Spring()}};
    case PrintKind::Reports:
    case PrintKind::ReportsEnglish: {
        const bool swedish = kind == PrintKind::Reports;
        return Column{Check(Rap::BalanceReport, u"&Balansrapport"),
                      Check(Rap::IncomeReport, u"&Resultatrapport"),
                      Indent(Check(Rap::WithAccounts, u"med konton")),
                      Check(Rap::ByFunction, u"&Funktionsindelad resultatrapport"),
                      swedish ? Separator() : Item{},
                      swedish ? Check(Rap::ResultAnalysis, u"Resultatanal&ys") : Item{},
                      swedish ? Indent(Check(Rap::WithBudget, u"med budget")) : Item{},
                      swedish ? Separator() : Item{},
                      swedish ? Label(u"Balans- och Resultaträkningsmall").Id(8090) : Item{},
                      swedish ? Check(Rap::BalanceTemplate, u"Balansräkningsmall") : Item{},
                      swedish ? Check(Rap::IncomeTemplate, u"Resultaträkningsmall") : Item{},
                      swedish ? Indent(Check(Rap::TemplatesOnlyUsedRows, u"endast använda")) : Item{}};
    }
    case PrintKind::Appendices: {
        RadioGroup selection(record[Bil::Selection]);
        // The appendix's title is the user's or the register's ("maskiner & inventarier"), shown as it stands.
        const QString current = QStringLiteral("Ak&tuell bilaga ") + EscapeMnemonics(static_cast<Bil&>(record).currentAppendixText);
        return Column{
            Check(Bil::Index, u"Bilageförte&ckning"),
            Indent(Check(Bil::IndexWithSubAppendices, u"med underbilagor")),
            Separator(),
            Check(Bil::Appendices, u"Bila&gor"),
            Indent(Column{Check(Bil::WithoutActions, u"utan åtgärder"), Check(Bil::WithActions, u"med åtgärder"),
                          Check(Bil::WithStatus, u"med status"), Check(Bil::WithSignatureAndDate, u"med signatur och datum")}),
            Separator(),
            selection.Option(ControlOf(Bil::Selection), current, Bil::Current),
            Row{selection.Option(ChosenAppendices, u"Utvalda &bilagor", Bil::Chosen), Button(ChooseAppendices, u"V&älj ..."), Spring()},
            selection.Option(AllUsedAppendices, u"Alla a&nvända bilagor", Bil::AllUsed),
            selection.Option(AllAppendices, u"A&lla bilagor", Bil::AllAppendices),
            Check(Bil::ExternalDocuments, u"Ta med externa dokument"),
            Separator(),
            Row{Button(AppendixMargins, u"&Marginaler"), Spring()}};
    }
    case PrintKind::AnnualReport:
    case PrintKind::AnnualReportEnglish:
        // The pointer stays null for the other kinds, and OnInitDialog, OnCommand and ApplyRules
        // test it before they touch the list.
        documents = new QListWidget;
        documents->setSelectionMode(QAbstractItemView::MultiSelection);
        return Column{Labelled(u"D&okument", Stretch(Widget(Documents, documents))),
                      Row{Label(u"Antal:"), Label(u"0").Id(DocumentCount), Label(u"Markerade:"), Label(u"0").Id(MarkedCount), Spring()},
                      Group(u"Markera", Row{Button(MarkAll, u"A&lla"), Button(MarkNone, u"Av&m. alla"), Spring()})};
    case PrintKind::GeneralActions:
    case PrintKind::AnnualReportActions:
        return Radios(record[CAtgarderPrintInfoData::Selection],
                      {{ControlOf(0), u"A&lla", 0}, {NotReady, u"Ej kla&ra", 1}, {Ready, u"&Klara", 2}});
    case PrintKind::MappingTable:
        return Column{Check(Map::ByAccount, u"Kopplingstabell (efter konto)"),
                      Check(Map::ByBaseAccount, u"Kopplingstabell (efter baskonto)"), Check(Map::FieldCode1, u"Fältkod 1"),
                      Check(Map::FieldCode2, u"Fältkod 2")};
    case PrintKind::VoucherList:
    case PrintKind::ControlBalanceSheet:
    case PrintKind::ClosingCheck: return Label(u"Inga inställningar för den här utskriften.");
    }
    return {};
}

void CPrintTab::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (documents) {
        auto& record = static_cast<CArsRedovisningPrintInfoData&>(Record());
        documents->clear();
        if (record.documentSelection) {
            // The Swedish report can open with the marks already stored in the selection.
            // Otherwise OnlyDocument decides: -1 marks all documents, and 2 marks just the third,
            // as the index counts from 0.
            const bool keepMarks = kind == PrintKind::AnnualReport && record.IsOn(CArsRedovisningPrintInfoData::KeepDocumentMarks);
            const int only = record.Value(CArsRedovisningPrintInfoData::OnlyDocument);
            int index = 0;
            for (DocumentChoice& choice : *record.documentSelection) {
                // The constructor adds the item to the list, which then owns it. A choice without
                // a rubric still gets an empty row, because StoreDocumentChoice takes row number
                // and position in documentSelection to be the same.
                auto* item = new QListWidgetItem(choice.rubric ? choice.rubric->name : QString(), documents);
                item->setSelected(keepMarks ? choice.chosen : only == -1 || only == index);
                ++index;
            }
        }
        // Connected after the rows are filled, so that marking them above does not run the rules
        // for one row after another; the Refresh at the end does it once.
        connect(documents, &QListWidget::itemSelectionChanged, this, [this] { Refresh(); });
        SetItemText(DocumentCount, QString::number(documents->count()));
    }
    // The number ranges unfold with the selection that they narrow.
    if (kind == PrintKind::ClosingTransactions) {
        // Both are hidden here because ApplyRules, which shows the right one, is not reached while
        // the kind is not chosen.
        ShowItem(InternalArea, false);
        ShowItem(ExternalArea, false);
    }
    // Without a current appendix its radio cannot stand as the choice. ApplyAppendixRules makes
    // the same change, but does not run for a kind that is not chosen.
    if (kind == PrintKind::Appendices && static_cast<Bil&>(Record()).currentAppendixText.isEmpty()) {
        CDInt& selection = Record()[Bil::Selection];
        if (Record().Value(Bil::Selection) == Bil::Current)
            selection = Bil::AllUsed;
    }
    Refresh();
}

bool CPrintTab::OnCommand(int id)
{
    if (id == MarkAll || id == MarkNone) {
        if (documents)
            id == MarkAll ? documents->selectAll() : documents->clearSelection();
        Refresh();
        return true;
    }
    if (id == AppendixMargins) {
        CPrintMargins(this).DoModal();
        return true;
    }
    // Only a true answer moves the selection to the chosen appendices, so a cancelled dialog
    // leaves the earlier choice. The owner's default answers false, and the button then changes
    // nothing.
    if (id == ChooseAppendices) {
        if (owner.ChooseAppendices())
            Record()[Bil::Selection] = Bil::Chosen;
        Refresh();
        return true;
    }
    return CBaseDialog::OnCommand(id);
}

// SetIncluded has to come before a call with true: while the record's Vald is off, OnCtrlCommitted
// returns before the rules, and controls that they would disable stay enabled.
void CPrintTab::EnableControls(bool enable)
{
    // The earlier value is put back instead of false, so that a call made from within the rules
    // leaves them guarded and does not start them anew.
    const bool wasApplying = applying;
    applying = true;
    for (QWidget* child : CPDialog::Content()->findChildren<QWidget*>())
        child->setEnabled(enable);
    applying = wasApplying;
    if (enable && !applying)
        OnCtrlCommitted(0);
}

// The base class hears of the change in any case; the rules and the owner only when the kind is
// chosen and no pass is under way. The id is that of the changed control, or 0 from Refresh and
// EnableControls.
void CPrintTab::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    if (!Record().Vald || applying)
        return;
    applying = true;
    ApplyRules(id);
    applying = false;
    owner.OnPrintListChanged();
}

// Copies the marks from the list to the print list's choices, row by row. Without a document
// selection just the counter of marked rows is brought up to date. The list must exist, which
// ApplyRules checks first.
void CPrintTab::StoreDocumentChoice()
{
    auto& record = static_cast<CArsRedovisningPrintInfoData&>(Record());
    SetItemText(MarkedCount, QString::number(documents->selectedItems().size()));
    if (!record.documentSelection)
        return;
    for (int index = 0; index < documents->count() && index < int(record.documentSelection->size()); ++index)
        (*record.documentSelection)[index].chosen = documents->item(index)->isSelected();
    if (kind == PrintKind::AnnualReportEnglish)
        KeepNumberedPages(*record.documentSelection);
}

// Marks again what the user may not leave out. With numbering from index 1 and an automatic table
// of contents chosen, a document left out at index 2 is put back, while the one at index 0 may
// stay out.
void CPrintTab::KeepNumberedPages(std::vector<DocumentChoice>& choices)
{
    // An automatic table of contents counts the numbered pages, so none of them may be left out; the certificate of adoption may.
    // Asking for the kind of contents may settle the document's current alternative, which changes nothing that is printed.
    const auto automaticContents = [](const DocumentChoice& choice) {
        return choice.chosen && choice.rubric && const_cast<CReportRub*>(choice.rubric)->IsAutomaticContents();
    };
    if (std::ranges::all_of(choices, &DocumentChoice::chosen) || std::ranges::none_of(choices, automaticContents))
        return;
    const auto numbered =
        std::ranges::find_if(choices, [](const DocumentChoice& choice) { return choice.rubric && choice.rubric->StartsPageNumbering(); });
    // When no document starts the numbering, the whole report counts as numbered.
    const int first = numbered == choices.end() ? 0 : int(numbered - choices.begin());
    const QString certificate = GetAdoptionCertificateDocId(Frame().GetBooks().closing);
    const auto isCertificate = [&](const DocumentChoice& choice) { return choice.rubric && SameId(choice.rubric->docId, certificate); };
    // A pass that only looks comes first, so that the message is shown once and before anything
    // changes.
    bool invalid = false;
    for (int index = first; index < int(choices.size()); ++index)
        invalid |= !choices[index].chosen && !isCertificate(choices[index]);
    if (!invalid)
        return;
    // The box beeps by itself.
    InfoBox(
        u"Utskriften innehåller en automatiskt genererad innehållsförteckning.\nDärför kan du inte välja bort sidor som är sidnumrerade");
    // Without the blocker each row put back would send itemSelectionChanged and call Refresh in
    // the middle of the loop.
    const QSignalBlocker quiet(documents);
    for (int index = first; index < int(choices.size()) && index < documents->count(); ++index)
        if (!choices[index].chosen && !isCertificate(choices[index])) {
            choices[index].chosen = true;
            documents->item(index)->setSelected(true);
        }
    SetItemText(MarkedCount, QString::number(documents->selectedItems().size()));
}

// The id tells which control the user changed, where a rule lets the latest change win. With the 0
// that Refresh passes, neither end of a number range counts as changed.
void CPrintTab::ApplyRules(int id)
{
    CPrintInfoData& record = Record();
    // Keeps a range in order by moving the end that was not changed. From 5-9, a new start of 12
    // gives 12-12, and a new end of 3 gives 3-3. A range with an empty end is left as it is.
    const auto orderPair = [&](int from, int to) {
        if (record[from].IsEmpty() || record[to].IsEmpty())
            return;
        if (id == ControlOf(from) && record.Value(from) > record.Value(to))
            record[to] = record.Value(from);
        else if (id == ControlOf(to) && record.Value(to) < record.Value(from))
            record[from] = record.Value(to);
    };
    switch (kind) {
    case PrintKind::ClosingTransactions: {
        orderPair(Bok::ExternalFrom, Bok::ExternalTo);
        orderPair(Bok::InternalFrom, Bok::InternalTo);
        const int selection = record.Value(Bok::Selection);
        ShowItem(InternalArea, selection == Bok::Internal);
        ShowItem(ExternalArea, selection == Bok::External);
        break;
    }
    case PrintKind::Reports:
        EnableCtrl(ControlOf(Rap::WithBudget), record.IsOn(Rap::ResultAnalysis));
        EnableCtrl(ControlOf(Rap::TemplatesOnlyUsedRows), record.IsOn(Rap::BalanceTemplate) || record.IsOn(Rap::IncomeTemplate));
        // The budget and template controls exist on the Swedish page only; the rule for accounts
        // below holds for both languages.
        [[fallthrough]];
    case PrintKind::ReportsEnglish:
        EnableCtrl(ControlOf(Rap::WithAccounts), record.IsOn(Rap::BalanceReport) || record.IsOn(Rap::IncomeReport));
        break;
    case PrintKind::Appendices: ApplyAppendixRules(id); break;
    case PrintKind::AnnualReport:
    case PrintKind::AnnualReportEnglish:
        if (documents)
            StoreDocumentChoice();
        break;
    default: break;
    }
}

void CPrintTab::ApplyAppendixRules(int id)
{
    CPrintInfoData& record = Record();
    const bool appendices = record.IsOn(Bil::Appendices);
    // Ticking one of the two clears the other, and clearing one ticks the other; the box just
    // changed decides.
    if (appendices) {
        // Exactly one of "utan åtgärder" and "med åtgärder".
        if (id == ControlOf(Bil::WithActions))
            record[Bil::WithoutActions] = !record.IsOn(Bil::WithActions);
        else if (id == ControlOf(Bil::WithoutActions))
            record[Bil::WithActions] = !record.IsOn(Bil::WithoutActions);
        // Both are off when another control was changed, as when the appendices are switched on in
        // a record that has neither; then "utan åtgärder" is ticked.
        if (!record.IsOn(Bil::WithActions) && !record.IsOn(Bil::WithoutActions))
            record[id == ControlOf(Bil::WithoutActions) ? Bil::WithActions : Bil::WithoutActions] = 1;
    }
    const bool hasCurrent = !static_cast<Bil&>(record).currentAppendixText.isEmpty();
    if (!hasCurrent && record.Value(Bil::Selection) == Bil::Current)
        record[Bil::Selection] = Bil::AllUsed;
    EnableCtrls({ControlOf(Bil::WithoutActions), ControlOf(Bil::WithActions), ControlOf(Bil::WithStatus),
                 ControlOf(Bil::WithSignatureAndDate), ChosenAppendices, AllUsedAppendices, AllAppendices, ChooseAppendices},
                appendices);
    EnableCtrl(ControlOf(Bil::IndexWithSubAppendices), record.IsOn(Bil::Index));
    EnableCtrl(ControlOf(Bil::Selection), appendices && hasCurrent);
    // Read after the correction above: a selection moved from Current to AllUsed also opens the
    // choice of external documents.
    const int selection = record.Value(Bil::Selection);
    EnableCtrl(ControlOf(Bil::ExternalDocuments), appendices && (selection == Bil::AllUsed || selection == Bil::AllAppendices));
}
