/*
 * Edits a working copy of the closing's accounting program, so Cancel leaves the closing as it was
 * and only EndWithOK writes the copy back. HideSieChoice must be called before the dialog is
 * shown, because OnInitDialog reads its flag.
 */
#include "exchange/ui/SelectAccountingPrgDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PRadio.h"
#include "closing/model/Books.h"
#include "exchange/links/AccountingPrograms.h"
#include "exchange/links/PallasAPI.h"

namespace {
enum { OkButton = 1000 };
} // namespace

CSelectAccountingPrgDlg::CSelectAccountingPrgDlg(Books& closingBooks, QWidget* parent) : CPDialog2(parent), books(closingBooks)
{
    working = int(books.closing.accountingProgram);
}

void CSelectAccountingPrgDlg::HideSieChoice()
{
    hideSie = true;
    // Otherwise the hidden option would remain the current value, and OK would store SIE files for
    // a caller that cannot use them.
    if (working.GetValue() == int(AccountingProgram::SieFiles))
        working = int(AccountingProgram::Torvik);
}

void CSelectAccountingPrgDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Kelvo Vallkor - Välj ekonomiprogram");
    SetLayout(Column{Group(u"Välj ekonomiprogram att integrera mot",
                           Radios(working, {{Torvik, u"Kelvo Torvik", int(AccountingProgram::Torvik)},
                                            {Pallas, u"Kelvo Pallas", int(AccountingProgram::Pallas)},
                                            {SieFile, u"Valfritt ekonomiprogram via SIE-fil", int(AccountingProgram::SieFiles)}})),
                     Buttons{Default(OkButton, u"&OK", [this] { EndWithOK(); }), Cancel(), Help()}});
}

void CSelectAccountingPrgDlg::OnInitDialog()
{
    EnableItem(Torvik, IsTorvikInstalled());
    EnableItem(Pallas, IsPallasInstalled());
    ShowItem(SieFile, !hideSie);
}

void CSelectAccountingPrgDlg::EndWithOK()
{
    books.closing.accountingProgram = static_cast<AccountingProgram>(working.GetValue());
    // Runs at every OK, also when the same program was confirmed again.
    books.closing.SetModified();
    EndDialog(IdOk);
}
