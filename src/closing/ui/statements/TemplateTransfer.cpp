#include "closing/ui/statements/TemplateTransfer.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "closing/model/UserTemplates.h"
#include "report/statements/StatementFile.h"

namespace {

constexpr int choiceTemplate = 214;
constexpr QStringView filter = u"MAL-filer (*.mal)|*.mal|Alla filer (*.*)|*.*";

struct FileWords {
    bool balanceSheet = false, incomeStatement = false, k2 = false, k2Partnership = false, annualAccounts = false;
};

FileWords ScanWords(const QString& path)
{
    FileWords words;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return words;
    for (QString line; file.ReadLine(line);) {
        const QString word = line.section(u' ', 0, 0).remove(u'#').toUpper();
        words.balanceSheet |= word == u"BR";
        words.incomeStatement |= word == u"RR";
        words.k2 |= word == u"K2";
        words.k2Partnership |= word == u"K2HB";
        words.annualAccounts |= word == u"K2ARSVALLKOR" || word == u"ARL";
    }
    return words;
}

QString Refusal(QStringView what)
{
    return QString("Mallen du försöker importera %1 och kan inte importeras i detta vallkor.").arg(what);
}

} // namespace

QString GetTemplateExportName(const Books& books, StatementSet which)
{
    const QString prefix = GetRuleSetWord(books) == u"K2HB" ? "K2HB" : books.closing.framework == RuleSet::K2 ? "K2" : books.closing.framework == RuleSet::K3 ? "K3" : "";
    const QString base = which == StatementSet::Both ? "BR_RR_mall_%1.mal" : which == StatementSet::IncomeStatement ? "RR_mall_%1.mal" : "BR_mall_%1.mal";
    return prefix + base.arg(GetCompanyNameForFileName(books));
}

QString CheckTemplateFile(const Books& books, const QString& path)
{
    const FileWords words = ScanWords(path);
    const RuleSet rules = books.closing.framework;
    const bool partnership = rules == RuleSet::K2 && books.company.KundTyp == CompanyType::Partnership;
    if (partnership && !words.k2Partnership)
        return Refusal(u"är inte anpassad för handelsbolag K2-vallkor");
    if (!partnership && words.k2Partnership)
        return Refusal(u"är anpassad för handelsbolag K2-vallkor");
    if (rules == RuleSet::K2 && !partnership) {
        if (!words.k2)
            return Refusal(u"är inte anpassad för K2-vallkor");
        if (words.annualAccounts)
            return Refusal(u"är anpassad för BFNAR 2017:3-vallkor");
    }
    if (rules == RuleSet::K2AnnualAccounts && !words.annualAccounts)
        return Refusal(u"är inte anpassad för BFNAR 2017:3-vallkor");
    if (rules != RuleSet::K2 && words.k2)
        return Refusal(u"är anpassad för K2-vallkor");
    if (rules == RuleSet::K3 && words.annualAccounts)
        return Refusal(u"är anpassad för BFNAR 2017:3-vallkor");
    if (!words.balanceSheet && !words.incomeStatement)
        return "Filen innehåller ingen exporterad mall. Importen avbröts.";
    return {};
}

bool ExportStatementTemplates(const Books& books, const Statements& statements)
{
    if (books.closing.digitalSubmission) {
        PMessageBoxInfo(u"Export av mallfiler stöds inte för digitala vallkor.");
        return false;
    }
    if (PMessageBoxWarning(u"Export av Balans-/Resultaträkningsmall till fil. Filen kan läsas in i ett annat vallkor via menyn Arkiv/Import "
                           u"eller i dialogen Balans-/Resultaträkningsmall.",
                           u"Fortsätt...;Avbryt", 1, 2) != 1)
        return false;
    CBrRrValDlg choice(TransferMode::Export);
    if (choice.DoModal() != IdOk)
        return false;
    StatementSet which = choice.GetChoice();
    if (which != StatementSet::BalanceSheet && books.closing.incomeStatementType == IncomeStatementType::ByFunction) {
        PMessageBoxWarning(u"Eftersom du har funktionsindelad resultaträkning så går det inte att exportera resultaträkningen.\n"
                           u"Endast balansräkningen kommer att exporteras.");
        if (which == StatementSet::IncomeStatement)
            return false;
        which = StatementSet::BalanceSheet;
    }
    const QString path = ChooseFileToSave(u"Export av Balans-/Resultaträkningsmall", filter,
                                          GetUserTemplateFolder(books) + GetTemplateExportName(books, which), u"mal");
    if (path.isEmpty())
        return false;
    if (!WriteStatementTemplateFile(books, which != StatementSet::IncomeStatement ? &statements.balanceSheet : nullptr,
                                    which != StatementSet::BalanceSheet ? &statements.incomeStatement : nullptr, path)) {
        PMessageBoxWarning(u"Ingen fil kunde skapas. Exporten avbröts");
        return false;
    }
    PMessageBoxInfo(u"Export av datafil klar.");
    return true;
}

