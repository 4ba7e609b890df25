/*
 * Moves statement templates between a closing and a file. An export asks what and where, then
 * writes the chosen statements. For an import, CheckTemplateFile compares the keywords of the file
 * with the rule set and law of the closing, and ImportStatementTemplateFile then reads the rows on
 * trial before it loads them. The import does not repeat the keyword check, so the check has to be
 * called first. CBrRrValDlg supplies the choice of statements through its two tick boxes.
 */
#include "closing/ui/statements/TemplateTransfer.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/lists/PTreeList.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/checks/MappingChecks.h"
#include "closing/model/Books.h"
#include "closing/model/UserTemplates.h"
#include "report/statements/IntervalText.h"
#include "report/statements/StatementFile.h"

namespace {

constexpr int choiceTemplate = 214;
constexpr QStringView templatePattern = u"*.mal";

struct FileWords {
    bool balanceSheet = false, incomeStatement = false, k2 = false, k2Partnership = false, annualAccounts = false, bookkeepingAct = false;
};

// Collects the keywords of the whole file, wherever they stand, so their order does not matter. A
// file that cannot be opened gives the same result as one without keywords; CheckTemplateFile then
// refuses it at the latest for holding neither statement.
FileWords ScanWords(const QString& path)
{
    FileWords words;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return words;
    for (QString line; file.ReadLine(line);) {
        if (!line.startsWith(u'#'))
            continue;
        // The word runs from after the # to the first blank, in capitals: "#br 1" gives "BR". The
        // comparisons below are for the whole word, so "K2HB" does not also count as "K2".
        const QString word = line.section(u' ', 0, 0).sliced(1).toUpper();
        words.balanceSheet |= word == u"BR";
        words.incomeStatement |= word == u"RR";
        words.k2 |= word == u"K2";
        words.k2Partnership |= word == u"K2HB";
        words.annualAccounts |= word == u"K2ARSVALLKOR" || word == u"ARL";
        words.bookkeepingAct |= word == u"BFL";
    }
    return words;
}

// Whether the statement's section of an export reaches its last line: a file cut short, as by a copy that broke off, would otherwise
// replace the template with the rows that it happens to hold.
bool HasWholeSection(const QString& path, StatementKind kind)
{
    const QString section = kind == StatementKind::BalanceSheet ? "BR" : "RR";
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return false;
    bool inSection = false;
    // A #FILSLUT counts only between the opening word of the section and its SLUT word. For the
    // balance sheet, #BR, rows, #FILSLUT gives true; #BR, rows and then the end of the file gives
    // false, and so does a #FILSLUT that comes before any #BR.
    for (QString line; file.ReadLine(line);) {
        if (!line.startsWith(u'#'))
            continue;
        const QString word = line.section(u' ', 0, 0).sliced(1).trimmed().toUpper();
        if (word == section || word == section + "SLUT")
            inSection = word == section;
        else if (inSection && word == u"FILSLUT")
            return true;
    }
    return false;
}

bool IsK2Partnership(const Books& books)
{
    return books.closing.framework == RuleSet::K2 && books.company.KundTyp == CompanyType::Partnership;
}

// The closing's rule set against the one the file was written for; the first refusal that applies.
QString CheckRuleSet(const Books& books, const FileWords& words)
{
    const RuleSet rules = books.closing.framework;
    // The K2 partnership is settled first, as its framework is also K2 and would otherwise be held
    // to the plain K2 rules below. Here only the K2HB word decides; the other words are not looked
    // at.
    if (IsK2Partnership(books)) {
        if (!words.k2Partnership)
            return "Mallen du försöker importera är inte anpassad för handelsbolag K2-vallkor och kan inte importeras i detta vallkor.";
        return {};
    }
    if (words.k2Partnership)
        return "Mallen du försöker importera är anpassad för handelsbolag K2-vallkor och kan inte importeras i detta vallkor.";
    // A K2 closing needs the K2 word and must not find an annual accounts word beside it. A file
    // with both #K2 and #ARL is thus refused here, and also by the K2 test further down for the
    // other rule sets.
    if (rules == RuleSet::K2) {
        if (!words.k2)
            return "Mallen du försöker importera är inte anpassad för K2-vallkor och kan inte importeras i detta vallkor.";
        if (words.annualAccounts)
            return "Mallen du försöker importera är anpassad för BFNAR 2017:3-vallkor och kan inte importeras i detta vallkor.";
        return {};
    }
    // From here on the framework is not K2. Annual accounts need their own word, the remaining
    // rule sets must not have it, and neither accepts a K2 file.
    if (rules == RuleSet::K2AnnualAccounts && !words.annualAccounts)
        return "Mallen du försöker importera är inte anpassad för BFNAR 2017:3-vallkor och kan inte importeras i detta vallkor.";
    if (words.k2)
        return "Mallen du försöker importera är anpassad för K2-vallkor och kan inte importeras i detta vallkor.";
    if (rules != RuleSet::K2AnnualAccounts && words.annualAccounts)
        return "Mallen du försöker importera är anpassad för BFNAR 2017:3-vallkor och kan inte importeras i detta vallkor.";
    return {};
}

// A file without a #BFL line counts as ÅRL, so a file that says nothing about its law suits only a
// closing under the annual report act. For the closing it is the other way round: every legal
// basis but that act counts as BFL.
QString CheckLaw(const Books& books, const FileWords& words)
{
    const QString fileLaw = words.bookkeepingAct ? "BFL" : "ÅRL";
    const QString closingLaw = books.closing.legalBasis == LegalBasis::AnnualReportAct ? "ÅRL" : "BFL";
    if (fileLaw == closingLaw)
        return {};
    return Format(
        u"Vallkoret som filen är exporterad från är uppställd enligt %s. Det vallkoret du vill importera till är uppställt enligt %s. Importen kan därför inte genomföras.",
        fileLaw, closingLaw);
}

} // namespace

