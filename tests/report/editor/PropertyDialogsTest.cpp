/*
 * Drives the property dialogs for rows, cells and typography against a small table, and checks the
 * conversions between list texts and stored values. A dialog gets the style that its element
 * inherits and the style in effect, shows a value of the element's own or a label such as
 * "Standard (11)", and writes to the table on OK. A property left to inheritance is stored as
 * nullopt. Styles are copies, so they have to be computed again after the table changes and before
 * the next dialog is built.
 */
#include "report/editor/PropertyDialogs.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/model/RepTabell.h"
#include "report/editor/EgenskaperGlobalDlg.h"
#include "support/ScriptedUser.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

// A table of a text column and an amount column, with one row.
struct StyledTable {
    StyledTable()
    {
        table.AppendColumn({});
        table.AppendColumn({});
        table.AppendRow();
        typography.table.size = 11;
        // The table size must be set before this call, which fills the inherited style from the
        // typography; the 11 in "Standard (11)" comes from there.
        typography.GetTextStyle(inherited, TextKind::TableRow);
    }
    // Lays row 0's own properties over a copy of the inherited style, so that inherited itself
    // stays untouched. Each call reads the table as it is then.
    CArTextStyle RowStyle() const
    {
        CArTextStyle style = inherited;
        style.ApplyRowProperties(table, 0);
        return style;
    }
    CArTypography typography;
    CRepTabell table;
    // The style a row has before its own properties are applied.
    CArTextStyle inherited;
};

} // namespace

TEST(PropertyLists, ReadInheritingEntriesAsNotSet)
{
    EXPECT_EQ(MakeOriginLabel("Standard", "Arial"), "Standard (Arial)");
    EXPECT_EQ(MakeOriginLabel("", "Arial"), "Arial");
    // A label of an inherited value reads as -1 whatever number it shows: "Rad (12)" gives -1, not
    // 12. Yes and no read as 1 and 0, and a text that is no number reads as 0.
    const struct {
        QString text;
        int value;
    } numbers[] = {{"Rad (12)", -1}, {"Standard (11)", -1}, {"Ja", 1}, {"Nej", 0}, {"14", 14}, {" -1", -1}, {"tolv", 0}};
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(IntFromCombo(text), value) << text;
    EXPECT_EQ(StringFromCombo("Radiant"), ""); // a face that begins with "Rad" reads as inherited
    EXPECT_EQ(StringFromCombo("Enligt kolumntyp"), "");
    EXPECT_EQ(StringFromCombo("Verdana"), "Verdana");
    // Position 0 stands for a kind that is not set, in both directions.
    EXPECT_EQ(CellKindAtPosition(0), std::nullopt);
    EXPECT_EQ(CellKindAtPosition(6), CellKind::Amount);
    EXPECT_EQ(PositionOfCellKind(CellKind::NoteRef), 8);
    EXPECT_EQ(PositionOfCellKind(std::nullopt), 0);
}

TEST(RowProperties, ShowTheInheritedSizeAndStoreTheChosenOne)
{
    TestFrame frame;
    StyledTable styled;
    {
        CEgenskaperRadDlg dialog(styled.table, 0, styled.inherited, styled.RowStyle());
        dialog.Create();
        auto* size = dialog.GetItem<CPCombo>(CEgenskaperRadDlg::Size);
        EXPECT_EQ(size->currentText(), "Standard (11)");
        size->setCurrentText("12");
        dialog.EndWithOK();
    }
    EXPECT_EQ(styled.table.GetRow(0)->style.size, 12);
    // RowStyle() now includes the stored 12, so this dialog shows the row's own size in place of
    // the label.
    CEgenskaperRadDlg dialog(styled.table, 0, styled.inherited, styled.RowStyle());
    dialog.Create();
    auto* size = dialog.GetItem<CPCombo>(CEgenskaperRadDlg::Size);
    EXPECT_EQ(size->currentText(), "12");
    // Choosing the label again clears the row's size; storing 11 instead would cut the row off
    // from later changes of the typography.
    size->setCurrentText("Standard (11)");
    dialog.EndWithOK();
    EXPECT_EQ(styled.table.GetRow(0)->style.size, std::nullopt);
}

