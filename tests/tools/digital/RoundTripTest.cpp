// A digital annual report that the program makes, filed as the register shows it, and read back into the closing: every value that
// the submission sent comes back with it.

#include "DigitalImport.h"

#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/digital/SubmissionJson.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An amount as a filed report displays it: grouped by threes, its minus left to the sign.
QString DisplayedAmount(QString digits)
{
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

// A text as the register displays it: each line a paragraph, its characters escaped.
QString Paragraphs(const QString& text)
{
    QString html;
    for (const QString& line : text.split(u'\n'))
        html += u"<p>"_s + line.toHtmlEscaped() + u"</p>"_s;
    return html;
}

// The file that the register makes of a submission: each value a fact of its year, an amount as displayed and marked negative by its
// sign, a share with a decimal comma, a date as a date.
QByteArray FiledReport(const QJsonObject& submission)
{
    static const QRegularExpression amount(uR"(^(-?)(\d+)$)"_s);
    static const QRegularExpression dateTime(uR"(^(\d{4}-\d{2}-\d{2})T00:00:00$)"_s);
    QString body;
    for (const QJsonValue entry : submission[u"DocumentValues"].toArray()) {
        const QJsonObject value = entry.toObject();
        const QString key = value[u"Key"].toString();
        if (key.startsWith(u'_'))
            continue; // the program's own keys, which the register reads and files under no element
        const QString name = u"se-gen-base:"_s + key.section(u':', 0, 0);
        const QString context = u"Period%1"_s.arg(value[u"YearId"].toInt());
        QString text = value[u"Value"].toString();
        if (const QRegularExpressionMatch date = dateTime.match(text); date.hasMatch())
            text = date.captured(1);
        if (static const QRegularExpression decimal(uR"(^\d+\.\d+$)"_s); decimal.match(text).hasMatch())
            text.replace(u'.', u',');
        if (const QRegularExpressionMatch number = amount.match(text); number.hasMatch())
            body +=
                u"<ix:nonFraction name=\"%1\" contextRef=\"%2\" unitRef=\"SEK\" decimals=\"INF\" scale=\"0\"%3>%4</ix:nonFraction>\n"_s.arg(
                    name, context, number.captured(1).isEmpty() ? QString() : u" sign=\"-\""_s, DisplayedAmount(number.captured(2)));
        else
            body += u"<ix:nonNumeric name=\"%1\" contextRef=\"%2\">%3</ix:nonNumeric>\n"_s.arg(name, context, Paragraphs(text));
    }
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" "
            "xmlns:ix=\"http://www.xbrl.org/2013/inlineXBRL\"><body>\n"_s +
            body + u"</body></html>\n"_s)
        .toUtf8();
}

// The values of a submission, one a line: key, year and value. The register files a fact by its element, whichever document sent it.
QStringList SentValues(const QJsonObject& submission)
{
    QStringList values;
    for (const QJsonValue entry : submission[u"DocumentValues"].toArray()) {
        const QJsonObject value = entry.toObject();
        values << u"%1 @%2 = %3"_s.arg(value[u"Key"].toString(), QString::number(value[u"YearId"].toInt()), value[u"Value"].toString());
    }
    values.sort();
    return values;
}

// The documents of a submission, by their ids.
QStringList SentDocuments(const QJsonObject& submission)
{
    QStringList documents;
    for (const QJsonValue entry : submission[u"Documents"].toArray())
        documents << entry.toObject()[u"ElementName"].toString();
    return documents;
}

// What the first holds and the second lacks. A fact sent twice with one value is one fact of the register.
QStringList Missing(const QStringList& from, const QStringList& in)
{
    QStringList missing;
    for (const QString& value : from)
        if (!in.contains(value) && !missing.contains(value))
            missing << value;
    return missing;
}

CStyrelseKontakt Person(const QString& firstName, const QString& lastName, BoardRole role)
{
    CStyrelseKontakt person;
    person.firstName = firstName;
    person.lastName = lastName;
    person.role = role;
    person.signsAnnualReport = 1;
    return person;
}