bool ImportStatementTemplateFile(Statements& statements, const QString& path, StatementSet which)
{
    // Read aside first: a section without rows would otherwise leave the statement empty.
    for (const StatementKind kind : {StatementKind::BalanceSheet, StatementKind::IncomeStatement}) {
        if ((kind == StatementKind::BalanceSheet) ? which == StatementSet::IncomeStatement : which == StatementSet::BalanceSheet)
            continue;
        StatementTree rows(statements, kind);
        if (!ReadRows(rows, path, StatementFileForm::TwoStatements, Statements::noFormatVersion) || rows.GetCount() <= 1) {
            PMessageBoxWarning(u"Filen innehåller ingen exporterad mall. Importen avbröts.");
            return false;
        }
    }
    return statements.LoadBrRrTemplates(TemplateSource::ExportedFile, which, path);
}

bool ImportStatementTemplates(const Books& books, Statements& statements, StatementKind page)
{
    if (books.closing.digitalSubmission) {
        PMessageBoxInfo(u"Import av egna mallfiler och standardmall stöds inte för digitala vallkor.");
        return false;
    }
    const int source = PMessageBoxQuestion(u"Du har möjlighet att antingen importera en mall som du själv skapat i ett annat vallkor eller "
                                           u"importera programmets standardmall.",
                                           u"Import av egen mall;Import av standardmall", 1, 1);
    const StatementSet pageSet = page == StatementKind::BalanceSheet ? StatementSet::BalanceSheet : StatementSet::IncomeStatement;
    bool loaded = false;
    if (source == 2) {
        loaded = statements.LoadBrRrTemplates(TemplateSource::Standard, pageSet);
    } else {
        const QString path = ChooseFileToOpen(u"Import av Balans-/Resultaträkningsmall", filter, GetUserTemplateFolder(books) + "*.mal");
        if (path.isEmpty())
            return false;
        if (const QString refusal = CheckTemplateFile(books, path); !refusal.isEmpty()) {
            PMessageBoxWarning(refusal);
            return false;
        }
        const FileWords words = ScanWords(path);
        StatementSet which = words.balanceSheet ? StatementSet::BalanceSheet : StatementSet::IncomeStatement;
        if (words.balanceSheet && words.incomeStatement) {
            CBrRrValDlg choice(TransferMode::Import);
            choice.balanceSheet = 1;
            choice.incomeStatement = 1;
            if (choice.DoModal() != IdOk)
                return false;
            which = choice.GetChoice();
        }
        loaded = ImportStatementTemplateFile(statements, path, which);
    }
    if (!loaded)
        return false;
    PMessageBoxInfo(u"Import av datafil är klar.\n\nOm du vill återgå till de gamla mallarna väljer du Ångra i dialogen "
                    u"Balans-/Resultaträkningsmall.");
    return true;
}

CBrRrValDlg::CBrRrValDlg(TransferMode mode, QWidget* parent) : CBaseDialog2(parent), mode(mode) {}

void CBrRrValDlg::Build()
{
    using namespace ui;
    SetTemplate(choiceTemplate, u"Kelvo Vallkor");
    SetLayout(Column{Label(mode == TransferMode::Import ? u"Välj vad som ska importeras" : u"Välj vad som ska exporteras").Id(Caption),
                     Check(BalanceSheet, u"&Balansräkningsmall", balanceSheet), Check(IncomeStatement, u"&Resultaträkningsmall", incomeStatement),
                     Buttons{Spring(), Ok(), Cancel()}});
}

void CBrRrValDlg::OnInitDialog()
{
    CBaseDialog2::OnInitDialog();
    OnCtrlChanged(0);
}

void CBrRrValDlg::OnCtrlChanged(int id)
{
    CBaseDialog2::OnCtrlChanged(id);
    EnableItem(IdEndWithOk, balanceSheet.GetValue() == 1 || incomeStatement.GetValue() == 1);
}

StatementSet CBrRrValDlg::GetChoice() const
{
    const bool br = balanceSheet.GetValue() == 1, rr = incomeStatement.GetValue() == 1;
    return br && rr ? StatementSet::Both : br ? StatementSet::BalanceSheet : rr ? StatementSet::IncomeStatement : StatementSet::Both;
}
