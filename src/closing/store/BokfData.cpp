// The life of the open closing, and the operations that reach across its parts.

#include "closing/store/BokfData.h"

#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkData2.h"
#include "closing/mapping/KopplingsTabell.h"
#include "report/annual/control/RepVisitorCheckKonto.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StatementLink.h"

#include <QScopedValueRollback>

namespace {

// The two kinds that RemoveImportableAppendices can pick out.
constexpr BlockKind customerLedgerKind = BlockKind::Blk006;
constexpr BlockKind supplierLedgerKind = BlockKind::Blk031;

} // namespace

CBokfData::CBokfData()
{
    books.annualReport = this;
    // Called while the block still exists, so that its OLE item can be found by it. The pointer is
    // tested at each call, since the layer above sets it after construction.
    appendixTree.beforeBlockDeletion = [this](const CBlkData2& block) {
        if (oleAppendices && block.GetKind() == BlockKind::OleAppendix)
            oleAppendices->DeleteItemOf(block);
    };
    // The report is looked up at each signal, so the connection outlives RenewReport. The context
    // object is the last member and therefore destroyed first, which ends both connections before
    // anything they use is gone.
    QObject::connect(&books.notices, &BooksNotices::AccountsChanged, &connections,
                     [this](const QList<int>& numbers) { MarkReportRubricsForAccounts(*report, numbers); });
    QObject::connect(&statements, &Statements::LinkedRowChanged, &connections,
                     [this](int rowId) { appendixTree.RefreshAllAppendices(rowId); });
    ResetData();
}

CBokfData::~CBokfData()
{
    // Members are destroyed in reverse order, so the appendix tree and the account links would go
    // before the blocks. Removing the blocks here lets them go while everything around them still
    // exists.
    blocks.RemoveAllBlocks();
}

void CBokfData::ResetData()
{
    if (windows)
        windows->CloseAccountWindows();
    if (oleAppendices)
        oleAppendices->Reset();
    blocks.RemoveAllBlocks();
    blocks.context.pageOffset = GetPrintDefaults().offsetMm;
    appendixTree.DeleteAll();
    accountLinks.RemoveAll();
    doneMarks.clear();
    // Points into the mapping table, so it is cleared before the table is destroyed.
    books.baseChart = nullptr;
    mappingTable.reset();
    loadedVersion = noVersion;
    damagedSideFiles.clear();
    statements.Reset();
    RenewReport();
    books.Reset();
    controlBalance.ResetControlBalanceData();
}

void CBokfData::RenewReport()
{
    // The link is built on the report and must go before it. Afterwards both exist again, which
    // GetReport relies on, as it dereferences without a test.
    statementLink.reset();
    report = std::make_unique<CReportCtrl>(books);
    statementLink = std::make_unique<StatementLink>(*report, statements);
}

CKopplingsTabell& CBokfData::GetMappingTable()
{
    return mappingTable ? *mappingTable : ReloadMappingTable();
}

// The object stays, for pages and imports refer to it.
CKopplingsTabell& CBokfData::ReloadMappingTable()
{
    if (!mappingTable)
        mappingTable = std::make_unique<CKopplingsTabell>(books, ChartLoading::DoNotLoad);
    // Set before the loading, and kept if that fails: the caller gets a table in any case, and
    // GetMappingTable does not try again until a reset.
    books.baseChart = mappingTable.get();
    if (mappingTable->LoadBaseAccounts())
        mappingTable->LoadKontoplan();
    return *mappingTable;
}

bool CBokfData::HasDataDocument() const
{
    return report->GetDataDoc() != nullptr;
}

bool CBokfData::ImportAnnualReportDataFile(const QString& path, ImportMessage message)
{
    if (!report->ImportData(path).imported)
        return false;
    report->Compare();
    report->SyncWithTemplate();
    if (message == ImportMessage::Shown)
        PMessageBoxInfo(u"Import av datafil är klar.");
    return true;
}

