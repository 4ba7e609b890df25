#pragma once

// Takes the ready mark from the standard rubrics whose amounts come from any of some accounts.

#include "report/annual/model/RepVisitor.h"
#include "report/statements/KontoBuf.h"

class CRepVisitorCheckKonto : public CRepVisitorAllData {
public:
    CRepVisitorCheckKonto(const CKontoHanterare& chart, QList<int> accounts) : terms(chart), accounts(std::move(accounts)) {}

    void VisitRub(CReportRub& rubric) override;

private:
    bool TermRefersToAccounts(const QString& term);
    bool FormulaRefersToAccounts(const QString& formula);
    bool TextRefersToAccounts(const QString& text);
    bool TableRefersToAccounts(const CRepTabell& table);
    bool AltRefersToAccounts(const CReportAlt& alt);

    CKontoBuf terms;
    QList<int> accounts;
};

void MarkReportRubricsForAccounts(CReportCtrl& report, const QList<int>& accounts);
