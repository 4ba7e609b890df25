#pragma once

// One run of the K3 digital template generator: the documents of the K3 definition become the source text of the K3 digital
// annual-report template, between the fixed sections of the section file. Rubric ids, account formulas and note links come from the
// definition, the reference account plan and the metadata table. The same pass lists the element texts that it meets.

#include "digital/k3/AccountIntervals.h"
#include "digital/k3/K3Definition.h"
#include "digital/k3/K3Formulas.h"
#include "digital/k3/K3Inputs.h"
#include "digital/k3/RefAccountPlan.h"

#include <QDate>

#include <functional>

// A value of the digital metadata table by key and column; empty when the table has none.
using MetaLookup = std::function<QString(const QString& key, const QString& column)>;

struct K3BuilderInputs {
    K3SectionFile sections;
    MetaLookup meta;
    AccountTable elementAccounts;
    AccountTable noteCriteriaAccounts;
    AccountIntervalLists::ChartSource baseChart;
};

class CK3TemplateBuilder {
public:
    explicit CK3TemplateBuilder(K3BuilderInputs inputs);

    // The template text, or with wantTemplate false the element texts met, one line each.
    QString BuildK3DigitalTemplate(const QList<CK3Dokument>& documents, bool wantTemplate, QDate today);

    QString WriteK3Document(CK3Dokument document);
    void WriteK3Table(QString& text, const CK3Dokument& document, CK3DokumentPart& part, bool sharedRubric, int pledgeMark,
                      int depreciationLevel, int subRubricLevel);
    // Sets hasAlternatives when the rubric brings its own alternatives with their body texts.
    QString WriteK3Rubric(const QString& id, const QString& header, int level, const QString& kind, const QString& description,
                          bool& hasAlternatives);
    QString DefaultClause(const QString& id);

    // The sections that the section file lacks, in the order asked for.
    const QStringList& MissingSections() const { return missingSections; }

private:
    QString Section(const QString& name);
    void WriteTupleTable(QString& text, const CK3Dokument& document, CK3DokumentPart& part);
    void WriteTableRows(QString& text, const CK3Dokument& document, const CK3DokumentPart& part);
    // The balance formula of a cell, "#BF!-1220..1229#"; empty for an element without accounts.
    QString AccountFormula(const CK3DokumentPart& part, const CK3DokumentRow& row, const QString& key, int column);

    K3SectionFile sections;
    MetaLookup meta;
    AccountTable ElementAccounts;
    AccountTable NoteCriteriaAccounts;
    AccountIntervalLists intervals;
    ElementPairs pairs;
    QStringList missingSections;

    // Carried from document to document.
    bool BalanceDateHeadings = false;
    QString pendingPartHeader;
    K3TableState tableState;
    QString lastRubricId;
};

// The fixed alternatives, with their body texts, of the two revenue-recognition principles; empty for any other id.
QString PrincipleAlternatives(QStringView id);