TEST(RowProperties, RefuseASizeBelowOne)
{
    TestFrame frame;
    StyledTable styled;
    CEgenskaperRadDlg dialog(styled.table, 0, styled.inherited, styled.RowStyle());
    dialog.Create();
    auto* size = dialog.GetItem<CPCombo>(CEgenskaperRadDlg::Size);
    size->addItem("0");
    size->setCurrentText("0");
    // OK is refused with a message, and the row's size remains unset.
    dialog.EndWithOK();
    EXPECT_EQ(User().LastText(), "Storlek på font saknas.");
    EXPECT_EQ(styled.table.GetRow(0)->style.size, std::nullopt);
}

TEST(CellProperties, ADateCellKeepsItsKind)
{
    TestFrame frame;
    StyledTable styled;
    // GetCell takes the column first and the row second, whereas ApplyCellProperties and the cell
    // dialog take the row first. Both (1, 0) here and (0, 1) below mean row 0, column 1.
    styled.table.GetCell(1, 0)->kind = CellKind::Date;
    CArTextStyle style = styled.RowStyle();
    style.ApplyCellProperties(styled.table, 0, 1);
    // The row's style is what the cell inherits; the last argument adds the cell's own properties
    // to it.
    CEgenskaperCellDlg dialog(styled.table, 0, 1, styled.RowStyle(), style);
    dialog.Create();
    dialog.GetItem<CPCombo>(CEgenskaperCellDlg::Bold)->setCurrentText("Ja");
    dialog.EndWithOK();
    EXPECT_EQ(styled.table.GetCell(1, 0)->kind, CellKind::Date);
    EXPECT_EQ(styled.table.GetCell(1, 0)->style.bold, true);
}

// A report submitted digitally shows the properties of rows and cells without letting them change; on paper, with the digital
// templates too, they change.
TEST(CellProperties, OnlyShowTheirValuesInADigitalSubmission)
{
    TestFrame frame;
    StyledTable styled;
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.digitalClosing = true;
    // The digital closing is on in both passes and only the submission differs, so the first pass
    // shows that a digital closing alone leaves the fields enabled.
    for (const bool submission : {false, true}) {
        closing.digitalSubmission = submission;
        CEgenskaperCellDlg cell(styled.table, 0, 1, styled.RowStyle(), styled.RowStyle());
        cell.Create();
        EXPECT_EQ(cell.GetItem<QWidget>(CEgenskaperCellDlg::Bold)->isEnabled(), !submission) << submission;
        CEgenskaperRadDlg row(styled.table, 0, styled.inherited, styled.RowStyle());
        row.Create();
        EXPECT_EQ(row.GetItem<QWidget>(CEgenskaperRadDlg::Bold)->isEnabled(), !submission) << submission;
    }
    closing.digitalClosing = closing.digitalSubmission = false;
}

// A face that is not installed and a size between those offered show as the element's own, and OK keeps them.
TEST(RowProperties, KeepTheValuesThatTheListsLack)
{
    TestFrame frame;
    StyledTable styled;
    const QString face = "Vallkor Ej Installerad";
    styled.table.GetRow(0)->style.font = face;
    styled.table.GetRow(0)->style.size = 13;
    {
        CEgenskaperRadDlg dialog(styled.table, 0, styled.inherited, styled.RowStyle());
        dialog.Create();
        EXPECT_EQ(dialog.GetItem<CPCombo>(CEgenskaperRadDlg::Font)->currentText(), face);
        EXPECT_EQ(dialog.GetItem<CPCombo>(CEgenskaperRadDlg::Size)->currentText(), "13");
        // OK without touching a field must write back the same face and size, and must not raise a
        // message.
        dialog.EndWithOK();
        EXPECT_TRUE(User().boxes.empty());
    }
    EXPECT_EQ(styled.table.GetRow(0)->style.font, face);
    EXPECT_EQ(styled.table.GetRow(0)->style.size, 13);

    // A size typed into the list.
    CEgenskaperRadDlg dialog(styled.table, 0, styled.inherited, styled.RowStyle());
    dialog.Create();
    dialog.GetItem<CPCombo>(CEgenskaperRadDlg::Bold)->setCurrentText("Ja");
    // Sets the text as if typed, without choosing an entry. The face, which the list lacks, must
    // survive while bold and size change around it.
    dialog.GetItem<CPCombo>(CEgenskaperRadDlg::Size)->setEditText("15");
    dialog.EndWithOK();
    EXPECT_EQ(styled.table.GetRow(0)->style.font, face);
    EXPECT_EQ(styled.table.GetRow(0)->style.size, 15);
    EXPECT_EQ(styled.table.GetRow(0)->style.bold, true);
}

