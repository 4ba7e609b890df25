/*
 * Runs message boxes, progress windows and wait cursors against a scripted user, who gives
 * prepared answers and records what was shown. Answers are queued before the call that uses them,
 * and the checks then read the record, where indexes such as boxes[0] rely on it starting out
 * empty.
 */
#include "Util/Platform/Prompt.h"

#include "support/ScriptedUser.h"

TEST(Prompt, AnswersWithTheButtonOrTheCancelAnswer)
{
    User().Answer(u"Nej");
    // The answer is the button's position counted from 1, so Nej gives 2; the text after the third
    // bar is not shown.
    EXPECT_EQ(PMessageBoxQuestion(u"Spara?|&Ja;&Nej;Avbryt|rest", {}), 2);
    EXPECT_EQ(User().LastText(), u"Spara?");
    EXPECT_EQ(User().boxes[0].captions, (QStringList{"&Ja", "&Nej", "Avbryt"}));

    // No answer is left in the script from here on, so these three calls give their cancel answers
    // and count as unexpected.
    EXPECT_EQ(PMessageBoxWarning(u"a|b", u"&Ja;&Nej", 1, 3), 3);
    EXPECT_EQ(User().LastText(), u"a|b");
    EXPECT_EQ(PMessageBoxQuestion(u"Ta bort?", u"&Ja;&Nej"), 2);
    EXPECT_EQ(QuestionBox(u"Spara?", BoxButtons::YesNoCancel), BoxAnswer::Cancel);
    EXPECT_EQ(User().unexpectedBoxes, 3);
}

TEST(Prompt, ACheckBoxGoesInAndOut)
{
    bool hide = false;
    User().Answer(1, true);
    PCheckMessageBoxAuto(hide, u"Tips");
    EXPECT_TRUE(hide);
    // With no scripted answer the box hands back the tick it was given.
    PCheckMessageBoxOwnText(hide, u"Skriv ut?", u"Med bilagor", u"Ja;Nej");
    EXPECT_TRUE(hide);
    EXPECT_EQ(User().boxes[0].icon, BoxIcon::Warning);
    EXPECT_EQ(User().boxes[1].icon, BoxIcon::Question);
}

TEST(Prompt, AutomationModeShowsNothing)
{
    SetAutomationMode(true);
    // None of these may be used: they would give another button, "/a" and a cancelled progress.
    User().Answer(1).Pick(u"/a").CancelProgressAfter(0);
    EXPECT_EQ(QuestionBox(u"Ta bort?"), BoxAnswer::No);
    EXPECT_EQ(ChooseFolder(u"Välj mapp"), u"");
    EXPECT_TRUE(Progress().Continue());
    EXPECT_TRUE(User().boxes.empty());
}

TEST(Prompt, CollectsNoticesAndQuietQuestions)
{
    BeginMessageCollection();
    WarningBox(u"Ett");
    // The quiet question is collected and answered No, while the plain one below is still shown.
    EXPECT_EQ(QuestionBoxQuiet(BoxButtons::YesNoCancel, u"Två"), BoxAnswer::No);
    QuestionBox(u"Visas");
    EXPECT_EQ(EndMessageCollection(), u"Ett\nTvå\n");
    InfoBox(u"Efteråt");
    EXPECT_EQ(User().Texts(), (QStringList{"Visas", "Efteråt"}));
    EXPECT_EQ(User().beeps, 2);
}

TEST(Progress, PumpingConcernsTheInnermostWindow)
{
    User().CancelProgressAfter(0);
    Progress outer;
    outer.HideCancelButton();
    {
        // Needs a name to live until the block ends; an unnamed object would be gone before the
        // pump.
        const Progress inner(u"Kopierar");
        EXPECT_FALSE(PumpAbortDlgMessages());
    }
    EXPECT_TRUE(PumpAbortDlgMessages());
}

TEST(WaitCursor, StaysUntilTheLastOneEnds)
{
    {
        const WaitCursor outer;
        {
            const WaitCursor inner;
        }
        EXPECT_TRUE(User().waitCursorShown);
    }
    EXPECT_FALSE(User().waitCursorShown);
}
