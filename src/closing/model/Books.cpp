/*
 * Fills the books from one start-up record: UseStartData keeps it and copies it to company, and
 * Reset goes back to that copy.
 */
#include "closing/model/Books.h"

Books::Books() : settings(company), closing(*this), accounts(*this)
{
    // accounts is declared before transactions and so is built first; the link has to wait until
    // both exist.
    accounts.UseClosingTransactions(&transactions);
}

void Books::UseStartData(const CKHAppData& record)
{
    startData.CopyFrom(record);
    if (startData.IsStandalone())
        startData.LasSkriv = true;
    company.CopyFrom(startData);
    if (company.IsStandalone())
        company.Signatur = settings.GetSignature();
}

void Books::Reset()
{
    {
        // Balance notices wait until this inner scope ends, so that receivers meet the emptied
        // books and not half-emptied ones.
        const BooksNotices::Batch batch(notices);
        closing.ResetData();

        // Kept across the copy, so that the signature in use outlives the closing.
        const QString signature = company.Signatur;
        company.CopyFrom(startData);
        company.Signatur = signature;

        for (CTransHanterare* vouchers : {&importedVouchers, &transactions}) {
            vouchers->RemoveAll();
            vouchers->RemoveDimsAndObjekts();
        }
        generalActions.RemoveAllPosts();
        annualReportActions.RemoveAllPosts();
        appendixActions.RemoveAllPosts();
        distributionKeys.SetDefaults();

        accounts.RemoveAll();
        accounts.RemoveAllSpecificationTexts();
        accounts.InvalidateResults();
    }
    emit notices.StateChanged();
}

void Books::ReadActionTemplates()
{
    for (ActionList* list : std::initializer_list<ActionList*>{&generalActions, &annualReportActions, &appendixActions})
        list->ReadTemplate();
}
