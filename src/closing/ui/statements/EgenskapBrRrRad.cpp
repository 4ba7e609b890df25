/*
 * Edits a row's print style through lists and boxes that are filled when the dialog opens and
 * written back to the caller's row at OK, so Cancel leaves the row as it was. The size, bold,
 * italic and height lists each begin with the template's own value, stored as RowStyle::byLevel
 * instead of as the number or word shown. The size can also be typed, and is therefore checked
 * before anything is written.
 */
#include "closing/ui/statements/EgenskapBrRrRad.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "report/statements/Statements.h"
#include "report/statements/print/RowFormat.h"

namespace {

constexpr int dialogTemplate = 815;
constexpr QStringView standard = u"Standard";
constexpr QStringView sizeMissing = u"Storlek på font saknas.";
constexpr int heights[] = {30, 40, 50, 60, 70, 75, 80, 90, 100, 110, 120, 125, 130, 140, 150, 160, 170, 180, 190, 200};
constexpr int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QString DefaultLabel(const QString& value)
{
    // A default of 12 gives "Standard (12)"; SizeFromText recognises the label by its first word.
    return QString("%1 (%2)").arg(standard, value);
}

QString YesNo(bool flag)
{
    return flag ? QStringLiteral("Ja") : QStringLiteral("Nej");
}

// The first item is the template's own choice, labelled with what it gives and stored as RowStyle::byLevel.
void FillWithStandard(CPCombo& combo, std::span<const int> values, int byDefault, int chosen)
{
    combo.ResetContent();
    combo.AddItemWithCode(DefaultLabel(QString::number(byDefault)), RowStyle::byLevel);
    for (const int value : values)
        combo.AddItemWithCode(QString::number(value), value);
    // A stored size that the list lacks, such as 13, is shown as text, so that opening the dialog
    // and pressing OK keeps it.
    if (combo.SelectByCode(chosen) < 0 && chosen > 0)
        combo.setCurrentText(QString::number(chosen));
}

void FillYesNo(CPCombo& combo, bool byDefault, int chosen)
{
    // The choice has three states, not two: 1 for yes, 0 for no and byLevel to follow the
    // template. A plain flag could not tell a chosen "Nej" from no choice at all.
    combo.ResetContent();
    combo.AddItemWithCode(DefaultLabel(YesNo(byDefault)), RowStyle::byLevel);
    combo.AddItemWithCode(YesNo(true), 1);
    combo.AddItemWithCode(YesNo(false), 0);
    combo.SelectByCode(chosen);
}

// A typed size: the template's own for the label, else the number that the text begins with, 0 when it begins with none.
int SizeFromText(const QString& text)
{
    const QString trimmed = Trimmed(text);
    // The label is tested before the digits, so "Standard (12)" means the template's own size and
    // not a fixed 12.
    if (trimmed.startsWith(standard))
        return RowStyle::byLevel;
    int digits = trimmed.startsWith(u'-') || trimmed.startsWith(u'+') ? 1 : 0;
    while (digits < trimmed.size() && trimmed[digits].isDigit())
        ++digits;
    // "12 pt" gives 12 and "-3" gives -3. Text without leading digits, or with a number too large
    // for an int, gives 0; EndWithOK turns away everything below 1 except byLevel.
    return trimmed.left(digits).toInt();
}

} // namespace

RowPrintDefaults GetRowPrintDefaults(const StatementTree& tree, const StatementRow& row)
{
    // Takes the look by level, not the one with the row's own settings, so the first entry of each
    // list names the template's value even when the row overrides it.
    const RowLook look = PrepareRowFormat(tree, row, 0, tree.GetStatements().fonts()).byLevel;
    return {.size = look.points, .height = look.lineHeight, .bold = look.bold, .italic = look.italic};
}

CEgenskapBrRrRad::CEgenskapBrRrRad(StatementRow& row, const RowPrintDefaults& defaults, bool balanceSheet, QWidget* parent)
    : CBaseDialog(parent), row(row), defaults(defaults), balanceSheet(balanceSheet)
{}

void CEgenskapBrRrRad::Build()
{
    using namespace ui;
    SetTemplate(dialogTemplate, balanceSheet ? u"Egenskaper rad i balansräkningen" : u"Egenskaper rad i resultaträkningen");
    SetLayout(Column{Form{{u"Typsnitt:", Edit(Face).Enabled(false)},
                          {u"&Storlek:", EditCombo(Size).Into(size)},
                          {u"&Fet:", DropDown(Bold).Into(bold)},
                          {u"&Kursiv:", DropDown(Italic).Into(italic)},
                          {u"&Radhöjd %:", DropDown(Height).Into(height)}},
                     Check(SubHeading, u"Skriv ut rad med (0) eller (-) &även om belopp saknas", subHeading),
                     Check(BoldSum, u"Skriv &belopp fet", boldSum),
                     Check(HideWhenZero, u"Dölj rad vid utskrift om saldo är noll (0)", hideWhenZero),
                     Check(HeadingRow, u"Skriv ut rubrikrad", headingRow), Buttons{Spring(), Ok(), Cancel()}});
}

void CEgenskapBrRrRad::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetItemText(Face, StatementFonts().bodyFace);
    // The lists are created by the layout in Build, which must have run before they can be filled
    // here.
    FillWithStandard(*size, sizes, defaults.size, row.style.fontSize);
    FillYesNo(*bold, defaults.bold, row.style.bold);
    FillYesNo(*italic, defaults.italic, row.style.italic);
    FillWithStandard(*height, heights, defaults.height, row.style.rowHeight);
    subHeading = row.style.subHeading ? 1 : 0;
    boldSum = row.style.boldSum ? 1 : 0;
    hideWhenZero = row.style.hideWhenZero ? 1 : 0;
    headingRow = row.style.headingRow ? 1 : 0;
}

void CEgenskapBrRrRad::EndWithOK()
{
    const int typedSize = SizeFromText(size->GetText());
    // Returning here keeps the dialog open with the row still untouched, as no style field is
    // written until the size has passed.
    if (typedSize != RowStyle::byLevel && typedSize < 1) {
        Beep();
        WarningBox(sizeMissing);
        size->setFocus();
        return;
    }
    row.style.fontSize = typedSize;
    // Stores the code behind the chosen entry, not its text, so a row left on the first entry goes
    // on following the template if that changes.
    row.style.bold = bold->GetSelectedData().toInt();
    row.style.italic = italic->GetSelectedData().toInt();
    row.style.rowHeight = height->GetSelectedData().toInt();
    row.style.subHeading = subHeading.GetValue() == 1;
    row.style.boldSum = boldSum.GetValue() == 1;
    row.style.hideWhenZero = hideWhenZero.GetValue() == 1;
    row.style.headingRow = headingRow.GetValue() == 1;
    EndDialog(IdOk);
}
