#include "closing/ui/statements/EgenskapBrRrRad.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/Platform/Prompt.h"
#include "report/statements/Statements.h"

namespace {

constexpr int dialogTemplate = 815;
constexpr QStringView standard = u"Standard";
constexpr int heights[] = {30, 40, 50, 60, 70, 75, 80, 90, 100, 110, 120, 125, 130, 140, 150, 160, 170, 180, 190, 200};
constexpr int sizes[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24};

// The first item is the template's own choice, stored as RowStyle::byLevel.
void FillWithStandard(CPCombo& combo, std::span<const int> values, int chosen)
{
    combo.ResetContent();
    combo.AddItemWithCode(standard.toString(), RowStyle::byLevel);
    for (const int value : values)
        combo.AddItemWithCode(QString::number(value), value);
    combo.SelectByCode(chosen);
}

void FillYesNo(CPCombo& combo, int chosen)
{
    combo.ResetContent();
    combo.AddItemWithCode(standard.toString(), RowStyle::byLevel);
    combo.AddItemWithCode("Ja", 1);
    combo.AddItemWithCode("Nej", 0);
    combo.SelectByCode(chosen);
}

} // namespace

CEgenskapBrRrRad::CEgenskapBrRrRad(StatementRow& row, bool balanceSheet, QWidget* parent)
    : CBaseDialog(parent), row(row), balanceSheet(balanceSheet)
{
}

void CEgenskapBrRrRad::Build()
{
    using namespace ui;
    SetTemplate(dialogTemplate, balanceSheet ? u"Egenskaper rad i balansräkningen" : u"Egenskaper rad i resultaträkningen");
    SetLayout(Column{Form{{u"Typsnitt:", Edit(Face).Enabled(false)},
                          {u"&Storlek:", DropDown(Size).Into(size)},
                          {u"&Fet:", DropDown(Bold).Into(bold)},
                          {u"&Kursiv:", DropDown(Italic).Into(italic)},
                          {u"&Radhöjd %:", DropDown(Height).Into(height)}},
                     Check(SubHeading, u"Skriv ut rad med (0) eller (-) &även om belopp saknas", subHeading),
                     Check(BoldSum, u"Skriv &belopp fet", boldSum), Check(HideWhenZero, u"Dölj rad vid utskrift om saldo är noll (0)", hideWhenZero),
                     Check(HeadingRow, u"Skriv ut rubrikrad", headingRow), Buttons{Spring(), Ok(), Cancel()}});
}

void CEgenskapBrRrRad::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetItemText(Face, StatementFonts().bodyFace);
    FillWithStandard(*size, sizes, row.style.fontSize);
    FillYesNo(*bold, row.style.bold);
    FillYesNo(*italic, row.style.italic);
    FillWithStandard(*height, heights, row.style.rowHeight);
    subHeading = row.style.subHeading ? 1 : 0;
    boldSum = row.style.boldSum ? 1 : 0;
    hideWhenZero = row.style.hideWhenZero ? 1 : 0;
    headingRow = row.style.headingRow ? 1 : 0;
}

void CEgenskapBrRrRad::EndWithOK()
{
    row.style.fontSize = size->GetSelectedData().toInt();
    row.style.bold = bold->GetSelectedData().toInt();
    row.style.italic = italic->GetSelectedData().toInt();
    row.style.rowHeight = height->GetSelectedData().toInt();
    row.style.subHeading = subHeading.GetValue() == 1;
    row.style.boldSum = boldSum.GetValue() == 1;
    row.style.hideWhenZero = hideWhenZero.GetValue() == 1;
    row.style.headingRow = headingRow.GetValue() == 1;
    EndDialog(IdOk);
}
