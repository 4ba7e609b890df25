// Fills the statements of the closing from templates or from its own files.

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/Tokens.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "report/statements/StatementFile.h"

namespace {

// The format versions from which a balance sheet has a page break, and has it after the assets' total.
constexpr int versionWithPageBreak = 39;
constexpr int versionWithBreakAfterTotal = 45;

// A template's name is "br" or "rr" and this.
QString TemplateNameEnding(const Books& books)
{
    // Under K2 the company form is asked before the digital flag, so a digital closing of a
    // partnership still takes "k2hb.mal".
    const bool digital = books.closing.digitalSubmission;
    switch (books.closing.framework) {
    case RuleSet::K2:
        if (books.company.KundTyp == CompanyType::Partnership)
            return "k2hb.mal";
        if (books.company.KundTyp == CompanyType::SoleTrader)
            return "k2ef.mal";
        return digital ? "k2digital.mal" : "k2.mal";
    case RuleSet::K2AnnualAccounts: return "k2arsvallkor.mal";
    case RuleSet::K3:
        // Under K3 the digital flag goes first: a digital closing gets "k3digital.mal" whatever
        // the company's form.
        if (digital)
            return "k3digital.mal";
        if (books.company.KundTyp == CompanyType::Partnership)
            return "k3hb.mal";
        if (books.company.KundTyp == CompanyType::SoleTrader)
            return "k3ef.mal";
    }
    // Reached by a K3 company of another form and by a framework without a case above, which gives
    // "br.Mal" or "rr.Mal".
    return ".Mal";
}

// For a template that is missing, the place where it should lie.
QString TemplatePath(StatementKind kind, const QString& ending)
{
    const QString name = (kind == StatementKind::BalanceSheet ? "br" : "rr") + ending;
    // An empty answer means that no template was found. The path in the shipped folder is then
    // returned unchecked, so that the caller's warning can name a file.
    const QString found = FindTemplateFile(name);
    return found.isEmpty() ? AppendPath(ShippedTemplateFolder(), name) : found;
}

void AddPageBreak(StatementTree& balanceSheet)
{
    // The break goes in at level 1, where MovePageBreakAfterTotal looks for it. A tree without a
    // row at level 0 gets none.
    const auto rows = balanceSheet.Nodes();
    if (const auto top = std::ranges::find(rows, 0, &StatementRow::level); top != rows.end()) {
        const StatementRow& heading = *top;
        balanceSheet.InsertIntoFolder(std::make_unique<StatementRow>(1, QString(), NodeKind::PageBreak, balanceSheet.GetNextFreeId()),
                                      &heading);
    }
}

void MovePageBreakAfterTotal(StatementTree& balanceSheet)
{
    const auto rows = balanceSheet.Nodes();
    const auto found = std::ranges::find_if(
        rows, [](const StatementRow& row) { return row.IsSumRow() && row.level == 1 && row.HasText(u"SUMMA TILLGÅNGAR"); });
    if (found == rows.end())
        return;
    const StatementRow& total = *found;
    const StatementRow* before = balanceSheet.GetPrev(&total);
    const StatementRow* after = balanceSheet.GetNext(&total);
    // The break moves only when it stands directly before the total at the same level, and the row
    // after the total lies no deeper, so that the break cannot come between the total and rows
    // beneath it. When no row follows the total, nothing moves.
    if (after && after->level <= total.level && before && before->kind == NodeKind::PageBreak && before->level == 1)
        balanceSheet.InsertAfter(balanceSheet.RemoveNode(before), &total);
}

// The order matters: a break that the first step adds can be moved by the second. Version 38
// passes through both steps, version 40 only through the second and version 45 through neither.
// noFormatVersion is -1 and would pass both tests, so the caller must keep it out.
void RepairBalanceSheet(StatementTree& balanceSheet, int formatVersion)
{
    if (formatVersion < versionWithPageBreak)
        AddPageBreak(balanceSheet);
    if (formatVersion < versionWithBreakAfterTotal)
        MovePageBreakAfterTotal(balanceSheet);
}

// The templates of an årsbokslut serve every kind of company; a partnership and a sole trader, taxed through their owners, have no
// result before tax there, as their templates of K2 and K3 have none. So does a template that the user brings from another closing.
void LeaveOutResultBeforeTax(StatementTree& incomeStatement)
{
    // Only a sum row is taken out; a row of another kind with this element name stays.
    if (const StatementRow* row = incomeStatement.FindRowByElementName(u"ResultatForeSkatt"); row && row->IsSumRow())
        incomeStatement.RemoveNode(row);
}

} // namespace

