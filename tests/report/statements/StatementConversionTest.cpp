/*
 * Checks that AssignEnglishTexts finds a row's English text by its Swedish one, also when that is
 * an older wording, in capitals or without the template's line break. The test picks six rows of
 * the standard templates, overwrites every English text with a marker and rewords five of the
 * rows, leaving the receivables as they are. One call must then give all six their proper English.
 */
#include "report/statements/StatementConversion.h"

#include "closing/model/fixtures/ExampleBooks.h"
#include "report/statements/Statements.h"

#include <gtest/gtest.h>

TEST(StatementConversion, GivesOlderRowsTheEnglishTextsOfTheTemplates)
{
    ExampleBooks books;
    books.closing.framework = RuleSet::K2;
    books.company.KundTyp = CompanyType::LimitedCompany;
    Statements statements{books};
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    StatementRow* interest = statements.incomeStatement.FindRowByText(u"Ränteintäkter och liknande resultatposter");
    StatementRow* receivables = statements.balanceSheet.FindRowByText(u"Kundfordringar");
    StatementRow* inventories = statements.balanceSheet.FindRowByElementName(u"VarulagerMm");
    StatementRow* loans = statements.balanceSheet.FindRowByText(u"Lån till delägare eller närstående");
    StatementRow* changes = nullptr;
    // The text is compared without carriage returns and line feeds, since a break inside the
    // phrase would defeat a plain prefix comparison.
    for (StatementRow& row : statements.incomeStatement.Nodes())
        if (QString(row.text).remove(u'\r').remove(u'\n').startsWith(u"Förändringar av lager av produkter i arbete"))
            changes = &row;
    // The first heading that has both a line break and an English text serves here, so the test
    // depends on no particular wording.
    StatementRow* broken = nullptr;
    for (StatementRow& row : statements.incomeStatement.Nodes())
        if (!broken && row.IsHeading() && row.text.contains(QStringLiteral("\r\n")) && !row.englishText.isEmpty())
            broken = &row;
    ASSERT_TRUE(interest && receivables && inventories && broken && loans && changes);
    // The template's English must be copied before the loop below replaces it in every row, or the
    // comparisons would accept the marker.
    const QString brokenEnglish = broken->englishText;
    const QString receivablesEnglish = receivables->englishText;
    for (StatementTree* tree : {&statements.balanceSheet, &statements.incomeStatement})
        for (StatementRow& row : tree->Nodes())
            row.englishText = QStringLiteral("old");
    // An older wording in capitals is looked up in its present one; a text on one line finds the row that the template breaks.
    interest->text = QStringLiteral("RÄNTEINTÄKTER OCH LIKNANDE RESULTATPOSTER");
    broken->text.remove(QStringLiteral("\r\n"));
    inventories->text = QStringLiteral("Summa varulager");
    loans->text = QStringLiteral("Lån till aktieägare eller till aktieägare närstående");
    changes->text = QStringLiteral("Förändringar av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning");

    AssignEnglishTexts(statements);
    EXPECT_EQ(interest->englishText, "Other interest income and similar items");
    EXPECT_EQ(broken->englishText, brokenEnglish) << broken->text.toStdString();
    EXPECT_EQ(receivables->englishText, receivablesEnglish);
    EXPECT_EQ(inventories->englishText, "Total inventories etc.");
    EXPECT_EQ(loans->englishText, "Loans to shareholders or related parties");
    // The English keeps its line break although the Swedish text was set on one line.
    EXPECT_EQ(changes->englishText,
              "Changes in inventories of products in progress, finished \r\ngoods and work in progress on behalf of others");
}
