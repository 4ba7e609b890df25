/*
 * Lets the user edit the typography of a table row, a table cell, a column heading, a rubric or a
 * body text through lists of plain texts. Opening a dialog first fills the lists from the
 * inherited style and then selects the entries that match the element's current style. On OK the
 * chosen texts are parsed back, where a text that begins with an origin such as "Standard" or
 * "Rad" becomes an unset value. The labels made here and the parsing must therefore agree on those
 * prefixes. The element is changed only after the size has passed its check, and is then marked as
 * modified.
 */
#include "report/editor/PropertyDialogs.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"

namespace {

const QStringList sizes = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
const QStringList spacings = {"80", "90", "95", "100", "105", "110", "120"};
const QStringList placements = {"Vänster", "Centrerad", "Höger"};
// The index in this list is the position that CellKindAtPosition and PositionOfCellKind work with.
// Index 0 is the inheriting entry, so the name at index n belongs to kindsByPosition[n - 1]; a new
// kind must go in at matching places in both.
const QStringList cellTypeNames = {"Standard (Enligt kolumn)", "Text",    "Tal",   "Tal ingen decimal", "Tal 1 decimal", "Tal 2 decimaler",
                                   "Belopp ingen decimal",     "TalText", "NotRef"};
// The last two kinds have no name in cellTypeNames: they get positions 9 and 10, while the list
// ends at index 8.
constexpr CellKind kindsByPosition[] = {CellKind::Text,   CellKind::Number,     CellKind::Number0, CellKind::Number1,    CellKind::Number2,
                                        CellKind::Amount, CellKind::NumberText, CellKind::NoteRef, CellKind::ChoiceList, CellKind::Date};
constexpr QStringView rowOrigin = u"Rad";
constexpr QStringView sizeMissing = u"Storlek på font saknas.";

QString OriginOf(StyleOrigin origin)
{
    return StyleOriginText(origin);
}

// The inheriting label goes last, after the explicit values; an empty label adds no entry. Earlier
// entries and the selection are lost, so a list has to be filled before Select is called on it.
void Fill(CPCombo& list, const QStringList& entries, const QString& label)
{
    list.ResetContent();
    list.addItems(entries);
    if (!label.isEmpty())
        list.addItem(label);
}

// The element's own value shows even where the list lacks it, as a face that is not installed or a size between those offered, so
// that OK unchanged keeps it.
void Select(CPCombo& list, const QString& origin, const QString& value, const QString& ownOrigin)
{
    // Gives the bare value when the element sets it itself, or a label such as "Standard (11)"
    // when it is inherited. An empty text is not added as an entry below.
    const QString text = SelectOriginLabel(origin, value, ownOrigin, list);
    if (!text.isEmpty() && list.findText(text) < 0)
        list.addItem(text);
    list.setCurrentIndex(list.findText(text));
}

QString Num(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

// Turns the -1 that IntFromCombo gives for an inheriting text into an unset value: "Standard (11)"
// gives none, "12" gives 12.
std::optional<int> OptionalInt(const QString& text)
{
    const int value = IntFromCombo(text);
    return value < 0 ? std::nullopt : std::optional(value);
}

// Three outcomes: "Ja" gives true, "Nej" gives false, and an inheriting text such as "Standard
// (Ja)" gives none.
std::optional<bool> OptionalFlag(const QString& text)
{
    const int value = IntFromCombo(text);
    return value < 0 ? std::nullopt : std::optional(value == 1);
}

// Submitted digitally, the report prints as the template styles it; on paper the digital templates take any style.
bool IsDigitalClosing()
{
    return Frame().GetBooks().closing.digitalSubmission;
}

// Placement has one more entry than the other lists, placementByColumnKind, which also reads back
// as inherited. The inherited label is put among the entries here, which is why Fill gets an empty
// label.
void FillPlacementList(CPCombo& list, const CArTextStyle& inherited)
{
    QStringList entries = placements;
    const QString label = MakeOriginLabel(OriginOf(inherited.origins.placement), inherited.placement);
    if (!label.isEmpty())
        entries << label;
    // Without an origin the label is the bare inherited value, which may be placementByColumnKind
    // itself; the test keeps it from being listed twice.
    if (std::ranges::none_of(entries, [](const QString& entry) { return entry.startsWith(placementByColumnKind); }))
        entries << placementByColumnKind.toString();
    Fill(list, entries, {});
}

// A size that the list does not offer may be typed.
ui::ComboItem SizeList()
{
    // Since free text can come from this list, CheckSize has to look at it before OK stores
    // anything.
    return ui::EditCombo(CEgenskaperBaseDlg::Size).Width(24);
}

} // namespace

QString MakeOriginLabel(const QString& origin, const QString& value)
{
    return origin.isEmpty() || value.isEmpty() ? value : QString("%1 (%2)").arg(origin, value);
}

QString SelectOriginLabel(const QString& origin, const QString& value, const QString& ownOrigin, CPCombo& list)
{
    // A value with the element's own origin is shown bare, so that it reads back as explicit. The
    // row dialog passes "Rad" as its own origin, whereas a cell shows a value taken from its row
    // as "Rad (12)", which reads back as inherited.
    if (origin == ownOrigin || origin.isEmpty() || value.isEmpty())
        return value;
    const QString label = MakeOriginLabel(origin, value);
    // The current value may carry another origin or value than the label that Fill added, so the
    // label is added when it is not there yet.
    if (list.findText(label) < 0)
        list.addItem(label);
    return label;
}

QString YesNoText(bool flag)
{
    return flag ? QStringLiteral("Ja") : QStringLiteral("Nej");
}

// So a face whose name begins with "Rad" or "Standard" reads back as inherited.
static bool MeansInherit(const QString& text)
{
    // Prefixes are compared because the value in parentheses varies: "Rad (12)" and "Standard
    // (Arial)" both match. The placement by column kind is offered without an origin and is
    // compared whole.
    return text.startsWith(u"Standard") || text.startsWith(rowOrigin) || text == placementByColumnKind;
}

QString StringFromCombo(const QString& text)
{
    return MeansInherit(text) ? QString() : text;
}

int IntFromCombo(const QString& text)
{
    // Must come before the number is read: "Standard (11)" does not begin with a digit and would
    // otherwise end as 0, an explicit value, instead of inheriting.
    if (text.startsWith(rowOrigin) || text.startsWith(u"Standard"))
        return -1;
    if (text == u"Ja")
        return 1;
    if (text == u"Nej")
        return 0;
    // Reads an optional sign and the digits after it, and ignores the rest: "12 pt" gives 12. An
    // empty text, one without leading digits or a number too large for an int gives 0, which
    // CheckSize refuses as a size.
    const QString trimmed = text.trimmed();
    qsizetype end = trimmed.startsWith(u'-') || trimmed.startsWith(u'+') ? 1 : 0;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

// Position 1 is Text and position 10 is Date. Position 0 and the -1 of a list without a selection
// give none, so the array is not read outside its bounds.
std::optional<CellKind> CellKindAtPosition(int position)
{
    return position >= 1 && position <= int(std::size(kindsByPosition)) ? std::optional(kindsByPosition[position - 1]) : std::nullopt;
}

// The reverse of CellKindAtPosition: no kind gives 0, Text gives 1 and Date gives 10. The result
// can thus lie beyond the last entry of the visible list.
int PositionOfCellKind(std::optional<CellKind> kind)
{
    if (!kind)
        return 0;
    const auto* found = std::ranges::find(kindsByPosition, *kind);
    return found == std::end(kindsByPosition) ? -1 : int(found - std::begin(kindsByPosition)) + 1;
}

// Both styles are copied into the dialog, so later changes to the caller's objects do not show in
// it.
CEgenskaperBaseDlg::CEgenskaperBaseDlg(const CArTextStyle& inheritedStyle, const CArTextStyle& currentStyle, QWidget* parent)
    : CBaseDialog(parent), inherited(inheritedStyle), current(currentStyle)
{}

// The list must be in the layout, as the pointer is used without a test. The body text form has no
// placement list, so Placement must not be asked for there.
QString CEgenskaperBaseDlg::ListText(int id) const
{
    return GetItem<CPCombo>(id)->currentText();
}

bool CEgenskaperBaseDlg::CheckSize()
{
    const int size = IntFromCombo(ListText(Size));
    // -1 stands for an inherited size. An empty or unreadable text comes out as 0 and falls
    // through to the warning, which leaves the dialog open.
    if (size == -1 || size >= 1)
        return true;
    WarningBox(sizeMissing);
    GetItem<QWidget>(Size)->setFocus();
    return false;
}

// Each list ends with the inherited value under its origin, which is what the user picks to drop
// an own value. SelectFontLists must run after this, since filling clears the lists.
void CEgenskaperBaseDlg::FillFontLists()
{
    const auto& origins = inherited.origins;
    Fill(*GetItem<CPCombo>(Font), InstalledFontFamilies(), MakeOriginLabel(OriginOf(origins.font), inherited.font));
    Fill(*GetItem<CPCombo>(Size), sizes, MakeOriginLabel(OriginOf(origins.size), QString::number(inherited.size)));
    Fill(*GetItem<CPCombo>(Bold), {"Ja", "Nej"}, MakeOriginLabel(OriginOf(origins.bold), YesNoText(inherited.bold)));
    Fill(*GetItem<CPCombo>(Italic), {"Ja", "Nej"}, MakeOriginLabel(OriginOf(origins.italic), YesNoText(inherited.italic)));
}

// Works from the current style, while the filling works from the inherited one. The parameter
// names the origin that counts as the element's own and is shown without a label.
void CEgenskaperBaseDlg::SelectFontLists(const QString& ownOrigin)
{
    const auto& origins = current.origins;
    Select(*GetItem<CPCombo>(Font), OriginOf(origins.font), current.font, ownOrigin);
    Select(*GetItem<CPCombo>(Size), OriginOf(origins.size), QString::number(current.size), ownOrigin);
    Select(*GetItem<CPCombo>(Bold), OriginOf(origins.bold), YesNoText(current.bold), ownOrigin);
    Select(*GetItem<CPCombo>(Italic), OriginOf(origins.italic), YesNoText(current.italic), ownOrigin);
}

// The table is held by reference and changed on OK, so it must outlive the dialog.
CEgenskaperRadDlg::CEgenskaperRadDlg(CRepTabell& rowTable, int rowIndex, const CArTextStyle& inheritedStyle,
                                     const CArTextStyle& currentStyle, QWidget* parent)
    : CEgenskaperBaseDlg(inheritedStyle, currentStyle, parent), table(rowTable), row(rowIndex)
{}

void CEgenskaperRadDlg::Build()
{
    using namespace ui;
    SetTemplate(810, u"Egenskaper rad");
    const auto list = [](int id) { return DropDown(id).Width(24); };
    SetLayout(Column{
        Form{{u"&Typsnitt:", list(Font)},
             {u"&Storlek:", SizeList()},
             {u"&Fet:", list(Bold)},
             {u"&Kursiv:", list(Italic)},
             {u"&Placering:", list(Placement)},
             {u"&Radavstånd (%):", list(Spacing)}},
        Check(NewSum, u"Påbörja &ny summering", newSum), Check(NotInSum, u"Raden ska &inte räknas med i kolumnsumma", notInSum),
        Check(PrintWithoutAmounts, u"Skriv ut rad &även om tal/belopp saknas", subheading), Buttons{Spring(), Ok(), Cancel(), Help()}});
}

void CEgenskaperRadDlg::OnInitDialog()
{
    FillFontLists();
    FillPlacementList(*GetItem<CPCombo>(Placement), inherited);
    Fill(*GetItem<CPCombo>(Spacing), spacings, MakeOriginLabel(OriginOf(inherited.origins.spacing), Num(inherited.spacing)));
    // A value that originates in the row is the row's own here and is shown bare, as "12"; values
    // from elsewhere keep their origin label.
    SelectFontLists(rowOrigin.toString());
    Select(*GetItem<CPCombo>(Placement), OriginOf(current.origins.placement), current.placement, rowOrigin.toString());
    Select(*GetItem<CPCombo>(Spacing), OriginOf(current.origins.spacing), Num(current.spacing), rowOrigin.toString());
    newSum = current.newSum ? 1 : 0;
    notInSum = current.notInSum ? 1 : 0;
    subheading = current.subheading ? 1 : 0;
    // The lists are filled and selected in a digital closing too; only the editing is turned off.
    if (IsDigitalClosing())
        DisableDlgItems({Font, Size, Bold, Italic, Placement, Spacing, NewSum, NotInSum, PrintWithoutAmounts});
}

void CEgenskaperRadDlg::EndWithOK()
{
    CommitFocusedCtrl();
    if (!CheckSize())
        return;
    // The heading row has no row object to look up: its properties are the typography of the table
    // itself. For other rows a failed lookup returns with the dialog still open and nothing
    // changed.
    const bool heading = row == CRepTabell::headingRow;
    CRepTabellRad* target = heading ? nullptr : table.GetRow(row);
    if (!heading && !target)
        return;
    // Starts from a copy of the present properties, so that whatever this dialog has no control
    // for survives OK.
    RowProperties properties = heading ? table.GetTypography() : RowProperties(*target);
    properties.style.font = StringFromCombo(ListText(Font));
    properties.style.size = OptionalInt(ListText(Size));
    properties.style.bold = OptionalFlag(ListText(Bold));
    properties.style.italic = OptionalFlag(ListText(Italic));
    properties.style.placement = StringFromCombo(ListText(Placement));
    properties.spacing = OptionalInt(ListText(Spacing));
    properties.newSum = newSum.GetValue() == 1;
    properties.notInSum = notInSum.GetValue() == 1;
    properties.subheading = subheading.GetValue() == 1;
    if (heading)
        table.SetTypography(table, properties);
    else
        target->SetProperties(table, properties);
    table.SetModified();
    CBaseDialog::EndWithOK();
}

// Each constructor sets one kind of target: table, text or rubric. The other pointers stay null,
// and the rest of the class tells the variants apart by testing them. The target is not owned and
// must outlive the dialog.
CEgenskaperCellDlg::CEgenskaperCellDlg(CRepTabell& cellTable, int rowIndex, int columnIndex, const CArTextStyle& inheritedStyle,
                                       const CArTextStyle& currentStyle, QWidget* parent)
    : CEgenskaperBaseDlg(inheritedStyle, currentStyle, parent), table(&cellTable), row(rowIndex), column(columnIndex)
{}

// The owner is needed besides the text, since it is the owner that gets marked as modified on OK.
CEgenskaperCellDlg::CEgenskaperCellDlg(CRepText& bodyText, CReportElement& owner, const CArTextStyle& inheritedStyle,
                                       const CArTextStyle& currentStyle, QWidget* parent)
    : CEgenskaperBaseDlg(inheritedStyle, currentStyle, parent), text(&bodyText), textOwner(&owner)
{}

CEgenskaperCellDlg::CEgenskaperCellDlg(CReportRub& heading, const CArTextStyle& inheritedStyle, const CArTextStyle& currentStyle,
                                       QWidget* parent)
    : CEgenskaperBaseDlg(inheritedStyle, currentStyle, parent), rubric(&heading)
{}

// In the dialogs' own range of help contexts, as every other dialog's.
int CEgenskaperCellDlg::GetHelpId() const
{
    // The rubric variant has its own help page, 822, though Build gives it the same template
    // number as a cell, 811.
    return HelpIdOfTemplate(text ? 813 : rubric ? 822 : 811);
}

void CEgenskaperCellDlg::Build()
{
    using namespace ui;
    // False for a body text, whose layout then lacks the placement, the cell type, the note checks
    // and the rounding box. Code that touches those controls must make the same distinction.
    const bool full = !text;
    SetTemplate(full ? 811 : 813, text ? u"Egenskaper text" : rubric ? u"Egenskaper rubrik" : u"Egenskaper cell");
    const auto list = [](int id) { return DropDown(id).Width(24); };
    SetLayout(Column{Form{{u"&Typsnitt:", list(Font)},
                          {u"&Storlek:", SizeList()},
                          {u"&Fet:", list(Bold)},
                          {u"&Kursiv:", list(Italic)},
                          full ? Form::Line(u"&Placering:", list(Placement)) : Form::Line(Item{})},
                     Check(Underline, u"&Understruken text", underline),
                     full ? Item(Column{Area(TypeArea, {}, Form{{u"&Celltyp:", list(CellType)}}),
                                        Group(u"Avstämning mot not", Row{Check(CurrentYear, u"&Innevarande år", currentYear),
                                                                         Check(PreviousYear, u"F&öregående år", previousYear), Spring()}),
                                        Check(RoundingDifference, u"Cell för avrundningsdifferens", roundingDifference)})
                          : Item{},
                     Buttons{Spring(), Ok(), Cancel(), Help()}});
}

void CEgenskaperCellDlg::OnInitDialog()
{
    const bool full = !text;
    if (IsDigitalClosing())
        DisableDlgItems({Font, Size, Bold, Italic, Underline, Placement, RoundingDifference, CellType, CurrentYear, PreviousYear});
    FillFontLists();
    // No origin is named as the cell's own, so only a value with an empty origin is shown bare.
    SelectFontLists({});
    underline = current.underline ? 1 : 0;
    // The controls handled below are not in the layout of a body text.
    if (!full)
        return;
    FillPlacementList(*GetItem<CPCombo>(Placement), inherited);
    Select(*GetItem<CPCombo>(Placement), OriginOf(current.origins.placement), current.placement, {});
    auto* types = GetItem<CPCombo>(CellType);
    Fill(*types, cellTypeNames, {});
    // True for an ordinary table cell; a rubric has no table, and a column heading is not an
    // ordinary row.
    const bool tableRow = table && row >= 0;
    if (rubric)
        EnableItem(CellType, false);
    if (tableRow) {
        const CRepTabellCell* cell = table->GetCell(column, row);
        // For a choice list or a date the position lies past the last entry, so Qt leaves the list
        // without a selection and its index becomes -1. EndWithOK relies on that to keep such a
        // kind.
        types->setCurrentIndex(cell ? PositionOfCellKind(cell->kind) : -1);
        currentYear = current.checkAgainstNote ? 1 : 0;
        previousYear = current.checkPreviousYearAgainstNote ? 1 : 0;
        roundingDifference = current.takesRoundingDifference ? 1 : 0;
    } else {
        DisableDlgItems({CurrentYear, PreviousYear, RoundingDifference});
    }
    // The type list is shown for ordinary cells only, as a heading or rubric has no cell kind to
    // set.
    ShowItem(TypeArea, tableRow);
}

// Builds a new style from the controls rather than changing the old one, so the caller's
// assignment replaces the element's whole style. Without placement that field keeps its default,
// as for a body text.
RepStyle CEgenskaperCellDlg::ReadStyle(bool withPlacement) const
{
    RepStyle style;
    style.font = StringFromCombo(ListText(Font));
    style.size = OptionalInt(ListText(Size));
    style.bold = OptionalFlag(ListText(Bold));
    style.italic = OptionalFlag(ListText(Italic));
    style.underline = underline.GetValue() == 1;
    if (withPlacement)
        style.placement = StringFromCombo(ListText(Placement));
    return style;
}

void CEgenskaperCellDlg::EndWithOK()
{
    CommitFocusedCtrl();
    if (!CheckSize())
        return;
    // The column heading is tested before the general table case because it is stored on the
    // column, not in a cell. A target that cannot be found returns early and leaves the dialog
    // open.
    if (table && row == CRepTabell::headingRow) {
        CRepTabellKol* heading = table->GetColumn(column);
        if (!heading)
            return;
        heading->style = ReadStyle(true);
        heading->roundingDifferenceMark = roundingDifference.GetValue() == 1 ? 1 : -1;
        table->SetModified();
    } else if (table) {
        // Position 0 in the type list stores no kind, which lets the column decide; position 2
        // stores Number.
        CRepTabellCell* cell = table->GetCell(column, row);
        if (!cell)
            return;
        cell->style = ReadStyle(true);
        cell->checkAgainstNote = currentYear.GetValue() == 1;
        cell->checkPreviousYearAgainstNote = previousYear.GetValue() == 1;
        cell->takesRoundingDifference = roundingDifference.GetValue() == 1;
        // A date or a choice list, which the list does not offer, keeps its kind while nothing else is chosen.
        if (const int position = GetItem<CPCombo>(CellType)->currentIndex(); position >= 0)
            cell->kind = CellKindAtPosition(position);
        table->SetModified();
    } else if (text) {
        text->style = ReadStyle(false);
        textOwner->SetModified();
    } else if (rubric) {
        rubric->style = ReadStyle(true);
        rubric->SetModified();
    } else {
        return;
    }
    CBaseDialog::EndWithOK();
}