QString Statements::GetBrTemplatePath() const
{
    return TemplatePath(StatementKind::BalanceSheet, TemplateNameEnding(books));
}

QString Statements::GetRrTemplatePath() const
{
    return TemplatePath(StatementKind::IncomeStatement, TemplateNameEnding(books));
}

QString Statements::GetClosingFilePath(StatementKind kind) const
{
    return books.closing.MakeBinFolderPath(kind == StatementKind::BalanceSheet ? "Br.bin" : "Rr.bin");
}

QString Statements::GetSourcePath(TemplateSource source, StatementKind kind, const QString& exportedFile) const
{
    if (source != TemplateSource::Standard)
        return source == TemplateSource::Closing ? GetClosingFilePath(kind) : exportedFile;
    // Only a closing under AnnualReportAct goes by framework and company form; any other legal
    // basis reads "brg.mal" and "rrg.mal".
    return TemplatePath(kind, books.closing.legalBasis == LegalBasis::AnnualReportAct ? TemplateNameEnding(books) : "g.mal");
}

bool Statements::LoadBrRrTemplates(TemplateSource source, StatementSet which, const QString& exportedFile)
{
    const WaitCursor waitCursor;
    // Standard templates get no version and so skip the repair below; the closing's own files and
    // exported ones are judged by the version of the closing's data file.
    const int formatVersion = source == TemplateSource::Standard ? noFormatVersion : dataFormatVersion;
    const StatementFileForm form = source == TemplateSource::ExportedFile ? StatementFileForm::TwoStatements : StatementFileForm::Single;

    // Both are read aside, so that a failure leaves the closing as it was.
    StatementTree newBalanceSheet(*this, StatementKind::BalanceSheet);
    StatementTree newIncomeStatement(*this, StatementKind::IncomeStatement);
    QList<StatementTree*> wanted;
    if (which != StatementSet::IncomeStatement)
        wanted.append(&newBalanceSheet);
    if (which != StatementSet::BalanceSheet)
        wanted.append(&newIncomeStatement);
    for (StatementTree* tree : wanted) {
        const QString path = GetSourcePath(source, tree->GetKind(), exportedFile);
        if (!ReadRows(*tree, path, form, formatVersion)) {
            const QString name = tree->IsBalanceSheet() ? "Balansräkningen" : "Resultaträkningen";
            WarningBox(Format(u"%s kunde inte läsas in, eftersom filen '%s' inte går att öppna.", name, path));
            return false;
        }
        if (ReadSettingInt(u"CheckDuplicateIDs") == 1)
            ReportDuplicateIds(*tree, path);
        // A closing's own statement keeps what it has.
        if (source != TemplateSource::Closing && !tree->IsBalanceSheet() && IsTaxedThroughOwners(books.company))
            LeaveOutResultBeforeTax(*tree);
    }

    // Reached only when each wanted file was read. A statement that was not asked for keeps its
    // rows.
    for (const StatementTree* tree : wanted) {
        GetTree(tree->GetKind()).CopyFrom(*tree);
        GetTree(tree->GetKind()).unplacedLines = tree->unplacedLines;
    }
    // Ids come before the steps that use them: an added page break takes the next free id, and
    // StoreRoundingRowIds notes rows by id.
    for (const StatementTree* tree : wanted)
        AssignMissingIds(GetTree(tree->GetKind()));
    if (formatVersion != noFormatVersion && which != StatementSet::IncomeStatement)
        RepairBalanceSheet(balanceSheet, formatVersion);
    StoreRoundingRowIds();
    // The copied trees get account rows from the present chart here, and listeners learn that
    // their pointers to rows are dead.
    RebuildAccountRows();
    if (books.closing.isOpen && !books.closing.IsLocked(LockScope::Closing))
        books.closing.SetModified();
    return true;
}

void ReportDuplicateIds(const StatementTree& tree, const QString& source)
{
    // Id 0 is left out and may repeat. An insertion that fails means that the id was seen before,
    // so an id on three rows is listed twice.
    std::set<int> seen;
    QString duplicates;
    for (const StatementRow& row : tree.Nodes()) {
        if (row.id != 0 && !seen.insert(row.id).second)
            AppendWithSeparator(duplicates, QString::number(row.id), u", ");
    }
    if (duplicates.isEmpty())
        return;
    Beep();
    InfoBox(Format(u"Kontrollera %s.\r\n\r\nFöljande id är inte unika: %s", source, duplicates));
}
