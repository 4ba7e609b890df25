#include "closing/ui/accounts/MappingReports.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/AccountTexts.h"

#include <map>

namespace {

constexpr int printTemplate = 88;
constexpr int lastPage = 10000;

Books& TheBooks()
{
    return Frame().GetBooks();
}

QString BaseAccountText(int base)
{
    if (base <= 0)
        return {};
    const std::optional<CKopplingsKontoInfo> found = Frame().Data().GetMappingTable().FindBaseAccount(base);
    return NumberAndName(base, found ? found->name : QString());
}

struct Side {
    int base;
    int code1, code2;
};

} // namespace

void MappingReport::PrintPageHeader(int parameter, int page)
{
    CPrintData::PrintPageHeader(parameter, page);
    SetStandardFont(StandardFont::Bold);
    for (const auto& [column, text] : titles)
        PrintTextAt(column, text);
    LineFeed();
    SetStandardFont();
}

CKopplingPr::CKopplingPr() : MappingReport({{0, "Konto"}, {35, "D/K"}, {40, "Baskonto"}, {78, "Fältkod 1"}, {89, "Fältkod 2"}}) {}

CKopplingPrBasNummer::CKopplingPrBasNummer() : MappingReport({{0, "Baskonto"}, {50, "Konto"}}) {}

CSRUPr::CSRUPr() : MappingReport({{0, "Fältkod"}, {15, "Konto"}}) {}

bool CKopplingPr::Print(int /*parameter*/)
{
    SetPageTitle(QStringLiteral("Kopplingstabell (efter konto)"));
    const FieldCodeTables codes(TheBooks());
    for (const CKonto& account : TheBooks().accounts.All()) {
        const bool split = account.BASKONTOKR > 0;
        const Side sides[] = {{account.BASKONTO, account.SRU1, account.SRU2}, {account.BASKONTOKR, account.SRU1KREDIT, account.SRU2KREDIT}};
        for (const bool credit : {false, true}) {
            const Side& side = sides[credit ? 1 : 0];
            PrintFittedTextAt(0, 34, NumberAndName(account.KONTONR, account.KONTONAMN));
            if (split)
                PrintTextAt(36, credit ? QStringLiteral("K") : QStringLiteral("D"));
            PrintFittedTextAt(40, 77, BaseAccountText(side.base));
            PrintTextAt(78, side.code1 ? codes.GetFieldCodeDescription(side.code1) : QString());
            PrintTextAt(89, side.code2 ? codes.GetFieldCodeDescription(side.code2) : QString(), NewLine::Yes);
            if (!split)
                break;
        }
    }
    return true;
}

bool CKopplingPrBasNummer::Print(int /*parameter*/)
{
    SetPageTitle(QStringLiteral("Kopplingstabell (efter baskonto)"));
    std::map<int, QStringList> accountsOfBase;
    for (const CKonto& account : TheBooks().accounts.All()) {
        accountsOfBase[account.BASKONTO].append(NumberAndName(account.KONTONR, account.KONTONAMN));
        if (account.BASKONTOKR > 0)
            accountsOfBase[account.BASKONTOKR].append(NumberAndName(account.KONTONR, account.KONTONAMN) + QStringLiteral(" (kredit)"));
    }
    for (const auto& [base, accounts] : accountsOfBase) {
        EnsureLinesFit(std::min(static_cast<int>(accounts.size()), 5));
        PrintFittedTextAt(0, 49, base > 0 ? BaseAccountText(base) : QStringLiteral("Okopplade"));
        for (const QString& account : accounts)
            PrintFittedTextAt(50, 100, account, NewLine::Yes);
    }
    return true;
}

