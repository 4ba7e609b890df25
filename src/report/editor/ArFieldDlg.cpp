/*
 * Fills a two-column list with field names and values, and ends the dialog with the key of the row
 * the user transfers. Each row holds its key as item string beside the visible "label, tab, value"
 * text: a transfer reads the key, while the button state depends on the value behind the tab.
 * Closing and transferring both store the report's fields before the dialog ends; the link to the
 * basic data page skips that step.
 */
#include "report/editor/ArFieldDlg.h"

#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "app/base/PageIds.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/statements/keyfigures/SaldoFromRadID.h"

namespace {

bool IsLogoField(QStringView name)
{
    return SameId(name, u"Företagslogotyp") || SameId(name, u"Företagslogotyp bakgrund");
}

// Breaks are removed without a space in their place: "A\r\nB" becomes "AB". Only the displayed
// value is shortened, since the transfer hands over the key.
QString OneLine(QString text)
{
    return text.remove(u'\r').remove(u'\n');
}

} // namespace

CArFieldDlg::CArFieldDlg(CReportCtrl& reportCtrl, bool readOnly, bool text, QWidget* parent)
    : CVallkorBaseDialog(parent, LockScope::AnnualReport), report(reportCtrl), readOnlyTarget(readOnly), textTarget(text)
{}

void CArFieldDlg::Build()
{
    using namespace ui;
    SetTemplate(800, u"Hämta grunduppgifter");
    SetLayout(Column{Stretch(List(Fields, ColumnSpecs{{"Fält", 50}, {"Värde", 50}})
                                 .MinSize(60, 16)
                                 .OnSelect([this] { UpdateButtons(); })
                                 .OnDoubleClick([this] { OnTransfer(false); })),
                     Buttons{Button(GoToBasicData, u"Gå till Grunduppgifter årsredovisning",
                                    [this] {
                                        // Ends with the cancel result before the page changes, so
                                        // DoModal does not answer FieldChosen.
                                        EndDialog(IdCancel);
                                        Frame().NavigateToPage(Page::ReportBasicData);
                                    }),
                             Spring(), Button(Transfer, u"&Överför", [this] { OnTransfer(false); }),
                             Button(TransferAsAmount, u"Överför som &belopp", [this] { OnTransfer(true); }).Hidden().Enabled(false),
                             Default(Close, u"&Stäng", [this] { StoreAndEnd(IdOk); }), Help()}});
}

// True means that the closing is open and may be edited, the reverse of what the name suggests.
bool CArFieldDlg::CheckLocked() const
{
    const CBaseBokfData& closing = Frame().GetBooks().closing;
    return closing.isOpen && !closing.IsLockedOrReadOnly(LockScope::AnnualReport);
}

void CArFieldDlg::OnInitDialog()
{
    chosenName.clear();
    FillList();
    // The first row is selected before UpdateButtons runs, because the button state is worked out
    // from the selection.
    GetItem<CPList>(Fields)->SetCurSel(0);
    if (!readOnlyTarget && CheckLocked() && textTarget)
        ShowItem(TransferAsAmount, true);
    UpdateButtons();
}

void CArFieldDlg::FillList()
{
    auto* list = GetItem<CPList>(Fields);
    // A digital submission carries no logo; a report on paper prints one, whichever templates it was made from.
    const bool digital = Frame().GetBooks().closing.digitalSubmission;
    const CArFieldMan& fields = report.RefreshFields();
    for (const QList<CompanyField>* group : {&fields.GetStandardFields(), &fields.GetDocumentFields()})
        for (const CompanyField& field : *group)
            if (!field.label.isEmpty() && !(digital && IsLogoField(field.label)))
                list->AddItemWithString(field.label + u'\t' + OneLine(field.value), field.label);

    for (const QString& key : fields.GetPersonFieldNames())
        list->AddItemWithString(key + u'\t' + fields.GetSignatureFieldValue(key), key);

    CSaldoFromRadID keyFigures(Frame().Data().statements);
    // The loop has no upper bound: the first empty name ends it. A key figure without a text is
    // left out, and the loop goes on to the next.
    for (int index = 0;; ++index) {
        const QString name = GetKeyFigureName(index);
        if (name.isEmpty())
            break;
        if (const std::optional<QString> text = keyFigures.GetKeyFigureText(name))
            list->AddItemWithString(name + u'\t' + *text, name);
    }
}

void CArFieldDlg::UpdateButtons()
{
    const auto* list = GetItem<CPList>(Fields);
    const bool may = list->GetCurSel() >= 0 && !readOnlyTarget && CheckLocked();
    EnableItem(Transfer, may);
    // Takes what follows the first tab, so "Antal\t12" gives "12". An empty value passes as a
    // number, so such a field can still go in as an amount.
    const QString value = list->GetCurSelText().section(u'\t', 1);
    const bool isNumber = value.trimmed().isEmpty() || !CNum0::FromText(value).IsInvalid();
    EnableItem(TransferAsAmount, may && isNumber && textTarget);
}

void CArFieldDlg::StoreAndEnd(int result)
{
    report.StoreFields();
    EndDialog(result);
}

void CArFieldDlg::OnTransfer(bool asAmount)
{
    // Checked again here because a double click on a row calls this directly, whatever state the
    // buttons are in.
    if (!CheckLocked() || readOnlyTarget)
        return;
    const auto* list = GetItem<CPList>(Fields);
    if (list->GetCurSel() < 0)
        return;
    chosenName = list->GetCurSelItemString();
    if (textTarget && IsLogoField(chosenName)) {
        PMessageBoxInfo(u"Företagslogotyp kan endast infogas i dokument som innehåller tabeller.");
        // The dialog stays open after the message, so the refused key must not remain as the
        // answer.
        chosenName.clear();
        return;
    }
    // The suffix comes after the logo test, which needs the bare key: "Namn" becomes
    // "Namn.Belopp".
    if (asAmount && !chosenName.isEmpty())
        chosenName = QString("%1.Belopp").arg(chosenName);
    StoreAndEnd(FieldChosen);
}
