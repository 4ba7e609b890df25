// A closing of many forms is opened, listed, checked and saved: the work must grow with the forms, not with their square. The
// example company's closing with 2,000 cash counts against eight rounds of the same on one with 250.

#include "Ratio.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"

namespace {

constexpr int manyForms = 2'000, fewForms = 250;
constexpr long mostKilobytes = 400'000;

// Spread over the cash and bank rows, so that each account has many forms whose totals its ledger difference sums.
constexpr int formAccounts[] = {1910, 1920, 1930, 1940};

template <int forms>
ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        auto* data = new ExampleClosing;
        for (int form = 0; form < forms; ++form) {
            const int account = formAccounts[form % std::size(formAccounts)];
            CBlkData2& block = data->AddAppendix(BlockKind::Blk010, account, QStringLiteral("Kassa %1").arg(form + 1));
            if (!block.SetCellText(HeaderCell::Account, QString::number(account), Edit::Modified))
                std::abort();
        }
        data->books.closing.SetModified();
        if (!data->SaveChanges())
            std::abort();
        return data;
    }();
    return *closing;
}

// What the user waits for: the closing opened, its appendix list, the closing check, which takes each form's ledger difference,
// and the closing saved.
bool OpenListCheckSave(ExampleClosing& closing)
{
    if (!OpenClosing(closing, closing.ClosingFolder(), {.read = {.companyFolder = closing.CompanyFolder()}}).IsOpened())
        return false;
    // Each row of the list as it is shown: the appendix's block, the total of a main appendix, and the appendix's number.
    for (const CBilageNodeInfo& node : closing.appendixTree.Nodes())
        if (const CBlkData2* block = node.GetBlock()) {
            benchmark::DoNotOptimize(node.IsMainAppendix() ? block->GetBlockTotal() : CNum2());
            benchmark::DoNotOptimize(block->GetAppendixNumberText());
        }
    ClosingCheck check(closing);
    check.RunChecks();
    benchmark::DoNotOptimize(check.CountErrorsAndWarnings());
    closing.books.closing.SetModified();
    return closing.SaveChanges();
}

template <int forms>
void Forms(benchmark::State& state)
{
    ExampleClosing& closing = Closing<forms>();
    for (auto _ : state)
        for (int time = 0; time < manyForms / forms; ++time)
            if (!OpenListCheckSave(closing))
                return state.SkipWithError("The closing was not opened or saved");
    if (forms == manyForms)
        CheckPeakMemory(state, mostKilobytes, "The closing took too much memory");
}

// Forms added one at a time, as the user adds them: each below its account's main appendix, and the appendices numbered after it.
// Adding one must cost the same whatever the tree holds already: 4,000 added to the example company's closing, against eight times
// 500 added to it afresh.
template <int forms>
void AddForms(benchmark::State& state)
{
    constexpr int addedInAll = 4'000;
    RegisterLedgerForms();
    for (auto _ : state) {
        for (int time = 0; time < addedInAll / forms; ++time) {
            state.PauseTiming();
            auto closing = std::make_unique<ExampleClosing>();
            // As the appendix list has them: each main appendix with its block, and numbered.
            for (CBilageNodeInfo& node : closing->appendixTree.Nodes())
                if (node.kind == NodeKind::Document && node.blockKind != BlockKind::None && !node.GetBlock())
                    if (CBlkData2* block = node.CreateBlockData(); block && node.IsMainAppendix())
                        block->BindToTreeNode(node.PackIdSlots());
            closing->blocks.AssignAppendixNumbers();
            closing->appendixTree.RenumberAppendices();
            state.ResumeTiming();
            for (int form = 0; form < forms; ++form)
                closing->AddAppendix(BlockKind::Blk010, formAccounts[form % std::size(formAccounts)],
                                     QStringLiteral("Kassa %1").arg(form + 1));
            state.PauseTiming();
            if (std::ssize(closing->blocks.BlocksOfKind(BlockKind::Blk010)) != forms)
                return state.SkipWithError("The forms were not added");
            closing.reset();
            state.ResumeTiming();
        }
    }
}

const Ratio ratio("forms-growth", 1.1, Forms<manyForms>, Forms<fewForms>);
const Ratio adding("forms-adding", 1.5, AddForms<4'000>, AddForms<500>);

} // namespace