bool CSRUPr::Print(int parameter)
{
    const bool first = parameter == 1;
    SetPageTitle(first ? QStringLiteral("Fältkod 1") : QStringLiteral("Fältkod 2"));
    const CKontoHanterare& accounts = TheBooks().accounts;
    const FieldCodeTables codes(TheBooks());
    std::map<int, QList<const CKonto*>> accountsOfCode;
    for (const CKonto& account : accounts.All()) {
        const int debit = first ? account.SRU1 : account.SRU2;
        const int credit = first ? account.SRU1KREDIT : account.SRU2KREDIT;
        accountsOfCode[debit].append(&account);
        if (account.BASKONTOKR > 0 && credit != debit)
            accountsOfCode[credit].append(&account);
    }
    for (const auto& [code, list] : accountsOfCode) {
        EnsureLinesFit(std::min(static_cast<int>(list.size()), 5));
        PrintTextAt(0, code ? codes.GetFieldCodeDescription(code) : QStringLiteral("Utan fältkod"));
        for (const CKonto* account : list) {
            PrintFittedTextAt(15, 80, NumberAndName(account->KONTONR, account->KONTONAMN));
            PrintTextRight(100, AmountText(accounts.GetBalance(account->KONTONR, ZeroBalance::AsEmpty)), NewLine::Yes);
        }
    }
    return true;
}

int PrintMappingReports(CPrintHandler* job, bool addOnly, bool preview, const MappingReportChoice& choice)
{
    if (!choice.Any()) {
        PMessageBoxInfo(u"Det fanns inget att skriva ut");
        return 0;
    }
    std::unique_ptr<CPrintDocument> own;
    if (!job) {
        own = std::make_unique<CPrintDocument>();
        own->mode = preview ? PlayMode::Preview : PlayMode::Print;
        own->outputMode = preview ? OutputMode::Preview : OutputMode::Print;
        own->printDialog = PrintDialog::Shown;
        job = own.get();
    }
    const auto add = [job](std::unique_ptr<CPrintData> report, int parameter) {
        job->AddHeaderProvider(*report, parameter);
        job->AddOwnedPrintData(std::move(report), parameter);
    };
    // Always in this order, whatever the order of choosing.
    if (choice.byAccount)
        add(std::make_unique<CKopplingPr>(), 0);
    if (choice.byBaseAccount)
        add(std::make_unique<CKopplingPrBasNummer>(), 0);
    if (choice.fieldCode1)
        add(std::make_unique<CSRUPr>(), 1);
    if (choice.fieldCode2)
        add(std::make_unique<CSRUPr>(), 0);
    if (addOnly || !own)
        return 1;
    if (!own->Print(1, lastPage))
        return 1;
    if (preview)
        PrintHost().ShowPreview(std::move(own), PreviewKind::Modal);
    else
        own->PrintRecordedPages();
    return 1;
}

CKopplingPrintDlg::CKopplingPrintDlg(QWidget* parent) : CBaseDialog(parent) {}

void CKopplingPrintDlg::Build()
{
    using namespace ui;
    SetTemplate(printTemplate, u"Skriv ut");
    SetLayout(Column{Check(ByAccount, u"Kopplingstabell (efter konto)"), Check(ByBaseAccount, u"Kopplingstabell (efter baskonto)"),
                     Check(FieldCode1, u"Fältkod 1"), Check(FieldCode2, u"Fältkod 2"),
                     Buttons{Default(Print, u"Skriv &ut ...", [this] { EndWithOK(); }),
                             Button(Preview, u"F&örhandsgranska", [this] { OnPreview(); }), Cancel(), Help()}});
}

void CKopplingPrintDlg::OnInitDialog()
{
    OnCtrlCommitted(0);
}

MappingReportChoice CKopplingPrintDlg::GetChoice() const
{
    const auto ticked = [this](int id) { return GetItem<CPCheckButton>(id)->isChecked(); };
    return {ticked(ByAccount), ticked(FieldCode1), ticked(FieldCode2), ticked(ByBaseAccount)};
}

void CKopplingPrintDlg::OnCtrlCommitted(int id)
{
    const bool any = GetChoice().Any();
    EnableItem(Print, any);
    EnableItem(Preview, any);
    CBaseDialog::OnCtrlCommitted(id);
}

void CKopplingPrintDlg::Run(bool preview)
{
    if (PrintMappingReports(nullptr, false, preview, GetChoice()) != 0)
        EndDialog(IdOk);
}

void CKopplingPrintDlg::EndWithOK()
{
    Run(false);
}

void CKopplingPrintDlg::OnPreview()
{
    Run(true);
}