QString GetTemplateFileFilter()
{
    return Format(u"MAL-filer (%s)|%s|Alla filer (*.*)|*.*||", templatePattern, templatePattern);
}

// Rule sets other than K2 and K3 get no prefix. A K2 partnership that exports only its balance
// sheet gets "K2HBBR_mall_" followed by the company name and ".mal".
QString GetTemplateExportName(const Books& books, StatementSet which)
{
    const RuleSet rules = books.closing.framework;
    const QString prefix = IsK2Partnership(books) ? "K2HB" : rules == RuleSet::K2 ? "K2" : rules == RuleSet::K3 ? "K3" : "";
    const QStringView name = which == StatementSet::Both              ? u"BR_RR_mall_%s.mal"
                             : which == StatementSet::IncomeStatement ? u"RR_mall_%s.mal"
                                                                      : u"BR_mall_%s.mal";
    return prefix + Format(name, GetCompanyNameForFileName(books));
}

// Under K2 the company type goes before digital submission, in the default branch it is the
// reverse. A digital K2 partnership therefore gets k2hbbr_rr_ori.mal, while a digital K3
// partnership gets k3br_rr_oridigital.mal. The K2 annual accounts have one file whatever the
// company type.
QString GetStandardTemplateFile(const Books& books)
{
    const bool digital = books.closing.digitalSubmission;
    QString name;
    switch (books.closing.framework) {
    case RuleSet::K2:
        // Only a limited company submits digitally: the owners of a partnership or a sole trader have their own equity.
        name = books.company.KundTyp == CompanyType::Partnership  ? "k2hbbr_rr_ori.mal"
               : books.company.KundTyp == CompanyType::SoleTrader ? "k2efbr_rr_ori.mal"
               : digital                                          ? "k2br_rr_oridigital.mal"
                                                                  : "k2br_rr_ori.mal";
        break;
    case RuleSet::K2AnnualAccounts: name = "k2br_rr_oriarsvallkor.mal"; break;
    default:
        // A digital K3 closing takes the digital K3 templates: the K2 ones would not pass its own rule-set check. On paper the owners of
        // a partnership or a sole trader have their own equity.
        name = digital                                             ? "k3br_rr_oridigital.mal"
               : books.company.KundTyp == CompanyType::Partnership ? "k3hbbr_rr_ori.mal"
               : books.company.KundTyp == CompanyType::SoleTrader  ? "k3efbr_rr_ori.mal"
                                                                   : "br_rr_ori.mal";
        break;
    }
    // A file that the search finds goes first. Otherwise the path in the shipped folder is
    // returned without a test that it exists, so callers must be ready for a failed read.
    const QString found = FindTemplateFile(name);
    return found.isEmpty() ? AppendPath(ShippedTemplateFolder(), name) : found;
}