bool CBokfData::RunAnnualReportTypeDialog()
{
    ClosingSettings& closing = books.closing;
    const bool digitalK3 = closing.digitalSubmission && closing.framework == RuleSet::K3;
    // Without windows there is no one to ask, which counts as a cancelled dialog: nothing has been
    // changed yet.
    const std::optional<ReportTypeChoice> choice =
        windows ? windows->ChooseReportType(digitalK3 ? ReportTypeDialog::DigitalK3 : ReportTypeDialog::Ordinary) : std::nullopt;
    if (!choice)
        return false;

    report->Open();
    closing.reportTypeChosen = true;
    closing.largerCompany = choice->largerCompany ? 1 : 0;
    if (choice->ownTemplatePath)
        ImportAnnualReportDataFile(*choice->ownTemplatePath, ImportMessage::Hidden);
    else
        closing.reportKind = choice->kind;
    closing.amountUnit = ParseAmountUnit(choice->amountUnit);
    closing.dispositionUnit = ParseAmountUnit(choice->dispositionUnit);
    closing.overviewUnit = ParseAmountUnit(choice->overviewUnit);
    books.closing.SetModified();
    // False after a cancel and also with a template of the user's own, whose content comes from
    // the imported file. The closing has been changed in the second case.
    return !choice->ownTemplatePath;
}

bool CBokfData::RollAnnualReportToNextYear()
{
    if (!ShiftReportToNextYear(*report, statements))
        return false;
    if (!books.company.IsStandalone() && report->GetDataDoc()) {
        report->GetDataDoc()->fieldTable.RefreshValues(books.closing, CompanySource::StartData);
        report->GetDataDoc()->fieldTable.SetModified();
    }
    return true;
}

void CBokfData::PrepareNextYear()
{
    // Comes first, so that the values copied to the report below are those of the new year.
    books.closing.PrepareNextYear();
    CReportDoc* doc = report->GetDataDoc();
    if (!doc)
        return;
    static constexpr QStringView employees[] = {u"Antal anst",          u"Antal anst fg år", u"Antal kvinnor",
                                                u"Antal kvinnor fg år", u"Antal män",        u"Antal män fg år"};
    // Stops before the fields that users define. Only the employee counts are copied, and only to
    // keys that the report already has; none is added.
    for (int index = 0; index < CKHAppData::FirstUserField; ++index)
        if (const std::optional<CompanyField> field = books.company.GetCompanyField(index);
            field && std::ranges::find(employees, QStringView(field->label)) != std::end(employees) && doc->fieldTable.HasKey(field->label))
            doc->fieldTable.SetValue(field->label, field->value);
    report->RefreshFields();
}

bool CBokfData::UpdateAnnualReportYearNames()
{
    return UpdateReportYearNames(*report);
}

void CBokfData::ClearAllForNewYear(NewYearStep step)
{
    // True only the first time the user asks for the new year, since newYearDone is set at the
    // end. The old value returns on every way out.
    const QScopedValueRollback relinking(blocks.context.relinkAtNewYear, step == NewYearStep::AskedFor && !books.closing.newYearDone);
    for (CBlkData2* block : appendixTree.ListBlocks()) {
        // A document appendix keeps its content and loses only its status mark.
        if (appendixTree.FindNode(*block)->IsDocumentAppendix())
            block->GetStatus().SetNone();
        else
            block->ClearForNewYear();
    }
    // A second pass, so that each block does this step when all the others have been cleared.
    // Every listed block must have a node in the tree, as the result of FindNode is used untested.
    for (CBlkData2* block : appendixTree.ListBlocks())
        if (!appendixTree.FindNode(*block)->IsDocumentAppendix())
            block->AfterNewYear();
    books.accounts.RemoveAllSpecificationTexts();
    if (step == NewYearStep::AskedFor)
        books.closing.newYearDone = true;
}

void CBokfData::RemoveFlaggedAppendices()
{
    appendixTree.DeleteAppendicesIf(
        [](const CBilageNodeInfo& node, const CBlkData2& block) { return !node.IsDocumentAppendix() && block.IsFlaggedForRemoval(); });
}

bool CBokfData::RemoveImportableAppendices(Ledgers ledgers)
{
    return appendixTree.DeleteAppendicesIf([ledgers](const CBilageNodeInfo&, const CBlkData2& block) {
        const BlockKind kind = block.GetKind();
        // The kind alone is not enough: a ledger block that cannot be imported from the accounting
        // stays. With neither ledger chosen nothing matches, and the result is false.
        return ((ledgers.customers && kind == customerLedgerKind) || (ledgers.suppliers && kind == supplierLedgerKind)) &&
               block.CanImportFromAccounting();
    });
}

void CBokfData::MoveBalanceRoundingRows()
{
    // With no balance sheet to search, the stored row ids are left as they are.
    if (statements.balanceSheet.IsEmpty())
        return;
    statements.balanceSheet.AssignBalanceRoundingRows();
    // Must follow the assignment, to store the ids of the rows just chosen.
    statements.StoreRoundingRowIds();
}
