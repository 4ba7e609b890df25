/*
 * Lets the user pick an account by the start of its number or by a text in its row, and keeps the
 * list, both fields and the transfer button in step. A typed change selects a row and fills the
 * other field; a selected row fills both. These paths share the filling flag, so that what one of
 * them sets does not start another. The rows come from the caller's list or, without one, from the
 * books. EndWithOK copies the number field into number, where the caller reads it.
 */
#include "closing/ui/accounts/KontoSelectDlg.h"

#include "Util/PUtil/lists/PList.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"

namespace {
constexpr int longestNameSearch = 5;
constexpr int shortAccount = 4;

QString BeforeBlank(const QString& text)
{
    // Without a blank the whole text comes back, so a row that is a bare number still yields it.
    return text.section(u' ', 0, 0);
}

QString AfterBlank(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QString() : text.mid(blank + 1);
}
} // namespace

QStringList AccountLines(const CKontoHanterare& accounts)
{
    QStringList lines;
    for (const CKonto& account : accounts.All())
        if (account.KONTONR != 0)
            lines.append(QString::number(account.KONTONR) + u' ' + account.KONTONAMN);
    return lines;
}

// The rows are not copied: FillList reads them through the pointer, so the caller's list must
// outlive the dialog.
CKontoSelectDlg::CKontoSelectDlg(int templateId, QWidget* parent, const QList<CKontoplanKontoInfo>* rows)
    : CBaseDialog(parent), templateId(templateId), rows(rows)
{}

void CKontoSelectDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Välj konto");
    const bool chooser = templateId == chooserTemplate;
    SetLayout(Column{Form{{u"&Konto", Edit(Number).Width(10)}, {u"&Benämning", Edit(Name).Width(40)}},
                     Stretch(List(Accounts).Into(list).MinSize(50, 14).OnSelect([this] { OnListSelChange(); }).OnDoubleClick([this] {
                         OnListDoubleClick();
                     })),
                     Buttons{chooser ? Item(Button(Create, u"&Skapa ...", [this] { OnCreateAccount(); })) : Item{}, Spring(),
                             Default(Transfer, chooser ? u"&Överför" : u"&OK", [this] { EndWithOK(); }), Cancel(), Help()}});
}

void CKontoSelectDlg::OnInitDialog()
{
    FillList();
    SetItemText(Number, number);
    // Id 0 names no control; it runs the number search on the preset.
    OnCtrlChanged(0);
    if (!FrameIfAny() || !Frame().IsDocumentEditable())
        readOnly = true;
    // Set again because readOnly may have changed since OnCtrlChanged set the button.
    EnableTransfer(list->GetCurSel() >= 0 && GetItemText(Number).size() == shortAccount);
}

void CKontoSelectDlg::FillList()
{
    QList<ListRow> lines;
    if (rows) {
        for (const CKontoplanKontoInfo& row : *rows)
            if (row.number > 0)
                lines.append({QString::number(row.number) + (row.name.isEmpty() ? QString() : u' ' + row.name)});
    } else {
        for (const QString& line : AccountLines(Frame().GetBooks().accounts))
            lines.append({line});
    }
    // New rows may move the selection; the flag keeps OnListSelChange from rewriting the fields.
    filling = true;
    list->SetRows(lines);
    filling = false;
}

void CKontoSelectDlg::EnableTransfer(bool withSelection)
{
    EnableItem(Transfer, !readOnly && withSelection);
}

void CKontoSelectDlg::OnCtrlChanged(int id)
{
    if (filling)
        return;
    filling = true;
    int found = -1;
    if (id == 0 || id == Number) {
        const QString typed = GetItemText(Number).trimmed();
        // The first row that starts with the typed text wins. With rows 1910 and 1930, typing 193
        // selects 1930 and shows its name, but Transfer stays off until the fourth digit.
        for (int row = 0; !typed.isEmpty() && row < list->GetCount(); ++row)
            if (list->GetRowText(row).startsWith(typed, Qt::CaseInsensitive)) {
                found = row;
                break;
            }
        list->SetCurSel(found);
        SetItemText(Name, found < 0 || typed.size() > longestNameSearch ? QString() : AfterBlank(list->GetRowText(found)));
    } else if (id == Name) {
        const QString typed = GetItemText(Name).trimmed().toUpper();
        // The search covers the whole row, number included, and ignores case; a miss clears the
        // number.
        for (int row = 0; !typed.isEmpty() && row < list->GetCount(); ++row)
            if (list->GetRowText(row).toUpper().contains(typed)) {
                found = row;
                break;
            }
        list->SetCurSel(found);
        SetItemText(Number, found < 0 ? QString() : BeforeBlank(list->GetRowText(found)));
    }
    filling = false;
    if (id == 0 || id == Number || id == Name)
        EnableTransfer(list->GetCurSel() >= 0 && GetItemText(Number).trimmed().size() == shortAccount);
    CBaseDialog::OnCtrlChanged(id);
}

void CKontoSelectDlg::OnListSelChange()
{
    if (filling || list->GetCurSel() < 0)
        return;
    filling = true;
    const QString text = list->GetCurSelText();
    SetItemText(Number, BeforeBlank(text));
    SetItemText(Name, AfterBlank(text));
    filling = false;
    EnableTransfer(true);
}

void CKontoSelectDlg::OnListDoubleClick()
{
    if (!readOnly)
        EndWithOK();
}

void CKontoSelectDlg::EndWithOK()
{
    if (readOnly)
        return;
    number = GetItemText(Number).trimmed();
    EndDialog(IdOk);
}

void CKontoSelectDlg::OnCreateAccount()
{
    Books& books = Frame().GetBooks();
    if (!Frame().IsDocumentOpen() || !books.closing.UnlockForEdit(LockScope::AnnualReport))
        return;
    NewAccountPresets presets;
    // A typed number that found no row is suggested for the new account.
    if (list->GetCurSel() < 0)
        presets.number = GetItemText(Number).trimmed();
    const NewAccountAnswer answer = books.accounts.RunCreateAccountDialog(presets);
    if (!answer.IsConfirmed())
        return;
    // The list must hold the new account before the search in OnCtrlChanged can select it.
    FillList();
    SetItemText(Number, answer.number);
    SetItemText(Name, answer.name);
    OnCtrlChanged(0);
}