TemplateFileContent ScanTemplateFile(const QString& path)
{
    // Tells only which statements the file names; whether they suit a closing is for
    // CheckTemplateFile to say.
    const FileWords words = ScanWords(path);
    return {.balanceSheet = words.balanceSheet, .incomeStatement = words.incomeStatement};
}

QString CheckTemplateFile(const Books& books, const QString& path)
{
    // The file is scanned once and all three checks work on the same words. Only the first refusal
    // is returned, so a file with the wrong rule set and the wrong law is reported for its rule
    // set.
    const FileWords words = ScanWords(path);
    if (QString refusal = CheckRuleSet(books, words); !refusal.isEmpty())
        return refusal;
    if (QString refusal = CheckLaw(books, words); !refusal.isEmpty())
        return refusal;
    if (!words.balanceSheet && !words.incomeStatement)
        return "Filen innehåller ingen exporterad mall. Importen avbröts.";
    return {};
}

// False covers a refusal, a cancelled step and a failed write alike. The user has already been
// told about the refusal and the failed write, so a caller need not add a message.
bool ExportBrRrTemplates(const Books& books, const Statements& statements, QWidget* parent)
{
    if (books.closing.digitalSubmission) {
        PMessageBoxInfo(u"Export av mallfiler stöds inte för digitala vallkor.");
        return false;
    }
    if (PMessageBoxWarning(
            u"Export av Balans-/Resultaträkningsmall till fil. Filen kan läsas in i ett annat vallkor via menyn Arkiv/Import eller i dialogen Balans-/Resultaträkningsmall.",
            u"Fortsätt...;Avbryt", 1, 2) != 1)
        return false;
    CBrRrValDlg choice(TransferMode::Export, parent);
    if (choice.DoModal() != IdOk)
        return false;
    bool balanceSheet = choice.balanceSheet.GetValue() == 1, incomeStatement = choice.incomeStatement.GetValue() == 1;
    // An income statement by function is dropped from the choice while the balance sheet goes on.
    // If it was the only one ticked, nothing remains and the next test ends the export before a
    // file name is asked for.
    if (incomeStatement && books.closing.incomeStatementType == IncomeStatementType::ByFunction) {
        PMessageBoxWarning(
            u"Eftersom du har funktionsindelad resultaträkning så går det inte att exportera resultaträkningen.\nEndast balansräkningen kommer att exporteras.");
        incomeStatement = false;
    }
    if (!balanceSheet && !incomeStatement)
        return false;
    const StatementSet which = balanceSheet && incomeStatement ? StatementSet::Both
                               : balanceSheet                  ? StatementSet::BalanceSheet
                                                               : StatementSet::IncomeStatement;
    const QString path = ChooseFileToSave(u"Export av Balans-/Resultaträkningsmall", GetTemplateFileFilter(),
                                          GetUserTemplateFolder(books) + GetTemplateExportName(books, which), u"mal");
    if (path.isEmpty())
        return false;
    // A statement that is not to be exported is passed as null. Both cannot be null here, as that
    // case has returned above.
    if (!WriteStatementTemplateFile(books, balanceSheet ? &statements.balanceSheet : nullptr,
                                    incomeStatement ? &statements.incomeStatement : nullptr, path)) {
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
        // Skips the statement that was not asked for, so its faults do not stop the import: with
        // BalanceSheet chosen, a broken income statement section goes unnoticed. With Both,
        // neither is skipped and each must pass.
        if ((kind == StatementKind::BalanceSheet) ? which == StatementSet::IncomeStatement : which == StatementSet::BalanceSheet)
            continue;
        // A scratch tree takes the rows, so a refusal in this loop returns before anything has
        // been loaded. With two statements chosen, a fault in the second also holds back the
        // first, which had already passed.
        StatementTree rows(statements, kind);
        // A count of 1 is refused too: a single node is not taken as a template with rows.
        if (!ReadRows(rows, path, StatementFileForm::TwoStatements, Statements::noFormatVersion) || rows.GetCount() <= 1) {
            PMessageBoxWarning(u"Filen innehåller ingen exporterad mall. Importen avbröts.");
            return false;
        }
        if (!HasWholeSection(path, kind)) {
            PMessageBoxWarning(Format(u"Filen innehåller inte hela %s: den tar slut mitt i mallen. Importen avbröts.",
                                      kind == StatementKind::BalanceSheet ? u"balansräkningsmallen" : u"resultaträkningsmallen"));
            return false;
        }
        // A heading whose interval names no accounts would take none, and the accounts it should have shown would stand nowhere.
        for (const StatementRow& row : rows.Nodes()) {
            QString message;
            // Dashes become dots before the check, so both ways of writing an interval are put to
            // it in one form. The message it fills in is not used; the user sees the row and the
            // interval as they stand in the file.
            if (row.IsHeading() && !row.intervals.isEmpty() &&
                !ValidateAccountInterval(IntervalMessage::Short, ReplaceDashWithDots(row.intervals), message)) {
                PMessageBoxWarning(Format(u"Raden '%s' i filen har ett felaktigt kontointervall (%s). Importen avbröts.",
                                          FlattenLineBreaks(row.text), row.intervals));
                return false;
            }
        }
    }
    // Only now is the file read into the real statements, by a second reading of the same path.
    // The scratch trees are not carried over.
    return statements.LoadBrRrTemplates(TemplateSource::ExportedFile, which, path);
}

