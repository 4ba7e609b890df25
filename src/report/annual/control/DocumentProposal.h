#pragma once

// Decides which of the template's documents are proposed for a closing's first report.

#include "closing/model/BooksLinks.h"
#include "closing/model/ClosingKinds.h"
#include "report/statements/KontoBuf.h"

class Books;
class CBaseBokfData;
class CReportRub;

class DocumentProposal : private IConditionTerms {
public:
    explicit DocumentProposal(const Books& books);

    // To be asked of the documents in tree order, since one can pass its tick on to those below it.
    bool Proposes(const CReportRub& document, int depth);

private:
    // Whether the base accounts that a condition names have an amount.
    bool Knows(const QString& word) const override { return accounts.HasBaseAccountAmounts(word); }
    bool ConditionHolds(const CReportRub& document) const;
    bool ProposesForAnnualAccounts(const CReportRub& document, int depth) const;
    bool ProposesForDigitalK3(const CReportRub& document, int depth);
    bool IsDigitalPresetDocument(QStringView docId);

    const CBaseBokfData& closing;
    const CompanyType company;
    mutable CKontoBuf accounts; // loads itself at the first question
    int tickedDepth = 0;
    bool notesSeen = false;
};
