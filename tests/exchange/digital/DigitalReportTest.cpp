// The example company's report on the digital templates: the submission document holds what the printed report shows.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/digital/SubmissionJson.h"
#include "exchange/digital/VisitorGetData.h"
#include "report/annual/control/RepDiffDoc.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/RepVisitorPrint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void SelectAll(CRepDiffRub& row)
{
    row.selected = true;
    for (CRepDiffRub& child : row.children.All())
        SelectAll(child);
}

// The example on the digital templates, its report made of every document that they offer.
struct DigitalReport {
    explicit DigitalReport(RuleSet rules) : data(rules)
    {
        ClosingSettings& closing = data.books.closing;
        closing.SetDigitalClosing(true);
        closing.digitalSubmission = true;
        EXPECT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
        CReportCtrl& report = data.GetReport();
        EXPECT_TRUE(report.Open());
        EXPECT_TRUE(report.GetTemplateDoc()) << "the digital template is shipped";
        report.CreateDataFromTemplate();
        for (CRepDiffRub& row : report.Compare().Rows())
            SelectAll(row);
        report.SyncWithTemplate();
    }

    QJsonObject Submission(QString& message)
    {
        const QString text = BuildSubmissionJson(data, u"19850312-1231"_s, message);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << " at " << error.offset;
        return document.object();
    }

    // The amounts that the printed report shows in its tables and statements, as the submission writes them.
    QStringList PrintedAmounts()
    {
        CRepVisitorPrint printout(data.GetReport(), data.statements);
        CPrintHandler job;
        job.AddHeaderProvider(printout);
        job.AddPrintData(printout);
        EXPECT_TRUE(job.Print());
        static const QRegularExpression amount(R"(^-?\d{1,3}( \d{3})+$|^-?\d{3}$)");
        QStringList amounts;
        for (const QString& line : PrintedLines(job) | std::views::join)
            for (const QString& cell : line.split(u" | "_s))
                if (amount.match(cell).hasMatch())
                    amounts << QString(cell).remove(u' ');
        return amounts;
    }

    ExampleClosing data;
};

QSet<QString> ValuesOf(const QJsonObject& submission)
{
    QSet<QString> values;
    for (const QJsonValue value : submission[u"DocumentValues"].toArray())
        values << value.toObject()[u"Value"].toString();
    return values;
}

class DigitalTemplates : public testing::TestWithParam<RuleSet> {};

} // namespace

TEST_P(DigitalTemplates, SendEveryAmountOfThePrintedReport)
{
    DigitalReport report(GetParam());
    QString message;
    const QJsonObject submission = report.Submission(message);
    const QSet<QString> values = ValuesOf(submission);
    const QStringList printed = report.PrintedAmounts();
    ASSERT_GT(printed.size(), 40) << "the statements and the notes are printed";
    for (const QString& amount : printed)
        EXPECT_TRUE(values.contains(amount)) << amount.toStdString();

    QStringList documents;
    for (const QJsonValue document : submission[u"Documents"].toArray())
        documents << document.toObject()[u"ElementName"].toString();
    for (const QString& expected : {u"ForvaltningsberattelseAbstract"_s, u"BalansrakningAbstract"_s, u"ResultatrakningKostnadsslagsindeladAbstract"_s,
                                    u"NoterAbstract"_s, u"ForandringEgetKapitalAbstract"_s})
        EXPECT_TRUE(documents.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(submission[u"NoteReferences"].toArray().isEmpty());
    for (const CReportRub* rubric : report.data.GetReport().GetTemplateDoc()->GetAllRubrics())
        EXPECT_FALSE(rubric->HasCurrentAlt()) << "the template is read as it is: " << rubric->name.toStdString();
}

TEST(DigitalK3Template, SendsTheHeadingsThatTheUserChanged)
{
    DigitalReport report(RuleSet::K3);
    CReportRub* note = report.data.GetReport().GetDataDoc()->FindRubricByDocId(u"NotInventarierVerktygInstallationer");
    ASSERT_TRUE(note);
    note->SetHeadingText(u"Inventarier och verktyg"_s);
    StatementRow* row = report.data.statements.balanceSheet.FindRowByElementName(u"Kundfordringar");
    ASSERT_TRUE(row);
    row->text = u"Fordringar på kunder"_s;
    QString message;
    QStringList overrides;
    for (const QJsonValue entry : report.Submission(message)[u"HeaderOverrides"].toArray()) {
        const QJsonObject object = entry.toObject();
        overrides << object[u"DocumentId"].toString() + u'|' + (object[u"Key"].isNull() ? u"null"_s : object[u"Key"].toString()) + u'|' +
                         object[u"Value"].toString();
    }
    EXPECT_EQ(overrides, QStringList({u"BalansrakningAbstract|Kundfordringar|Fordringar på kunder"_s,
                                      u"NotInventarierVerktygInstallationer|null|Inventarier och verktyg"_s}));
}

TEST_P(DigitalTemplates, ProposeTheNotesThatTheBalancesCallFor)
{
    ExampleClosing data(GetParam());
    data.books.closing.SetDigitalClosing(true);
    data.books.closing.digitalSubmission = true;
    ASSERT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
    CReportCtrl& report = data.GetReport();
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    QStringList notes;
    for (const CReportRub* rubric : report.GetDataDoc()->GetAllRubrics())
        if (rubric->isNote)
            notes << rubric->docId;
    const QString principles = GetParam() == RuleSet::K2 ? u"Redovisningsprinciper"_s : u"RedovisningsprinciperAbstract"_s;
    const QString employees = GetParam() == RuleSet::K2 ? u"NotMedelantaletAnstallda"_s : u"NotPersonal"_s;
    QStringList expected{principles, employees, u"NotInventarierVerktygInstallationer"_s};
    if (GetParam() == RuleSet::K3)
        expected << u"NotLangfristigaSkulder"_s; // K3 proposes it for every company with such debts
    EXPECT_EQ(notes, expected);
}

INSTANTIATE_TEST_SUITE_P(Digital, DigitalTemplates, testing::Values(RuleSet::K2, RuleSet::K3),
                         [](const testing::TestParamInfo<RuleSet>& info) { return info.param == RuleSet::K2 ? "K2" : "K3"; });
