/*
 * Checks how findings are collected, shown and turned into a yes or no for the page. The fixture
 * is both the handler and the dialog it works on: an Add call may mark a field at once, and
 * ReportChecks then shows a box, moves the focus and tells whether to go on. User() supplies the
 * scripted answers and keeps the text of the last box. A separate test covers the fixed depth of
 * CNavigatePath.
 */
#include "Util/PUtil/values/ErrorWarningHandler.h"

#include "Util/PUtil/values/DInt.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Grid has no MarkedField. Its value, 2, is also the size of the fields array, so it has to stay
// last.
enum Control { Name, Amount, Grid };

struct MarkedField : BoundControl {
    void SetErrorMark(const QString& text) override { tip = text; }
    void ClearErrorMark() override { tip.clear(); }
    void FocusForCheck() override { focused = true; }

    QString tip;
    bool focused = false;
};

class PageChecks : public testing::Test, public CErrorWarningHandler, public CheckedDialog {
public:
    PageChecks() { AttachDialog(this); }
    BoundControl* FindCheckedControl(int id) override { return id < Grid ? &fields[id] : nullptr; }
    void GotoCtrl(int id) override { fields[id].focused = true; }
    void GotoCell(int, int row, int column) override { currentCell = {row, column}; }
    void OnWarningsAccepted() override { accepted = true; }

    MarkedField fields[Grid];
    QPoint currentCell;
    bool accepted = false;
};

TEST_F(PageChecks, ErrorsAreMarkedListedOnceAndBlock)
{
    AddErrorForControl(Amount, u"Ange {b:belopp}.");
    AddErrorForControl(Amount, u"ANGE {b:belopp}.");
    AddErrorForControl(Name, u"Ange {b:belopp}.");
    AddInfo(u"Se hjälpen.");
    // The two texts on Amount differ only in case and count as one finding. The same text on Name
    // is a second one, and the info makes three.
    EXPECT_EQ(GetChecks().size(), 3u);
    // The mark shows the plain words, while the text given to the box keeps its markup.
    EXPECT_EQ(fields[Name].tip, "Ange belopp.");

    User().Answer(u"OK");
    EXPECT_FALSE(ReportChecks(CheckErrors::Block));
    // Two controls share the first text, but the box lists it under one number.
    EXPECT_EQ(User().LastText(), "1. Ange {b:belopp}.\n\n2. Se hjälpen.");
    // The focus follows the order of the findings, not of the controls: Amount was reported first.
    EXPECT_TRUE(fields[Amount].focused && !fields[Name].focused && !accepted);

    ClearChecksAndMarks();
    EXPECT_EQ(fields[Name].tip + fields[Amount].tip, "");
    EXPECT_TRUE(ReportChecks(CheckErrors::Block));
}

TEST_F(PageChecks, WarningsAreNotMarkedAndMayBePassed)
{
    AddWarningForControl(Name, u"Namn saknas.");
    EXPECT_EQ(fields[Name].tip, "");
    // No answer has been scripted yet, and that counts as not passing the warning.
    EXPECT_FALSE(ReportChecks(CheckErrors::Block));
    EXPECT_EQ(User().LastText(), "Namn saknas.");
    EXPECT_TRUE(fields[Name].focused && !accepted);

    User().Answer(u"Fortsätt ändå");
    EXPECT_TRUE(ReportChecks(CheckErrors::Block) && accepted);
    // InformOnly lets the page through even though the warning is still in the list.
    EXPECT_TRUE(ReportChecks(CheckErrors::Block, CheckReport::InformOnly));
}

TEST_F(PageChecks, SomeFindingsShowNoBox)
{
    AddErrorForControl(Name, u"");
    EXPECT_TRUE(ReportChecks(CheckErrors::Block));
    AddWarningForControl(Name, u"välj AVBRYT!");
    // This wording refuses the page without showing a box or moving the focus.
    EXPECT_FALSE(ReportChecks(CheckErrors::MayPass));
    EXPECT_TRUE(User().boxes.empty() && !fields[Name].focused);
}

TEST_F(PageChecks, ReachesGridCells)
{
    EXPECT_TRUE(AddCheck({.message = "Fel", .controlId = Grid, .cells = {{.row = 1, .column = 1, .skip = true}, {2, 3}}}));
    // Repeats the text, control and cell of a finding that is already there, so it is turned down.
    EXPECT_FALSE(AddCheck({.message = "Fel", .controlId = Grid, .cells = {{1, 1}}}));
    EXPECT_TRUE(AddPageCheck({.message = "Fel", .controlId = Grid, .cells = {{4, 0}}}));
    EXPECT_TRUE(HasErrorAtCell(Grid, 4, 0) && !HasErrorAtCell(Grid, 4, 1) && !HasWarningAtCell(Grid, 4, 0));
    EXPECT_FALSE(ReportChecks(CheckErrors::Block));
    // Cell (1, 1) is marked to be skipped, so the grid goes to the next cell of the first finding.
    EXPECT_EQ(currentCell, QPoint(2, 3));
}

TEST_F(PageChecks, ReachesTheControlOfABoundValue)
{
    CDInt value;
    value.Attach(&fields[Amount]);
    // The check names the value instead of a control id, and the control is found through the
    // value's link.
    AddError({.message = "Fel", .connector = &value});
    EXPECT_EQ(fields[Amount].tip, "Fel");
    EXPECT_FALSE(ReportChecks(CheckErrors::MayPass));
    EXPECT_TRUE(fields[Amount].focused);
    ClearChecksAndMarks();
    EXPECT_EQ(fields[Amount].tip, "");
}

TEST(NavigatePath, HoldsAtMostElevenLevels)
{
    CNavigatePath path;
    EXPECT_TRUE(path.IsEmpty() && path.firstParameter.IsEmpty() && !path.secondParameter.IsValid());
    EXPECT_EQ(path.GetLastId(), CNavigatePath::noId);
    for (int id = 1; id <= 12; ++id)
        EXPECT_EQ(path.Append(id), id <= 11);
    // The twelfth id is refused and leaves the path as it was, with 11 last.
    EXPECT_EQ(path.GetLastId(), 11);
}

} // namespace