TEST(CellProperties, KeepTheValuesThatTheListsLackAndMarkTheHeadingsRounding)
{
    TestFrame frame;
    StyledTable styled;
    const QString face = "Vallkor Ej Installerad";
    // A reference into the table, so the checks after the dialog see what OK stored.
    CRepTabellCell& cell = *styled.table.GetCell(1, 0);
    cell.style.font = face;
    cell.style.size = 13;
    // Computed after the face and size are set on the cell; taken earlier, the style would lack
    // them and the dialog would show inherited values.
    CArTextStyle style = styled.RowStyle();
    style.ApplyCellProperties(styled.table, 0, 1);
    {
        CEgenskaperCellDlg dialog(styled.table, 0, 1, styled.RowStyle(), style);
        dialog.Create();
        dialog.GetItem<CPCombo>(CEgenskaperCellDlg::Bold)->setCurrentText("Ja");
        dialog.GetItem<CPCombo>(CEgenskaperCellDlg::Size)->setEditText("14");
        dialog.EndWithOK();
        EXPECT_TRUE(User().boxes.empty());
    }
    EXPECT_EQ(cell.style.font, face);
    EXPECT_EQ(cell.style.size, 14);

    // A heading's rounding box stays off, and its mark is stored as -1.
    styled.table.GetColumn(1)->roundingDifferenceMark = 1;
    // For the heading row the mark belongs to the column and not to a cell. It starts at 1, so the
    // -1 found afterwards must have been written by OK.
    CEgenskaperCellDlg dialog(styled.table, CRepTabell::headingRow, 1, styled.inherited, styled.inherited);
    dialog.Create();
    EXPECT_FALSE(dialog.GetItem<QCheckBox>(CEgenskaperCellDlg::RoundingDifference)->isEnabled());
    dialog.EndWithOK();
    EXPECT_EQ(styled.table.GetColumn(1)->roundingDifferenceMark, -1);
}

// The faces offered are the ones that the pages are set in. Qt's own list names a family that two foundries install as
// "URW Gothic [urw]", which no page knew, so that a cell in that face printed in the stand-in for Arial.
TEST(CellProperties, OfferTheFacesThatThePagesAreSetIn)
{
    TestFrame frame;
    StyledTable styled;
    CEgenskaperCellDlg cell(styled.table, 0, 1, styled.RowStyle(), styled.RowStyle());
    cell.Create();
    CArTypography typography;
    CEgenskaperGlobalDlg typographyDialog(typography);
    typographyDialog.Create();
    const QStringList installed = InstalledFontFamilies();
    for (const CPCombo* faces :
         {cell.GetItem<CPCombo>(CEgenskaperCellDlg::Font), typographyDialog.GetItem<CPCombo>(CEgenskaperGlobalDlg::TableFont)}) {
        // A list holding little but inheriting entries would pass the loop below without testing a
        // face.
        ASSERT_GT(faces->count(), 3);
        for (int index = 0; index < faces->count(); ++index) {
            // Inheriting entries read as an empty string and are exempt; every other entry must be
            // an installed family.
            const QString face = StringFromCombo(faces->itemText(index));
            EXPECT_TRUE(face.isEmpty() || installed.contains(face)) << face;
        }
    }
}
