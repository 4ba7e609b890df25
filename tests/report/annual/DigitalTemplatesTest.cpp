// The shipped templates of a digitally submitted report name the element of every document, row, cell and text that holds a fact.

#include "Util/Platform/Folders.h"
#include "closing/model/fixtures/TestBooks.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Texts that the program sends in words of its own, or whose fact goes with the document's metadata.
bool IsWordedByTheProgram(const CReportRub& rubric, const CRepText& text)
{
    return rubric.level == 1 && (rubric.name == u"Fastställelseintyg" || rubric.name == u"Förvaltningsberättelse") &&
           text.elementName.isEmpty();
}

// A cell that shows a fact: an amount or number, or a field of the company.
bool HoldsAFact(const CRepTabell& table, int column, int row)
{
    const QString text = table.GetCellText(column, row);
    const bool number = table.GetColumnKind(column) != CellKind::Text;
    return !text.isEmpty() && (number || text == u"#Företagsnamn#" || text == u"#Orgnr#");
}

class DigitalTemplates : public testing::TestWithParam<RuleSet> {};

} // namespace

TEST_P(DigitalTemplates, NameTheElementOfEveryFact)
{
    TestBooks books;
    books.closing.framework = GetParam();
    books.closing.SetDigitalClosing(true);
    CReportCtrl report(books);
    ASSERT_EQ(GetTemplateFileName(books.closing, GetParam()), GetParam() == RuleSet::K2 ? "ardokk2digital.mal" : "ardokk3digital.mal");
    ASSERT_TRUE(report.LoadTemplate(FindTemplateFile(GetTemplateFileName(books.closing, GetParam()))));
    QSet<QString> ids;
    int facts = 0;
    for (const CReportRub* rubric : report.GetTemplateDoc()->GetAllRubrics()) {
        SCOPED_TRACE(rubric->name.toStdString());
        EXPECT_FALSE(rubric->docId.isEmpty());
        EXPECT_FALSE(ids.contains(rubric->docId)) << rubric->docId.toStdString();
        ids << rubric->docId;
        for (const CReportAlt& alt : rubric->Alternatives())
            for (const CRepAltItem& item : alt.Items()) {
                if (const CRepText* text = const_cast<CRepAltItem&>(item).AsText()) {
                    EXPECT_TRUE(!text->elementName.isEmpty() || IsWordedByTheProgram(*rubric, *text)) << text->text.swedish.toStdString();
                    continue;
                }
                const CRepTabell& table = *const_cast<CRepAltItem&>(item).AsTable();
                EXPECT_EQ(table.GetTotalWidth(), 100);
                for (int row = 0; row < table.GetRowCount(); ++row)
                    for (int column = 0; column < table.GetColumnCount(); ++column)
                        if (HoldsAFact(table, column, row)) {
                            ++facts;
                            // Named by its row, by itself, or by its column where a row is one of a tuple's items.
                            const CRepTabellCell* cell = table.GetCell(column, row);
                            EXPECT_TRUE(!table.GetRow(row)->elementName.isEmpty() || (cell && !cell->elementName.isEmpty()) ||
                                        !table.GetColumn(column)->tupleElementName.isEmpty())
                                << table.GetCellText(0, row).toStdString() << " " << column;
                        }
            }
    }
    for (const QStringView id :
         {u"ForvaltningsberattelseAbstract", u"BalansrakningAbstract", u"ResultatrakningKostnadsslagsindeladAbstract", u"Flerarsoversikt",
          u"ForandringEgetKapitalAbstract", u"MedelDisponeraAbstract", u"ForslagDispositionAbstract", u"NoterAbstract",
          u"NotInventarierVerktygInstallationer"})
        EXPECT_TRUE(ids.contains(id.toString())) << id.toString().toStdString();
    EXPECT_GT(facts, 100);

    // Every line has its English in the phrase list, as in the paper templates.
    QSet<QString> phrases;
    for (const QString& line : QString::fromLatin1(ReadTestFile(FindTemplateFile(u"ardoctexts.mal"))).split(u"\r\n"_qs))
        phrases << line.section(u'\t', 0, 0);
    const QRegularExpression formula(R"(^(0?|#[^#]*#( // .*)?|#=?-?B.*)$)");
    for (const CReportRub* rubric : report.GetTemplateDoc()->GetAllRubrics()) {
        QStringList texts{rubric->heading.swedish};
        for (const CReportAlt& alt : rubric->Alternatives())
            for (const CRepAltItem& item : alt.Items()) {
                auto& entry = const_cast<CRepAltItem&>(item);
                if (const CRepText* text = entry.AsText())
                    texts << text->text.swedish.split(u"\r\n"_qs);
                else
                    for (const CRepTabellRad& row : entry.AsTable()->Rows())
                        for (const CRepTabellCell& cell : row.Cells())
                            texts << QString(cell.text.swedish).replace(u"\r\n"_qs, u"@NyRad"_qs); // as the translation looks it up
            }
        for (const QString& text : texts)
            EXPECT_TRUE(formula.match(text).hasMatch() || phrases.contains(text))
                << rubric->name.toStdString() << ": " << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DigitalTemplates, testing::Values(RuleSet::K2, RuleSet::K3),
                         [](const testing::TestParamInfo<RuleSet>& info) { return info.param == RuleSet::K2 ? "K2" : "K3"; });
