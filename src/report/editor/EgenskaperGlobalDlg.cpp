/*
 * Edits a typography object through three tables that pair control ids with accessors returning
 * references into it, so one table row serves both to fill a control and to store it back. Build
 * lays out the controls and binds the check boxes to the flags array, OnInitDialog copies the
 * typography into controls and flags, and EndWithOK copies them back. The typography is held by
 * reference, so nothing is written to it until CheckNumbers has accepted the sizes and the table
 * spacing.
 */
#include "report/editor/EgenskaperGlobalDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/Platform/Prompt.h"
#include "report/annual/style/ArTypography.h"

#include <utility>

namespace {

using Dlg = CEgenskaperGlobalDlg;
using Emphasis = CArTypography::Emphasis;

// Percentages offered in both spacing combos. They are suggestions: what is stored is the number
// read from the combo's text.
const QStringList spacings = {"80", "90", "95", "100", "105", "110", "120"};

// Each check box pair and the emphasis that it shows.
struct EmphasisPair {
    int bold, italic;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Emphasis& (*of)(CArTypography&);
};
// The order here fixes the layout of flags: pair n has its bold box at 2n and its italic box at 2n
// + 1. The eight pairs fill the 16 flags exactly, so a new pair needs a larger array in the class.
const EmphasisPair emphases[] = {
    {Dlg::Rubric1Bold, Dlg::Rubric1Italic, [](CArTypography& t) -> Emphasis& { return t.rubric1.emphasis; }},
    {Dlg::Rubric2Bold, Dlg::Rubric2Italic, [](CArTypography& t) -> Emphasis& { return t.rubric2.emphasis; }},
    {Dlg::Rubric3Bold, Dlg::Rubric3Italic, [](CArTypography& t) -> Emphasis& { return t.rubric3.emphasis; }},
    {Dlg::BodyBold, Dlg::BodyItalic, [](CArTypography& t) -> Emphasis& { return t.body.emphasis; }},
    {Dlg::TableBold, Dlg::TableItalic, [](CArTypography& t) -> Emphasis& { return t.table.emphasis; }},
    {Dlg::HeadingBold, Dlg::HeadingItalic, [](CArTypography& t) -> Emphasis& { return t.headingRow; }},
    {Dlg::PartSumBold, Dlg::PartSumItalic, [](CArTypography& t) -> Emphasis& { return t.partSumRow; }},
    {Dlg::SumBold, Dlg::SumItalic, [](CArTypography& t) -> Emphasis& { return t.sumRow; }},
};

struct SizeEdit {
    int id;
    int& (*of)(CArTypography&);
};
const SizeEdit sizes[] = {{Dlg::Rubric1Size, [](CArTypography& t) -> int& { return t.rubric1.size; }},
                          {Dlg::Rubric2Size, [](CArTypography& t) -> int& { return t.rubric2.size; }},
                          {Dlg::Rubric3Size, [](CArTypography& t) -> int& { return t.rubric3.size; }},
                          {Dlg::BodySize, [](CArTypography& t) -> int& { return t.body.size; }},
                          {Dlg::TableSize, [](CArTypography& t) -> int& { return t.table.size; }}};

struct FontCombo {
    int id;
    QString& (*of)(CArTypography&);
};
const FontCombo fonts[] = {{Dlg::RubricFont, [](CArTypography& t) -> QString& { return t.rubricFont; }},
                           {Dlg::BodyFont, [](CArTypography& t) -> QString& { return t.bodyFont; }},
                           {Dlg::TableFont, [](CArTypography& t) -> QString& { return t.tableFont; }}};

// The leading digits; none give 0.
int LeadingNumber(const QString& text)
{
    // "11 pt" gives 11 and "9,5" gives 9. "-5" gives 0, as the minus sign is no digit, and so does
    // a number too large for int, which toInt turns into 0.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

} // namespace

CEgenskaperGlobalDlg::CEgenskaperGlobalDlg(CArTypography& settings, QWidget* parent) : CBaseDialog(parent), typography(settings) {}

void CEgenskaperGlobalDlg::Build()
{
    using namespace ui;
    SetTemplate(812, u"Generella inställningar årsredovisning");
    // Three characters keep a typed size at 999 or below.
    const auto size = [](int id) { return WithSpin(Edit(id).MaxLength(3).Width(4)); };
    const auto check = [this](int id, QStringView text) {
        // An id passed here must stand in emphases, because the iterator is dereferenced below
        // without a test for the end.
        const auto at = std::ranges::find_if(emphases, [id](const EmphasisPair& pair) { return pair.bold == id || pair.italic == id; });
        // Rubric2Italic is in the pair at index 1, so it gets flag 1 * 2 + 1 = 3. OnInitDialog and
        // EndWithOK walk the flags in this same order.
        const size_t index = size_t(at - std::begin(emphases)) * 2 + (at->italic == id ? 1 : 0);
        return Check(id, text, flags[index]);
    };
    const auto font = [](int id) { return EditCombo(id).Width(24); };
    // Rows without a size still pass an empty item, so that each row has four cells and the check
    // boxes stay in the same columns.
    const auto emphasisRow = [&](QStringView label, int bold, int italic, Item sizeItem = Item{}) {
        return QList<Item>{Label(label), std::move(sizeItem), check(bold, u"Fet"), check(italic, u"Kursiv")};
    };
    SetLayout(Column{Group(u"Rubriker", Column{Form{{u"&Typsnitt:", font(RubricFont)}},
                                               Table{emphasisRow(u"Rubrik &1:", Rubric1Bold, Rubric1Italic, size(Rubric1Size)),
                                                     emphasisRow(u"Rubrik &2:", Rubric2Bold, Rubric2Italic, size(Rubric2Size)),
                                                     emphasisRow(u"Rubrik &3:", Rubric3Bold, Rubric3Italic, size(Rubric3Size))}}),
                     Group(u"Brödtext", Column{Form{{u"T&ypsnitt:", font(BodyFont)}},
                                               Table{emphasisRow(u"&Storlek:", BodyBold, BodyItalic, size(BodySize))}}),
                     Group(u"Tabeller", Column{Form{{u"Ty&psnitt:", font(TableFont)}},
                                               Table{emphasisRow(u"Sto&rlek:", TableBold, TableItalic, size(TableSize)),
                                                     emphasisRow(u"Rubrik i tabell:", HeadingBold, HeadingItalic),
                                                     emphasisRow(u"Delsumma i tabell:", PartSumBold, PartSumItalic),
                                                     emphasisRow(u"Summa i tabell:", SumBold, SumItalic)}}),
                     Group(u"Radavstånd (%)", Row{EditCombo(BodySpacing).Width(6).Hidden().Enabled(false), Label(u"i tabell:"),
                                                  EditCombo(TableSpacing).Width(6), Spring()}),
                     Buttons{Spring(), Ok(), Cancel(), Help()}});
}

void CEgenskaperGlobalDlg::OnInitDialog()
{
    // Emptying a combo before filling it keeps the entries from doubling if the dialog is
    // initialised again.
    for (const int id : {BodySpacing, TableSpacing}) {
        auto* combo = GetItem<CPCombo>(id);
        combo->ResetContent();
        combo->addItems(spacings);
    }
    const QStringList families = InstalledFontFamilies();
    for (const FontCombo& font : fonts) {
        auto* combo = GetItem<CPCombo>(font.id);
        combo->ResetContent();
        combo->addItems(families);
        // The text is set after the items, because Qt selects the first item when an empty combo
        // is filled and would replace a text set earlier.
        combo->setCurrentText(font.of(typography));
    }
    for (const SizeEdit& size : sizes)
        SetItemText(size.id, QString::number(size.of(typography)));
    // The index runs on across the pairs, bold before italic, and so meets the flags that Build
    // bound to the boxes.
    for (size_t index = 0; const EmphasisPair& pair : emphases) {
        const Emphasis& emphasis = pair.of(typography);
        flags[index++] = emphasis.bold ? 1 : 0;
        flags[index++] = emphasis.italic ? 1 : 0;
    }
    // This combo is hidden and disabled in the layout, but it is filled all the same because
    // EndWithOK reads the value back from it.
    GetItem<CPCombo>(BodySpacing)->setCurrentText(QString::number(typography.bodySpacing));
    GetItem<CPCombo>(TableSpacing)->setCurrentText(QString::number(typography.tableSpacing));
}

// A size or a row spacing of nothing, as an emptied field gives, would leave the rubrics or the rows of every annual report without a
// line: an emptied "Rubrik 1" took the heading "Förvaltningsberättelse" off the printed page.
bool CEgenskaperGlobalDlg::CheckNumbers()
{
    // The test uses the same LeadingNumber as the storing in EndWithOK, so a text accepted here is
    // stored as the number that was tested. The first bad field ends the check, which gives the
    // user one message at a time.
    for (const SizeEdit& size : sizes)
        if (LeadingNumber(GetItemText(size.id)) <= 0) {
            PMessageBoxWarning(u"Ange storleken som ett helt antal punkter, minst 1.");
            GotoCtrl(size.id);
            return false;
        }
    // Only the table spacing is tested. The combo for the body spacing is hidden, so the user
    // could not be sent there to correct it.
    if (LeadingNumber(GetItem<CPCombo>(TableSpacing)->currentText()) <= 0) {
        PMessageBoxWarning(u"Ange radavståndet som ett helt antal procent, minst 1.");
        GotoCtrl(TableSpacing);
        return false;
    }
    return true;
}

void CEgenskaperGlobalDlg::EndWithOK()
{
    // Comes first, so that the checks and the reading below see the field that the user is still
    // in.
    CommitFocusedCtrl();
    // Returning before the first assignment leaves the typography whole and the dialog open; no
    // half of the settings can be stored.
    if (!CheckNumbers())
        return;
    for (const SizeEdit& size : sizes)
        size.of(typography) = LeadingNumber(GetItemText(size.id));
    for (size_t index = 0; const EmphasisPair& pair : emphases) {
        Emphasis& emphasis = pair.of(typography);
        // Any flag value other than 1 counts as not ticked.
        emphasis.bold = flags[index++].GetValue() == 1;
        emphasis.italic = flags[index++].GetValue() == 1;
    }
    for (const FontCombo& font : fonts)
        font.of(typography) = GetItem<CPCombo>(font.id)->currentText();
    // The user cannot reach this combo, so a positive spacing comes back as OnInitDialog put it
    // there.
    typography.bodySpacing = LeadingNumber(GetItem<CPCombo>(BodySpacing)->currentText());
    typography.tableSpacing = LeadingNumber(GetItem<CPCombo>(TableSpacing)->currentText());
    // The base class ends the dialog last, when the typography already holds all the new values.
    CBaseDialog::EndWithOK();
}