CBrRrValDlg::CBrRrValDlg(TransferMode mode, QWidget* parent) : CBaseDialog2(parent), mode(mode) {}

void CBrRrValDlg::Build()
{
    using namespace ui;
    SetTemplate(choiceTemplate, u"Kelvo Vallkor");
    SetLayout(Column{Label(mode == TransferMode::Import ? u"Välj vad som ska importeras" : u"Välj vad som ska exporteras").Id(Caption),
                     Check(BalanceSheet, u"&Balansräkningsmall", balanceSheet),
                     Check(IncomeStatement, u"&Resultaträkningsmall", incomeStatement), Buttons{Spring(), Ok(), Cancel()}});
}

// The boxes start from whatever the caller has put in the two fields, 0 by default. The change
// handler is called by hand because OK would otherwise not follow those values until the first
// click.
void CBrRrValDlg::OnInitDialog()
{
    CBaseDialog2::OnInitDialog();
    OnCtrlChanged(0);
}

void CBrRrValDlg::OnCtrlChanged(int id)
{
    CBaseDialog2::OnCtrlChanged(id);
    // OK needs at least one ticked box, which is what lets the export read the fields without
    // asking about an empty choice.
    EnableItem(IdEndWithOk, balanceSheet.GetValue() == 1 || incomeStatement.GetValue() == 1);
}

StatementSet CBrRrValDlg::GetChoice() const
{
    const bool br = balanceSheet.GetValue() == 1, rr = incomeStatement.GetValue() == 1;
    // With no box ticked the answer is Both, not an empty choice, so it should be asked for only
    // after the dialog was closed with OK.
    return br && rr ? StatementSet::Both : br ? StatementSet::BalanceSheet : rr ? StatementSet::IncomeStatement : StatementSet::Both;
}
