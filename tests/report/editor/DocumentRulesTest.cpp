/*
 * Checks the rules that decide whether a document may be deleted and how its parts may be edited.
 * RulesFrame builds a report from the template, and its Add puts in documents with the ids that
 * the rules look at. The tests then switch digitalClosing, digitalSubmission and the framework on
 * the closing and put the same questions again. The rules read those settings at the call, so the
 * order of the assignments and checks matters.
 */
#include "report/editor/DocumentRules.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

struct RulesFrame : TestFrame {
    explicit RulesFrame(RuleSet rules = RuleSet::K2) : TestFrame(rules)
    {
        Report().Open();
        Report().CreateDataFromTemplate();
    }
    CReportCtrl& Report() { return Data().GetReport(); }
    // The report document owns the new rubric, and the caller gets a reference into it. The id is
    // set after the rubric is added, so callers get a rubric that carries both name and id.
    CReportRub& Add(const QString& name, const QString& id)
    {
        CReportDoc& doc = *Report().GetDataDoc();
        CReportRub& rubric = doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), name));
        rubric.docId = id;
        return rubric;
    }
};

} // namespace

TEST(DocumentDeletion, ADigitalReportKeepsItsMandatoryDocuments)
{
    RulesFrame frame;
    CReportRub& notes = frame.Add("Noter", "NoterAbstract");
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.digitalClosing = closing.digitalSubmission = true;
    EXPECT_FALSE(ConfirmDocumentDeletion(frame.Report(), notes));
    EXPECT_EQ(User().LastText(), "Dokumentet är obligatoriskt och får inte tas bort.");

    // On paper, with the digital templates or without them.
    for (const bool templates : {true, false}) {
        closing.digitalClosing = templates;
        closing.digitalSubmission = false;
        // A Ja is queued in every pass, as both passes put the question again.
        User().Answer(u"Ja");
        EXPECT_TRUE(ConfirmDocumentDeletion(frame.Report(), notes)) << templates;
        EXPECT_EQ(User().LastText(), "Ska 'Noter' tas bort?");
    }
}

TEST(DigitalEditing, FollowsTheRuleSet)
{
    RulesFrame frame;
    ClosingSettings& closing = frame.GetBooks().closing;
    CReportRub& signatures = frame.Add("Underskrifter", "S1900");
    CReportRub& board = frame.Add("Förvaltningsberättelse", "S0100");
    CReportRub& tuple = frame.Add("Avskrivningar", "AvskrivningsprincipMateriellaAnlaggningstillgangarByggnaderTuple");
    closing.digitalClosing = closing.digitalSubmission = true;
    closing.framework = RuleSet::K2;
    // Under K2 the id matters: the heading of S1900 may be changed while that of S0100 may not.
    // Members left out of the braces keep their defaults.
    EXPECT_EQ(GetDigitalEditRule(closing, signatures, {.part = EditPart::Heading}), DigitalEdit::Allowed);
    EXPECT_EQ(GetDigitalEditRule(closing, board, {.part = EditPart::Heading}), DigitalEdit::Refused);
    EXPECT_EQ(GetDigitalEditRule(closing, board, {.part = EditPart::Text, .textHasElementName = true}), DigitalEdit::Allowed);
    closing.framework = RuleSet::K3;
    EXPECT_EQ(GetDigitalEditRule(closing, board, {.part = EditPart::Cell, .column = 0}), DigitalEdit::RowTextDialog);
    EXPECT_EQ(GetDigitalEditRule(closing, board, {.part = EditPart::Cell, .column = 1}), DigitalEdit::Allowed);
    // Column 0 under K3 goes through the row-text dialog, and variableRows lifts that for S0100.
    // The document with the Tuple id on the next line still gets the dialog with the same query.
    EXPECT_EQ(GetDigitalEditRule(closing, board, {.part = EditPart::Cell, .variableRows = true, .column = 0}), DigitalEdit::Allowed);
    EXPECT_EQ(GetDigitalEditRule(closing, tuple, {.part = EditPart::Cell, .variableRows = true, .column = 0}), DigitalEdit::RowTextDialog);
    closing.digitalSubmission = false;
    EXPECT_EQ(GetDigitalEditRule(closing, board, {.part = EditPart::Heading}), DigitalEdit::Allowed) << "the digital templates on paper";
    closing.digitalClosing = false;
    EXPECT_EQ(GetDigitalEditRule(closing, board, {.part = EditPart::Heading}), DigitalEdit::Allowed);
}

TEST(DigitalEditing, SomeRowTextsAreReadOnly)
{
    RulesFrame frame;
    const CBaseBokfData& closing = frame.GetBooks().closing;
    EXPECT_TRUE(IsRowTextReadOnly("BalansrakningAbstract", closing, 3));
    EXPECT_TRUE(IsRowTextReadOnly("Table_Board", closing, 3));
    // For the row "Kassa" the last argument decides: 1 and no value make the text read-only, while
    // 2 leaves it open to change.
    EXPECT_TRUE(IsRowTextReadOnly("Kassa", closing, 1));
    EXPECT_TRUE(IsRowTextReadOnly("Kassa", closing, std::nullopt));
    EXPECT_FALSE(IsRowTextReadOnly("Kassa", closing, 2));
}