// A digital closing with the report that accepting every proposal gives, a board with an auditor, and the place and date of
// signing and the multi-year overview's oldest years typed in.
void MakeDigitalReport(ExampleClosing& closing)
{
    CBaseBokfData& settings = closing.books.closing;
    settings.SetDigitalClosing(true);
    settings.digitalSubmission = true;
    settings.hasAuditor = 1;
    settings.auditReportDate = CPDate(u"2026-04-02"_s);
    settings.SetModified();
    CStyrelseKontaktArray& board = closing.books.company.Board;
    board.Add(Person(u"Eva"_s, u"Ekström"_s, BoardRole::Chairman));
    board.Add(Person(u"Åke"_s, u"Öberg"_s, BoardRole::Member)).SetFlag(BoardTask::ManagingDirector);
    board.Add(Person(u"Rut"_s, u"Lind"_s, BoardRole::AuthorisedAuditor));
    ASSERT_TRUE(closing.statements.LoadBrRrTemplates(TemplateSource::Standard));
    CReportCtrl& report = closing.GetReport();
    ASSERT_TRUE(report.Open());
    ASSERT_TRUE(CreateDefaultReport(report));
    for (CReportRub* rubric : report.GetDataDoc()->GetAllRubrics())
        for (int item = 0; rubric->GetCurrentAlt() && item < rubric->GetCurrentAlt()->GetItemCount(); ++item)
            if (CRepTabell* table = rubric->GetCurrentAlt()->GetTable(item))
                for (CRepTabellRad& row : table->Rows()) {
                    // The multi-year overview's two oldest years, which the user types the first time.
                    if (rubric->docId == u"Flerarsoversikt" && row.elementName == u"Nettoomsattning" && row.GetCellCount() == 5) {
                        row.GetCell(3)->text.swedish = u"1 100 000"_s;
                        row.GetCell(4)->text.swedish = u"950 000"_s;
                    }
                    for (CRepTabellCell& cell : row.Cells()) {
                        if (cell.elementName == u"UndertecknandeArsredovisningOrt")
                            cell.text.swedish = u"Smålandsstenar"_s;
                        if (cell.elementName == u"UndertecknandeArsredovisningDatum")
                            cell.text.swedish = u"2026-03-20"_s;
                    }
                }
    // The activity in the management report, in the user's words.
    for (CReportRub* rubric : report.GetDataDoc()->GetAllRubrics())
        for (int item = 0; rubric->GetCurrentAlt() && item < rubric->GetCurrentAlt()->GetItemCount(); ++item)
            if (CRepText* text = rubric->GetCurrentAlt()->GetText(item);
                text && (text->elementName == u"AllmantVerksamheten" || text->elementName == u"VerksamhetenArtInriktning"))
                text->SetSwedishText(u"Bolaget tillverkar \"Plast & Form\"-detaljer <5 mm>.\r\nKunderna finns i Norden."_s);
    report.GetDataDoc()->SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    User().boxes.clear();
}

QJsonObject Submission(ExampleClosing& closing)
{
    QString message;
    const QString text = BuildSubmissionJson(closing, u"19850312-1231"_s, message);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// A digital closing of the company under the rules, filed and read back: every value that it sent comes back, and nothing more. A K3
// report has documents of its own, and sends its notes' opening balances under elements of their own, in the year's own context.
void RoundTrip(RuleSet rules, const ClosingSource& source, int least)
{
    ExampleClosing closing(rules, source);
    MakeDigitalReport(closing);
    const QStringList sent = SentValues(Submission(closing)), sentDocuments = SentDocuments(Submission(closing));
    ASSERT_GT(sent.size(), least) << "the statements, the notes and the management report";
    for (const QString& signer :
         {u"UndertecknandeArsredovisningOrt @0 = Smålandsstenar"_s, u"UnderskriftArsredovisningForetradareEfternamn:1 @0 = Öberg"_s,
          u"UnderskriftRevisorspateckningRevisorEfternamn:0 @0 = Lind"_s, u"Nettoomsattning @3 = 950000"_s})
        EXPECT_TRUE(sent.contains(signer)) << signer.toStdString();
    EXPECT_EQ(sent.filter(u"Plast & Form"_s).size(), 1) << "the activity as typed";
    const TempFolder folder;
    const QString path = folder.Write(u"arsredovisning.xhtml", FiledReport(Submission(closing)));

    ASSERT_TRUE(ImportDigitalAnnualReport(closing, path).startsWith(u"Antal skapade dokument"_s)) << User().LastText().toStdString();
    ASSERT_TRUE(closing.Reopen().IsOpened());
    const QStringList again = SentValues(Submission(closing));
    // The report has no document that it did not send: the useful lives of machinery and equipment, which one text holds, stand
    // under machinery, and not under buildings that the company does not have.
    EXPECT_EQ(Missing(SentDocuments(Submission(closing)), sentDocuments).join(u'\n').toStdString(), "")
        << "a document made on the way back";
    EXPECT_EQ(Missing(sent, again).join(u'\n').toStdString(), "") << "sent, and lost on the way back";
    EXPECT_EQ(Missing(again, sent).join(u'\n').toStdString(), "") << "not sent, and made on the way back";
}

} // namespace

TEST(DigitalRoundTrip, TheFiledReportGivesBackEveryValueThatItSent)
{
    const struct {
        ClosingSource source;
        int least; // values sent
    } companies[] = {
        {{.sieFile = ExampleSiePath(), .name = u"Björkängens Cykel AB"_s, .orgNumber = u"559999-0016"_s}, 150},
        // Last year's figures, machines, tax allocation reserves and a dividend.
        {{.sieFile = SourceFolder() + u"/tools/walkthrough/foreign/Brattåsens_Plastindustri_AB.se"_s,
          .name = u"Brattåsens Plastindustri AB"_s,
          .orgNumber = u"556734-2182"_s},
         200},
        // No tax booked: the report has no tax note, whose rows are the income statement's.
        {{.sieFile = SourceFolder() + u"/tools/walkthrough/foreign/Bergslagens_El_AB.se"_s,
          .name = u"Bergslagens El AB"_s,
          .orgNumber = u"556901-2346"_s},
         100},
    };
    for (const auto& company : companies) {
        for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
            SCOPED_TRACE(company.source.name.toStdString() + (rules == RuleSet::K3 ? " K3" : " K2"));
            RoundTrip(rules, company.source, company.least);
        }
    }
}
