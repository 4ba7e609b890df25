/*
 * Checks how element names are paired with report headings, first in a bare map and then against
 * the template of an opened report. The map tests need just a ClosingSettings, whose framework
 * decides whether a name is exempt. The template test runs in a TestFrame and moves two flags of
 * its closing step by step, since they decide whether a mismatch counts.
 */
#include "report/annual/control/ElementNames.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/ClosingSettings.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

#include <gtest/gtest.h>

TEST(ElementNames, TheFirstPairWinsBothWays)
{
    ClosingSettings closing;
    ElementNameMap map;
    EXPECT_TRUE(AddElementName(map, "Forvaltningsberattelse", "Förvaltningsberättelse", closing));
    EXPECT_FALSE(AddElementName(map, "FORVALTNINGSBERATTELSE", "Annan rubrik", closing));
    // The name is new but the heading is taken, so the call returns false and still stores half
    // the pair: "annat" leads to the heading, while the heading goes on leading to the first name.
    EXPECT_FALSE(AddElementName(map, "Annat", "förvaltningsberättelse", closing));
    EXPECT_EQ(map.headingsByName.value(QString("Annat").toCaseFolded()), "förvaltningsberättelse");
    EXPECT_EQ(map.namesByHeading.value(QString("Förvaltningsberättelse").toCaseFolded()), "Forvaltningsberattelse");
    EXPECT_TRUE(AddElementName(map, "flerarsoversikt2", "Flerårsöversikt", closing)); // exempt, not stored
    EXPECT_FALSE(map.headingsByName.contains("flerarsoversikt2"));
}

TEST(ElementNames, CommentsAreExemptUnderK3)
{
    ClosingSettings closing;
    closing.framework = RuleSet::K2;
    EXPECT_FALSE(IsElementNameExempt("NotKommentar", closing));
    closing.framework = RuleSet::K3;
    EXPECT_TRUE(IsElementNameExempt("NotKommentar", closing));
    EXPECT_TRUE(IsElementNameExempt("FLERARSOVERSIKT2", closing));
    EXPECT_FALSE(IsElementNameExempt("Balansrakning", closing));
}

TEST(ElementNames, AreCheckedAgainstTheTemplate)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    report.Open();
    ASSERT_TRUE(report.GetTemplateDoc());
    EXPECT_TRUE(ElementNameMatchesHeading(report, "Fel", "Fel")); // not digital
    frame.GetBooks().closing.digitalClosing = true;
    EXPECT_TRUE(ElementNameMatchesHeading(report, "Fel", "Fel")) << "the digital templates, submitted on paper";
    frame.GetBooks().closing.digitalSubmission = true;
    const CReportRub* first = nullptr;
    // The sample must have both an id and a Swedish heading and must not be exempt, or the false
    // results below would say nothing about the comparison.
    for (const CReportRub* rubric : report.GetTemplateDoc()->GetAllRubrics())
        if (!rubric->docId.isEmpty() && !rubric->heading.swedish.isEmpty() &&
            !IsElementNameExempt(rubric->docId, frame.GetBooks().closing)) {
            first = rubric;
            break;
        }
    ASSERT_TRUE(first);
    EXPECT_TRUE(ElementNameMatchesHeading(report, first->docId.toLower(), first->heading.swedish));
    EXPECT_FALSE(ElementNameMatchesHeading(report, first->docId, first->heading.swedish + " x"));
    EXPECT_FALSE(ElementNameMatchesHeading(report, {}, first->heading.swedish));
    frame.GetBooks().closing.digitalClosing = frame.GetBooks().closing.digitalSubmission = false;
}
